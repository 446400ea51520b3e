// A window's menu bar: loading menus from resources, setting and getting a
// window's menu, its height and drawing in the frame, and the menus that go
// when the window goes.
#include "menus/menu_frame.h"
#include "menus/menu_layout.h"
#include "menus/menu_painter.h"
#include "menus/menu_tracking.h"

#include "user/frame_layout.h"
#include "win/resources.h"

namespace {

// Menu bars belong to windows without WS_CHILD, and top_level enforces that for setting, getting
// and redrawing them. Loading turns a resource's item tree into real menus by recursion, and
// SetMenu stores the handle in the window and has the frame measured again. Painting takes the
// bar's rectangle from the frame layout and its highlighted item from the menu loop.
user::Window* top_level(HWND hwnd) {
    user::Window* w = user::WindowManager::get().find_live(hwnd);
    return w && !(w->style & WS_CHILD) ? w : nullptr;
}

// Returns false at the first failure and leaves the items already added in menu, for the caller to
// destroy with it.
bool fill_menu(HMENU menu, std::span<const res::MenuItem> items, int depth) {
    for (const res::MenuItem& item : items) {
        UINT flags = item.flags & ~static_cast<UINT>(res::ITEM_POPUP);
        UINT id = item.id;
        if (item.flags & res::ITEM_POPUP) {
            HMENU popup = CreatePopupMenu();
            // LoadMenu starts at depth 0, so a popup item met at depth 33 fails the whole load;
            // this bounds the recursion.
            if (!popup || depth > 32 || !fill_menu(popup, item.items, depth + 1)) {
                DestroyMenu(popup);
                return false;
            }
            flags |= MF_POPUP;
            // With MF_POPUP set, AppendMenu takes the submenu's handle in place of an item id.
            id = popup;
        }
        if (!AppendMenu(menu, flags, id, item.text ? item.text : "")) {
            // A submenu that was not attached has no parent to destroy it, so it is destroyed
            // here.
            if (flags & MF_POPUP)
                DestroyMenu(static_cast<HMENU>(id));
            return false;
        }
    }
    return true;
}

// The frame is measured again: the bar's height follows its items and width.
void frame_changed(HWND hwnd) {
    SetWindowPos(hwnd, 0, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

} // namespace

namespace menus {

int window_bar_height(const user::Window& w, int width) { return bar_height(w.menu, width); }

void paint_window_bar(HDC dc, const user::Window& w, const RECT& bar) { paint_bar(dc, w.menu, bar, bar_selection(w.hwnd)); }

void redraw_bar(HWND hwnd) {
    user::Window* w = top_level(hwnd);
    if (!w || !user::has_menu_bar(*w) || !IsWindowVisible(hwnd))
        return;
    RECT bar = user::frame_layout(*w).menu_bar;
    HDC dc = GetWindowDC(hwnd);
    paint_window_bar(dc, *w, bar);
    ReleaseDC(hwnd, dc);
}

void forget_window(HWND hwnd, HMENU bar) {
    if (bar)
        destroy_menu(bar);
    // Reverting destroys the window's system menu copy and drops its map entry.
    GetSystemMenu(hwnd, TRUE);
}

} // namespace menus

HMENU LoadMenu(HINSTANCE instance, LPCSTR name) {
    const res::Menu* found = res::find_menu(instance, res::id_from(name));
    if (!found)
        return 0;
    HMENU menu = CreateMenu();
    if (menu && !fill_menu(menu, found->items, 0)) {
        DestroyMenu(menu);
        return 0;
    }
    return menu;
}

BOOL SetMenu(HWND hwnd, HMENU menu) {
    user::Window* w = top_level(hwnd);
    if (!w || (menu && !IsMenu(menu)))
        return FALSE;
    // The menu replaced here is not destroyed, so it stays with the program; a menu of 0 takes the
    // bar away.
    w->menu = menu;
    frame_changed(hwnd);
    return TRUE;
}

HMENU GetMenu(HWND hwnd) {
    user::Window* w = top_level(hwnd);
    return w ? w->menu : 0;
}

void DrawMenuBar(HWND hwnd) {
    if (top_level(hwnd))
        frame_changed(hwnd);
}
