// w16drive menu: choosing a menu item of a window by its path of texts.
#pragma once

#include <windows.h>

#include <string>

namespace w16drive {

struct MenuOutcome {
    enum Kind { done, refused, no_window } kind { done };
    std::string error; // one line for the user when not done
};

// Chooses the item named by the path ("File/Open...") as the user would.
MenuOutcome choose_menu_path(HWND hwnd, const std::string& path);

} // namespace w16drive
