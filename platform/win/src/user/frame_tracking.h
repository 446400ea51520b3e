// What a press on the frame does (scroll bars, also those of scroll-bar
// controls, caption boxes, moving and sizing) and WM_SYSCOMMAND's default.
#pragma once

#include "user/frame_layout.h"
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

// One scroll bar as the mouse tracking sees it: a window's bar in its frame
// or a scroll-bar control. Its state and parts now (state nullptr once it is
// gone), where a screen point lies in the parts' coordinates, the codes it
// sends and its drawing with a part (1 first arrow, 2 last arrow) pushed in.
class TrackedScrollBar {
public:
    virtual ~TrackedScrollBar() = default;
    virtual HWND window() const = 0; // takes the capture
    virtual bool vertical() const = 0;
    virtual const ScrollBarState* state() const = 0;
    virtual ScrollParts parts() const = 0;
    virtual POINT to_local(POINT screen) const = 0;
    virtual void send(int code, int pos) const = 0;
    virtual void paint(int pressed) const = 0;
};
// A press on a bar at a screen point: the codes of the part pressed, held
// with auto-repeat, or the thumb dragged; SB_ENDSCROLL when released.
void track_scroll_bar(const TrackedScrollBar& bar, POINT screen);

// Auto-repeat of a held scroll-bar part: the first repeat, then each next.
constexpr int k_scroll_first_repeat_ms = 400;
constexpr int k_scroll_repeat_ms = 50;

} // namespace user
