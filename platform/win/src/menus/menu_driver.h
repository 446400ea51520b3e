// The owner's side of choosing a menu item by its path for a driver.
#pragma once

#include "win/testdriver_menus.h"

namespace menus {

// Walks the window's menus along the path and posts the command.
w16drive::MenuChoice choose_own(HWND hwnd, const std::string& path);
// A driver's request from another program: the path is the global atom's
// name; the answer is the MenuChoice + 1, or 0 without a name.
LRESULT choose_for_peer(HWND hwnd, ATOM path);

} // namespace menus
