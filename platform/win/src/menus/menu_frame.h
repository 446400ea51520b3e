// What the window frame asks of the menus: the bar's height and pixels,
// a press on the bar or the system-menu box, the menu keys, and a window's
// menus going with it.
#pragma once

#include "user/window_manager.h"

namespace menus {

// The height of a window's bar, `width` wide; 0 when it has none.
int window_bar_height(const user::Window& w, int width);
// Draws a window's bar into `bar` (window coordinates of the DC), with the
// item the menu loop has selected.
void paint_window_bar(HDC dc, const user::Window& w, const RECT& bar);
// Redraws a window's bar now.
void redraw_bar(HWND hwnd);
// Whether the menu loop has hwnd's system menu selected.
bool system_menu_selected(HWND hwnd);

// A press on the bar (HTMENU) or the system-menu box (HTSYSMENU): the menu
// loop, until an item is chosen or the menu closed.
void track_mouse(HWND hwnd, int hit, POINT screen);
// SC_KEYMENU: 0 selects the bar (Alt, F10), ' ' opens the system menu, a
// letter the popup of that mnemonic.
void track_keyboard(HWND hwnd, int ch);
// DefWindowProc's system keys: Alt alone and F10 select the bar, Alt with a
// character opens its menu, Alt+F4 closes. True when the key was the menus'.
bool system_key(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// The window's bar and system menu go with the window.
void forget_window(HWND hwnd, HMENU bar);
// The window's system menu (made when first asked), its items greyed or
// enabled for the window's state.
HMENU system_menu_of(HWND hwnd);
// Forgets every menu and system menu of the process.
void reset_all();

} // namespace menus
