// What a press on the frame does (scroll bars, caption boxes, moving and
// sizing) and the default handling of WM_SYSCOMMAND.
#pragma once

#include "win/user.h"

namespace user {

// WM_NCLBUTTONDOWN with its hit-test code and screen point.
void frame_button_down(HWND hwnd, int hit, LPARAM screen);
// WM_NCLBUTTONDBLCLK: the caption maximises or restores, the system-menu box closes.
void frame_double_click(HWND hwnd, int hit);
// SC_CLOSE, SC_MINIMIZE, SC_MAXIMIZE, SC_RESTORE, SC_MOVE, SC_SIZE (its low
// bits naming the edge: 1 left .. 8 bottom right, as HTLEFT - 9 .. HTBOTTOMRIGHT - 9),
// Move and Size without those bits (from the system menu) follow the arrow
// keys until Enter; and the menu loop: SC_MOUSEMENU (HTMENU or HTSYSMENU in the low bits) and
// SC_KEYMENU (the key's character in lParam).
void system_command(HWND hwnd, WPARAM command, LPARAM screen);

// Auto-repeat of a held scroll-bar part: the first repeat, then each next.
constexpr int k_scroll_first_repeat_ms = 400;
constexpr int k_scroll_repeat_ms = 50;

} // namespace user
