// The window scroll bars' state: range, position, shown and enabled arrows,
// each change redrawn in the frame.
#include "user/frame_painter.h"
#include "user/window_manager.h"

#include <algorithm>

using user::ScrollBarState;
using user::Window;

static DWORD style_of(int bar) { return bar == SB_HORZ ? WS_HSCROLL : bar == SB_VERT ? WS_VSCROLL : 0; }

static ScrollBarState* state_of(HWND hwnd, int bar, Window** out = nullptr) {
    Window* w = user::WindowManager::get().find_live(hwnd);
    if (!w || (bar != SB_HORZ && bar != SB_VERT))
        return nullptr;
    if (out)
        *out = w;
    return bar == SB_HORZ ? &w->hscroll : &w->vscroll;
}

static void redraw(Window& w, int bar) {
    if (w.style & style_of(bar))
        user::paint_scroll_bar(w, bar == SB_VERT);
}

void ShowScrollBar(HWND hwnd, int bar, BOOL show) {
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
    Window* w = nullptr;
    ScrollBarState* s = state_of(hwnd, bar, &w);
    if (!s)
        return;
    s->min = min;
    s->max = std::max(min, max);
    s->pos = std::clamp(s->pos, s->min, s->max);
    ShowScrollBar(hwnd, bar, min != max);
    if (redraw_now && (w = user::WindowManager::get().find_live(hwnd)))
        redraw(*w, bar);
}

void GetScrollRange(HWND hwnd, int bar, LPINT min, LPINT max) {
    ScrollBarState* s = state_of(hwnd, bar);
    if (min)
        *min = s ? s->min : 0;
    if (max)
        *max = s ? s->max : 0;
}

int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw_now) {
    Window* w = nullptr;
    ScrollBarState* s = state_of(hwnd, bar, &w);
    if (!s)
        return 0;
    int old = s->pos;
    s->pos = std::clamp(pos, s->min, s->max);
    if (redraw_now)
        redraw(*w, bar);
    return old;
}

int GetScrollPos(HWND hwnd, int bar) {
    ScrollBarState* s = state_of(hwnd, bar);
    return s ? s->pos : 0;
}

BOOL EnableScrollBar(HWND hwnd, int bar, UINT arrows) {
    Window* w = user::WindowManager::get().find_live(hwnd);
    if (!w)
        return FALSE;
    bool changed = false;
    for (int b : { SB_HORZ, SB_VERT }) {
        if (bar != b && bar != SB_BOTH)
            continue;
        ScrollBarState& s = b == SB_HORZ ? w->hscroll : w->vscroll;
        changed = changed || s.disabled != (arrows & ESB_DISABLE_BOTH);
        s.disabled = arrows & ESB_DISABLE_BOTH;
        redraw(*w, b);
    }
    return changed ? TRUE : FALSE;
}
