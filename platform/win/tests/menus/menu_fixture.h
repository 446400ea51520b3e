// Windows with menus over the recording class, input put in as the display
// would, the menu messages seen written as short lines, and where the bar's
// and popups' items lie on the screen.
#pragma once

#include "paint_fixture.h"

#include <string>
#include <vector>

namespace w16test {

class MenuTest : public PaintTest {
protected:
    // A shown top-level window of the recording class, on a white class
    // brush, with the menu.
    HWND make_with_menu(HMENU menu, int cx = 400, int cy = 240, DWORD style = WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    // Keys as the keyboard gives them (down, then up); `alt` holds Alt.
    static void key(HWND hwnd, WPARAM vk, bool alt = false);
    // Alt pressed and released alone.
    static void alt(HWND hwnd);
    static void mouse(HWND hwnd, UINT msg, POINT screen);
    // The centre of a bar item on the screen.
    static POINT bar_item(HWND hwnd, int index);
    // The centre of item `index` of the popup that opens under bar item
    // `entry` (when it fits on the screen below it).
    static POINT popup_item(HWND hwnd, int entry, int index);
    // The menu messages among those seen, one line each: "init", "popup 0",
    // "popup 0 sys", "select 102", "select popup", "close", "command 102",
    // "accel 102", "syscommand F060", "menuchar z".
    static std::vector<std::string> menu_lines(const std::vector<Seen>& seen);
    // The popup windows shown now, first opened first.
    static std::vector<HWND> popups();
};

} // namespace w16test
