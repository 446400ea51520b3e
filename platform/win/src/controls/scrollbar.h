// The SCROLLBAR class: a bar filling the control's client area, its range,
// position and arrows set through the SB_CTL calls, its codes sent to the
// parent as WM_HSCROLL/WM_VSCROLL with the control's handle.
#pragma once

#include "user/window_manager.h"

namespace controls {

LRESULT scroll_bar_proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// The range, position and disabled arrows of a scroll-bar control; nullptr
// for any other window.
user::ScrollBarState* scroll_bar_state(HWND hwnd);
// Draws a scroll-bar control now, as it stands.
void redraw_scroll_bar(HWND hwnd);

} // namespace controls
