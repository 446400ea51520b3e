// Choosing a menu item of any program's window by the menu's texts, as the
// user would: the owner gets WM_INITMENU and WM_INITMENUPOPUP on the way,
// then the item's WM_COMMAND (or WM_SYSCOMMAND from the system menu).
#pragma once

#include "win/user.h"

#include <string>

namespace w16drive {

enum class MenuChoice {
    chosen,       // the command was posted to the window
    no_such_item, // a part of the path names no item (or the last names a popup)
    greyed,       // an item on the path is greyed or disabled
    no_window,    // no top-level window has the handle, or its program did not answer
    bad_path,     // an empty path or part, or a path too long to hand over
};

// The path is the items' texts split by '/' ("File/Open..."), each matched
// without its '&' marks and accelerator text, ignoring case; "System" first
// names the system menu ("System/Close") when the bar has no such item.
MenuChoice choose_menu(HWND top, const std::string& path);

} // namespace w16drive
