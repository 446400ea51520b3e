// A fresh machine root and a clean window manager for each test, and a
// window class whose procedure records every message it gets.
#pragma once

#include "machine_fixture.h"
#include "win/testdriver.h"

#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace w16test {

struct Seen {
    HWND hwnd;
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
};

class WindowTest : public MachineTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A window of the recording class "Rec".
    HWND make(DWORD style, HWND parent = 0, int id = 0, int x = 10, int y = 20, int cx = 200, int cy = 100);
    // The messages seen so far (and forgets them).
    std::vector<Seen> take();
    // Only the message numbers, in order.
    std::vector<UINT> numbers(const std::vector<Seen>& seen, HWND only = 0);

public:
    // A test may answer a message in place of DefWindowProc.
    static std::function<std::optional<LRESULT>(HWND, UINT, WPARAM, LPARAM)> answer;
    static std::vector<Seen> seen;
};

} // namespace w16test
