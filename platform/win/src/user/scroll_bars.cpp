// The scroll bars' state: range, position, shown and enabled arrows of a
// window's bars (each change redrawn in the frame) and of scroll-bar
// controls (SB_CTL, redrawn in their client area).
#include "controls/scrollbar.h"
#include "user/frame_painter.h"
#include "user/window_manager.h"

#include <algorithm>

using user::ScrollBarState;
using user::Window;

static DWORD style_of(int bar) { return bar == SB_HORZ ? WS_HSCROLL : bar == SB_VERT ? WS_VSCROLL : 0; }

// A window's bar, or SB_CTL on a scroll-bar control; nullptr for anything
// else (SB_CTL on any other window among them).
static ScrollBarState* state_of(HWND hwnd, int bar) {
    if (bar == SB_CTL)
        return controls::scroll_bar_state(hwnd);
    Window* w = user::WindowManager::get().find_live(hwnd);
    if (!w || (bar != SB_HORZ && bar != SB_VERT))
        return nullptr;
    return bar == SB_HORZ ? &w->hscroll : &w->vscroll;
}

static void redraw(HWND hwnd, int bar) {
    if (bar == SB_CTL) {
        controls::redraw_scroll_bar(hwnd);
        return;
    }
    Window* w = user::WindowManager::get().find_live(hwnd);
    if (w && (w->style & style_of(bar)))
        user::paint_scroll_bar(*w, bar == SB_VERT);
}

void ShowScrollBar(HWND hwnd, int bar, BOOL show) {
    if (bar == SB_CTL) {
        if (controls::scroll_bar_state(hwnd))
            ShowWindow(hwnd, show ? SW_SHOW : SW_HIDE);
        return;
    }
    Window* w = user::WindowManager::get().find_live(hwnd);
    if (!w)
        return;
    DWORD bits = bar == SB_BOTH ? (WS_HSCROLL | WS_VSCROLL) : style_of(bar);
    DWORD next = show ? (w->style | bits) : (w->style & ~bits);
    if (!bits || next == w->style)
        return;
    w->style = next;
    // The client area grows or shrinks by the bar.
    SetWindowPos(hwnd, 0, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void SetScrollRange(HWND hwnd, int bar, int min, int max, BOOL redraw_now) {
    ScrollBarState* s = state_of(hwnd, bar);
    if (!s)
        return;
    s->min = min;
    s->max = std::max(min, max);
    s->pos = std::clamp(s->pos, s->min, s->max);
    // A control stays where the program put it; an empty range only takes
    // its thumb away.
    if (bar != SB_CTL)
        ShowScrollBar(hwnd, bar, min != max);
    if (redraw_now)
        redraw(hwnd, bar);
}

void GetScrollRange(HWND hwnd, int bar, LPINT min, LPINT max) {
    ScrollBarState* s = state_of(hwnd, bar);
    if (min)
        *min = s ? s->min : 0;
    if (max)
        *max = s ? s->max : 0;
}

int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw_now) {
    ScrollBarState* s = state_of(hwnd, bar);
    if (!s)
        return 0;
    int old = s->pos;
    s->pos = std::clamp(pos, s->min, s->max);
    if (redraw_now)
        redraw(hwnd, bar);
    return old;
}

int GetScrollPos(HWND hwnd, int bar) {
    ScrollBarState* s = state_of(hwnd, bar);
    return s ? s->pos : 0;
}

BOOL EnableScrollBar(HWND hwnd, int bar, UINT arrows) {
    bool changed = false;
    for (int b : { SB_HORZ, SB_VERT, SB_CTL }) {
        if (bar != b && !(bar == SB_BOTH && b != SB_CTL))
            continue;
        ScrollBarState* s = state_of(hwnd, b);
        if (!s)
            continue;
        changed = changed || s->disabled != (arrows & ESB_DISABLE_BOTH);
        s->disabled = arrows & ESB_DISABLE_BOTH;
        redraw(hwnd, b);
    }
    return changed ? TRUE : FALSE;
}
