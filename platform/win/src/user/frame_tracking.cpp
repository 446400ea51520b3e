// Modal mouse tracking on the frame: the pointer is captured and mouse
// messages are taken here until the button is released. Scroll bars send
// their codes (repeating while held, following a dragged thumb), caption
// boxes act when released over themselves, the caption moves the window
// and the sizing frame sizes it within WM_GETMINMAXINFO's limits.
#include "user/frame_tracking.h"

#include "user/event_wait.h"
#include "user/frame_layout.h"
#include "user/frame_painter.h"
#include "menus/menu_frame.h"
#include "user/message_queue.h"
#include "user/window_manager.h"
#include "win/kernel.h"

#include <algorithm>
#include <functional>

namespace user {
namespace {

POINT point_of(LPARAM l) {
    return POINT { static_cast<short>(LOWORD(static_cast<DWORD>(l))), static_cast<short>(HIWORD(static_cast<DWORD>(l))) };
}

POINT in_window(HWND hwnd, POINT screen) {
    RECT r;
    GetWindowRect(hwnd, &r);
    return POINT { screen.x - r.left, screen.y - r.top };
}

// Takes mouse messages until the left button is released (or capture is
// lost): on_mouse sees each with its screen point; on_repeat, when given,
// runs after first_ms and then every every_ms while the button is held.
void mouse_loop(HWND hwnd, const std::function<void(UINT, POINT)>& on_mouse, const std::function<void()>& on_repeat,
                int first_ms = 0, int every_ms = 0) {
    SetCapture(hwnd);
    DWORD due = GetTickCount() + static_cast<DWORD>(first_ms);
    while (IsWindow(hwnd) && GetCapture() == hwnd) {
        MSG m;
        if (PeekMessage(&m, 0, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE)) {
            on_mouse(m.message, m.pt);
            if (m.message == WM_LBUTTONUP)
                break;
            continue;
        }
        if (on_repeat) {
            DWORD now = GetTickCount();
            if (static_cast<int>(due - now) <= 0) {
                on_repeat();
                due = GetTickCount() + static_cast<DWORD>(every_ms);
                continue;
            }
            wait_events(static_cast<int>(due - now));
        } else {
            wait_events(next_timer_ms());
        }
    }
    if (GetCapture() == hwnd)
        ReleaseCapture();
}

Window* live(HWND hwnd) { return WindowManager::get().find_live(hwnd); }

int along(bool vertical, POINT p) { return vertical ? p.y : p.x; }

// The part of a scroll bar under a point: 1 first arrow, 2 last arrow, 3
// thumb, 4 track before the thumb, 5 track after it, 0 none.
int scroll_part_at(const ScrollParts& parts, bool vertical, POINT p) {
    if (PtInRect(&parts.arrow_first, p))
        return 1;
    if (PtInRect(&parts.arrow_last, p))
        return 2;
    if (PtInRect(&parts.thumb, p))
        return 3;
    if (!PtInRect(&parts.track, p))
        return 0;
    if (IsRectEmpty(&parts.thumb))
        return 0;
    return along(vertical, p) < (vertical ? parts.thumb.top : parts.thumb.left) ? 4 : 5;
}

// A window's own bar in its frame: window coordinates, codes to itself.
class FrameBar : public TrackedScrollBar {
public:
    FrameBar(HWND hwnd, bool vertical) : m_hwnd(hwnd), m_vertical(vertical) {}
    HWND window() const override { return m_hwnd; }
    bool vertical() const override { return m_vertical; }
    const ScrollBarState* state() const override {
        Window* w = live(m_hwnd);
        return w ? (m_vertical ? &w->vscroll : &w->hscroll) : nullptr;
    }
    ScrollParts parts() const override {
        Window* w = live(m_hwnd);
        return w ? scroll_parts(*w, m_vertical) : ScrollParts {};
    }
    POINT to_local(POINT screen) const override { return in_window(m_hwnd, screen); }
    void send(int code, int pos) const override {
        SendMessage(m_hwnd, m_vertical ? WM_VSCROLL : WM_HSCROLL, static_cast<WPARAM>(code), MAKELONG(static_cast<WORD>(pos), 0));
    }
    void paint(int pressed) const override {
        if (Window* w = live(m_hwnd))
            paint_scroll_bar(*w, m_vertical, pressed);
    }

private:
    HWND m_hwnd;
    bool m_vertical;
};

// A caption box acts when the button is released over it.
void track_box(HWND hwnd, int hit) {
    bool over = true;
    mouse_loop(hwnd, [&](UINT msg, POINT at) {
        if (msg == WM_MOUSEMOVE || msg == WM_LBUTTONUP)
            over = SendMessage(hwnd, WM_NCHITTEST, 0, MAKELONG(static_cast<WORD>(at.x), static_cast<WORD>(at.y))) == hit;
    }, nullptr);
    if (!over || !live(hwnd))
        return;
    if (hit == HTMINBUTTON)
        SendMessage(hwnd, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    else
        SendMessage(hwnd, WM_SYSCOMMAND, IsZoomed(hwnd) ? SC_RESTORE : SC_MAXIMIZE, 0);
}

// The limits a window may be sized within, as the program answers them.
MINMAXINFO min_max_info(HWND hwnd) {
    MINMAXINFO mm {};
    int cx = GetSystemMetrics(SM_CXSCREEN), cy = GetSystemMetrics(SM_CYSCREEN);
    int edge = GetSystemMetrics(SM_CXFRAME);
    mm.ptMaxSize = POINT { cx + 2 * edge, cy + 2 * edge };
    mm.ptMaxPosition = POINT { -edge, -edge };
    mm.ptMinTrackSize = POINT { GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK) };
    mm.ptMaxTrackSize = POINT { cx + 2 * edge, cy + 2 * edge };
    SendMessage(hwnd, WM_GETMINMAXINFO, 0, FarPtr(&mm));
    return mm;
}

// The window's rectangle where SetWindowPos takes it: its parent's client
// coordinates, the screen's for a top-level window.
RECT place_of(HWND hwnd) {
    RECT from;
    GetWindowRect(hwnd, &from);
    if (Window* w = live(hwnd); w && w->parent) {
        POINT o { 0, 0 };
        ClientToScreen(w->parent, &o);
        OffsetRect(&from, -o.x, -o.y);
    }
    return from;
}

// Moves (edges 0) or sizes the window with the pointer from `start`; the
// window takes its new place when the button is released.
void track_move_size(HWND hwnd, int edges, POINT start) {
    RECT from = place_of(hwnd);
    MINMAXINFO mm = min_max_info(hwnd);
    RECT to = from;
    // Edge bits: 1 left, 2 right, 4 top, 8 bottom.
    static constexpr int k_edges[] = { 0, 1, 2, 4, 5, 6, 8, 9, 10 };
    int bits = edges >= 0 && edges <= 8 ? k_edges[edges] : 0;
    mouse_loop(hwnd, [&](UINT msg, POINT at) {
        if (msg != WM_MOUSEMOVE && msg != WM_LBUTTONUP)
            return;
        int dx = at.x - start.x, dy = at.y - start.y;
        to = from;
        if (bits == 0) {
            OffsetRect(&to, dx, dy);
            return;
        }
        auto width = [&](LONG v) { return std::clamp<LONG>(v, mm.ptMinTrackSize.x, mm.ptMaxTrackSize.x); };
        auto height = [&](LONG v) { return std::clamp<LONG>(v, mm.ptMinTrackSize.y, mm.ptMaxTrackSize.y); };
        if (bits & 1)
            to.left = to.right - width(from.right - from.left - dx);
        if (bits & 2)
            to.right = to.left + width(from.right - from.left + dx);
        if (bits & 4)
            to.top = to.bottom - height(from.bottom - from.top - dy);
        if (bits & 8)
            to.bottom = to.top + height(from.bottom - from.top + dy);
    }, nullptr);
    if (live(hwnd) && !EqualRect(&to, &from))
        SetWindowPos(hwnd, 0, to.left, to.top, to.right - to.left, to.bottom - to.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

// Move or Size chosen from the system menu by the keyboard: the arrows move
// the window (or its bottom right corner) 8 pixels at a time, Enter keeps
// the place, Escape or a press of the mouse gives up.
void track_keyboard_move_size(HWND hwnd, bool size) {
    RECT from = place_of(hwnd);
    MINMAXINFO mm = min_max_info(hwnd);
    RECT to = from;
    constexpr int k_step = 8;
    bool keep = false;
    while (live(hwnd)) {
        MSG m;
        if (PeekMessage(&m, 0, WM_LBUTTONDOWN, WM_MBUTTONDBLCLK, PM_REMOVE))
            break;
        if (!PeekMessage(&m, 0, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE)) {
            wait_events(next_timer_ms());
            continue;
        }
        if (m.message != WM_KEYDOWN && m.message != WM_SYSKEYDOWN)
            continue;
        if (m.wParam == VK_RETURN || m.wParam == VK_ESCAPE) {
            keep = m.wParam == VK_RETURN;
            break;
        }
        int dx = m.wParam == VK_LEFT ? -k_step : m.wParam == VK_RIGHT ? k_step : 0;
        int dy = m.wParam == VK_UP ? -k_step : m.wParam == VK_DOWN ? k_step : 0;
        if (!size) {
            OffsetRect(&to, dx, dy);
            continue;
        }
        to.right = to.left + std::clamp<LONG>(to.right - to.left + dx, mm.ptMinTrackSize.x, mm.ptMaxTrackSize.x);
        to.bottom = to.top + std::clamp<LONG>(to.bottom - to.top + dy, mm.ptMinTrackSize.y, mm.ptMaxTrackSize.y);
    }
    if (keep && live(hwnd) && !EqualRect(&to, &from))
        SetWindowPos(hwnd, 0, to.left, to.top, to.right - to.left, to.bottom - to.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace

void track_scroll_bar(const TrackedScrollBar& bar, POINT screen) {
    HWND hwnd = bar.window();
    bool vertical = bar.vertical();
    const ScrollBarState* state = bar.state();
    if (!state || (state->disabled & 3) == 3)
        return;
    POINT p = bar.to_local(screen);
    int part = scroll_part_at(bar.parts(), vertical, p);
    if (part == 0 || (part == 1 && (state->disabled & 1)) || (part == 2 && (state->disabled & 2)))
        return;
    if (part == 3) {
        // The thumb follows the pointer from where it was taken.
        ScrollParts parts = bar.parts();
        int grab = along(vertical, p) - (vertical ? parts.thumb.top : parts.thumb.left);
        int track_start = vertical ? parts.track.top : parts.track.left;
        int pos = state->pos;
        mouse_loop(hwnd, [&](UINT msg, POINT at) {
            const ScrollBarState* now = bar.state();
            if (!now || (msg != WM_MOUSEMOVE && msg != WM_LBUTTONUP))
                return;
            int next = scroll_pos_at(bar.parts(), vertical, *now, along(vertical, bar.to_local(at)) - grab - track_start);
            if (next != pos) {
                pos = next;
                bar.send(SB_THUMBTRACK, pos);
            }
        }, nullptr);
        if (bar.state())
            bar.send(SB_THUMBPOSITION, pos);
    } else {
        static constexpr int k_codes[] = { 0, SB_LINEUP, SB_LINEDOWN, 0, SB_PAGEUP, SB_PAGEDOWN };
        int code = k_codes[part];
        // Repeats only while the pointer stays on the part pressed (for the
        // track: on the same side of the thumb).
        bool over = true;
        auto act = [&] {
            if (!over)
                return;
            bar.send(code, 0);
            if (bar.state())
                bar.paint(part <= 2 ? part : 0);
        };
        act();
        mouse_loop(hwnd, [&](UINT msg, POINT at) {
            if (bar.state() && msg == WM_MOUSEMOVE)
                over = scroll_part_at(bar.parts(), vertical, bar.to_local(at)) == part;
        }, act, k_scroll_first_repeat_ms, k_scroll_repeat_ms);
    }
    if (!bar.state())
        return;
    bar.send(SB_ENDSCROLL, 0);
    if (bar.state())
        bar.paint(0);
}

void frame_button_down(HWND hwnd, int hit, LPARAM screen) {
    POINT p = point_of(screen);
    switch (hit) {
    case HTVSCROLL: track_scroll_bar(FrameBar(hwnd, true), p); break;
    case HTHSCROLL: track_scroll_bar(FrameBar(hwnd, false), p); break;
    case HTMINBUTTON:
    case HTMAXBUTTON: track_box(hwnd, hit); break;
    case HTMENU:
    case HTSYSMENU: SendMessage(hwnd, WM_SYSCOMMAND, SC_MOUSEMENU | static_cast<WPARAM>(hit), screen); break;
    case HTCAPTION:
        if (!IsZoomed(hwnd))
            SendMessage(hwnd, WM_SYSCOMMAND, SC_MOVE | HTCAPTION, screen);
        break;
    default:
        if (hit >= HTLEFT && hit <= HTBOTTOMRIGHT && !IsZoomed(hwnd))
            SendMessage(hwnd, WM_SYSCOMMAND, SC_SIZE | static_cast<WPARAM>(hit - HTLEFT + 1), screen);
        break;
    }
}

void frame_double_click(HWND hwnd, int hit) {
    Window* w = live(hwnd);
    if (!w)
        return;
    if (hit == HTCAPTION && (w->style & WS_MAXIMIZEBOX))
        SendMessage(hwnd, WM_SYSCOMMAND, IsZoomed(hwnd) || IsIconic(hwnd) ? SC_RESTORE : SC_MAXIMIZE, 0);
    else if (hit == HTSYSMENU && !(w->cls->style & CS_NOCLOSE))
        SendMessage(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
}

void system_command(HWND hwnd, WPARAM command, LPARAM screen) {
    switch (command & 0xFFF0) {
    case SC_CLOSE: SendMessage(hwnd, WM_CLOSE, 0, 0); break;
    case SC_MINIMIZE: ShowWindow(hwnd, SW_MINIMIZE); break;
    case SC_MAXIMIZE: ShowWindow(hwnd, SW_MAXIMIZE); break;
    case SC_RESTORE: ShowWindow(hwnd, SW_RESTORE); break;
    // The mouse names its part in the low bits; the system menu's Move and
    // Size come without, from the keyboard or a click in the menu.
    case SC_MOVE:
    case SC_SIZE:
        if ((command & 0x0F) == 0)
            track_keyboard_move_size(hwnd, (command & 0xFFF0) == SC_SIZE);
        else
            track_move_size(hwnd, (command & 0xFFF0) == SC_SIZE ? static_cast<int>(command & 0x0F) : 0, point_of(screen));
        break;
    case SC_MOUSEMENU: menus::track_mouse(hwnd, static_cast<int>(command & 0x0F), point_of(screen)); break;
    case SC_KEYMENU: menus::track_keyboard(hwnd, LOWORD(static_cast<DWORD>(screen))); break;
    default: break;
    }
}

} // namespace user
