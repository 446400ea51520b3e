// A fresh machine root with its own desktop for each test, and the test
// program w16peer started in it.
#pragma once

#include "machine_fixture.h"
#include "peer_requests.h"
#include "win/testdriver.h"

#include <windows.h>

#include <string>
#include <vector>

namespace w16test {

class DesktopTest : public MachineTest {
protected:
    void SetUp() override;
    void TearDown() override;

    struct Peer {
        HINSTANCE instance { 0 };
        HWND hwnd { 0 };
    };
    // Starts w16peer with its window titled name; the peer is asked to end
    // when the test ends.
    Peer start(const std::string& name);
    // A hidden top-level window of this process, of a class whose procedure
    // is DefWindowProc.
    static HWND own_window(const char* title);

private:
    std::vector<Peer> m_peers;
};

} // namespace w16test
