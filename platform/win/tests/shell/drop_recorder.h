// A window class for the drop tests that reads every drop it gets as a
// program would (DragQueryFile, DragQueryPoint) and frees it.
#pragma once

#include "machine_fixture.h"

#include <windows.h>
#include <shellapi.h>

#include <string>
#include <vector>

namespace w16test {

struct SeenDrop {
    HWND hwnd { 0 };
    std::vector<std::string> names;
    POINT point {};
    BOOL in_client { FALSE };
};

class DropTest : public MachineTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // A window of the recording class; WS_EX_ACCEPTFILES in `ex` accepts drops.
    HWND make(DWORD ex, DWORD style, HWND parent, int x, int y, int cx, int cy);
    // Dispatches what is queued and answers the drops seen so far (and forgets them).
    std::vector<SeenDrop> take();

public:
    static std::vector<SeenDrop> seen;
};

} // namespace w16test
