// A recording parent window with controls in it, in dialog order, and what
// the parent hears from them: notifications, scroll codes, owner drawing.
#pragma once

#include "paint_fixture.h"

#include <string>
#include <tuple>
#include <vector>

namespace w16test {

class ControlTest : public PaintTest {
protected:
    void SetUp() override;
    // A visible child control of the parent, placed after the ones made
    // before it (the order dialogs keep and radio groups follow).
    HWND control(const char* cls, const char* text, DWORD style, int id, int x = 10, int y = 10, int cx = 120, int cy = 24);
    // WM_COMMAND notifications the parent got since the last call: (id, control, code).
    std::vector<std::tuple<int, HWND, int>> commands();
    // WM_HSCROLL/WM_VSCROLL the parent got: (message, code, position, control).
    std::vector<std::tuple<UINT, int, int, HWND>> scrolls();
    // A press and release of the left button at a client point of a control
    // (the release at `up` when given), through the input queue.
    void click(HWND hwnd, POINT down, const POINT* up = nullptr);
    void double_click(HWND hwnd, POINT at);
    // A key pressed and released on the focused window.
    void key(WPARAM vk);
    POINT screen_of(HWND hwnd, POINT client);

    HWND parent {};
};

std::string screens_dir();

} // namespace w16test
