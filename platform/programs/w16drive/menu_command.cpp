// w16drive menu: the owner of the window walks its menus along the path
// and posts the command; a missing or greyed item chooses nothing and is
// reported in one line.
#include "menu_command.h"

#include "win/testdriver.h"
#include "win/testdriver_menus.h"

namespace w16drive {

MenuOutcome choose_menu_path(HWND hwnd, const std::string& path) {
    switch (choose_menu(hwnd, path)) {
    case MenuChoice::chosen:
        wait_idle(hwnd, 5000);
        return {};
    case MenuChoice::no_such_item: return { MenuOutcome::refused, "no menu item \"" + path + "\"" };
    case MenuChoice::greyed: return { MenuOutcome::refused, "the menu item \"" + path + "\" is greyed or disabled" };
    case MenuChoice::bad_path: return { MenuOutcome::refused, "bad menu path: \"" + path + "\"" };
    case MenuChoice::no_window: break;
    }
    return { MenuOutcome::no_window, "the window went away" };
}

} // namespace w16drive
