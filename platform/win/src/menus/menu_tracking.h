// The menu loop's state as the frame draws it.
#pragma once

#include "win/user.h"

namespace menus {

// The bar item of hwnd's menu the loop has selected, -1 for none.
int bar_selection(HWND hwnd);
// True while a menu loop runs in this process.
bool in_menu_loop();

} // namespace menus
