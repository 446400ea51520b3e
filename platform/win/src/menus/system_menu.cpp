// The system menu: a window's own copy of the standard one (Restore, Move,
// Size, Minimize, Maximize, Close), made when first asked, its items greyed
// for the window's state each time it opens; bRevert drops the copy.
#include "menus/menu_frame.h"
#include "menus/menu_store.h"

#include <map>

namespace {

std::map<HWND, HMENU>& copies() {
    static std::map<HWND, HMENU> m;
    return m;
}

// Windows that can be sized or have a caption box get the whole menu; others
// (dialog frames) can only be moved and closed.
HMENU make_system_menu(const user::Window& w) {
    HMENU menu = CreatePopupMenu();
    if (!menu)
        return 0;
    bool whole = (w.style & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX)) != 0;
    if (whole)
        AppendMenu(menu, MF_STRING, SC_RESTORE, "&Restore");
    AppendMenu(menu, MF_STRING, SC_MOVE, "&Move");
    if (whole) {
        AppendMenu(menu, MF_STRING, SC_SIZE, "&Size");
        AppendMenu(menu, MF_STRING, SC_MINIMIZE, "Mi&nimize");
        AppendMenu(menu, MF_STRING, SC_MAXIMIZE, "Ma&ximize");
    }
    AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenu(menu, MF_STRING, SC_CLOSE, "&Close\tAlt+F4");
    return menu;
}

UINT greyed_if(bool off) { return off ? MF_GRAYED : MF_ENABLED; }

} // namespace

namespace menus {

HMENU system_menu_of(HWND hwnd) {
    user::Window* w = user::WindowManager::get().find_live(hwnd);
    if (!w || !(w->style & WS_SYSMENU))
        return 0;
    HMENU menu = GetSystemMenu(hwnd, FALSE);
    bool min = (w->style & WS_MINIMIZE) != 0, max = (w->style & WS_MAXIMIZE) != 0;
    EnableMenuItem(menu, SC_RESTORE, greyed_if(!min && !max));
    EnableMenuItem(menu, SC_MOVE, greyed_if(max));
    EnableMenuItem(menu, SC_SIZE, greyed_if(min || max || !(w->style & WS_THICKFRAME)));
    EnableMenuItem(menu, SC_MINIMIZE, greyed_if(min || !(w->style & WS_MINIMIZEBOX)));
    EnableMenuItem(menu, SC_MAXIMIZE, greyed_if(max || !(w->style & WS_MAXIMIZEBOX)));
    // Close is the program's to grey; only a class without a close has it greyed here.
    if (w->cls->style & CS_NOCLOSE)
        EnableMenuItem(menu, SC_CLOSE, MF_GRAYED);
    return menu;
}

void reset_all() {
    copies().clear();
    reset_menus();
}

} // namespace menus

HMENU GetSystemMenu(HWND hwnd, BOOL revert) {
    auto& all = copies();
    auto it = all.find(hwnd);
    if (revert) {
        if (it != all.end()) {
            DestroyMenu(it->second);
            all.erase(it);
        }
        return 0;
    }
    if (it != all.end() && IsMenu(it->second))
        return it->second;
    user::Window* w = user::WindowManager::get().find_live(hwnd);
    if (!w || !(w->style & WS_SYSMENU))
        return 0;
    HMENU menu = make_system_menu(*w);
    if (menu)
        all[hwnd] = menu;
    return menu;
}
