// A popup menu on the screen: a top-level window of the menu class that
// shows a menu's items, with a border and no shadow, and answers which
// item lies under a point.
#pragma once

#include "win/user.h"

namespace menus {

// The menu class's window procedure (a class every program has).
LRESULT popup_proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// Shows the menu with its top left at a screen point (moved to stay on the
// screen; `flip_x` is where its right edge goes when it does not fit to the
// right). Drawn before it returns; 0 when no window could be made.
HWND open_popup_window(HWND owner, HMENU menu, POINT at, int flip_x);
// Highlights an item (-1: none) and redraws the popup now.
void set_popup_selection(HWND popup, int index);
// The item under a screen point: its index, -1 on the popup but on no item
// (its border, a separator's gap), -2 off the popup.
int popup_item_at(HWND popup, POINT screen);
// An item's rectangle on the screen.
RECT popup_item_rect(HWND popup, int index);

} // namespace menus
