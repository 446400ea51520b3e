// Scroll-bar controls: their state, drawing through the layer's scroll-bar
// painter, the mouse through its scroll-bar tracking, the keys and blinking
// thumb of a focused bar; every code goes to the parent in the 16-bit form.
#include "controls/scrollbar.h"

#include "controls/control_common.h"
#include "user/frame_painter.h"
#include "user/frame_tracking.h"

#include <map>

namespace controls {
namespace {

struct ScrollBarControl {
    // The window made with this state: a handle once a scroll bar's may
    // name another window now (the layer forgets its windows between tests
    // without destroying them).
    const user::Window* window { nullptr };
    // A control's range starts empty: no thumb until the program sets one.
    user::ScrollBarState state { 0, 0, 0, 0 };
    // The focused bar's thumb blinks: shown inverted now.
    bool thumb_inverted { false };
};

// The timer of the blinking thumb.
constexpr UINT k_blink_timer = 1;

std::map<HWND, ScrollBarControl>& bars() {
    static std::map<HWND, ScrollBarControl> all;
    return all;
}

bool is_vertical(HWND hwnd) { return (static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)) & SBS_VERT) != 0; }

void send_code(HWND hwnd, int code, int pos) {
    if (HWND parent = GetParent(hwnd))
        SendMessage(parent, is_vertical(hwnd) ? WM_VSCROLL : WM_HSCROLL, static_cast<WPARAM>(code),
                    MAKELONG(static_cast<WORD>(pos), hwnd));
}

user::ScrollParts parts_of(HWND hwnd, const user::ScrollBarState& s) {
    RECT client;
    GetClientRect(hwnd, &client);
    return user::scroll_parts_in(client, is_vertical(hwnd), s);
}

void paint(HWND hwnd, HDC dc, int pressed) {
    user::ScrollBarState* s = scroll_bar_state(hwnd);
    if (!s)
        return;
    // A disabled control shows no thumb and grey arrows.
    user::ScrollBarState shown = *s;
    if (!IsWindowEnabled(hwnd))
        shown.disabled = ESB_DISABLE_BOTH;
    HBRUSH track = control_brush(hwnd, dc, CTLCOLOR_SCROLLBAR);
    user::ScrollParts parts = parts_of(hwnd, shown);
    user::paint_scroll_bar_parts(dc, parts, is_vertical(hwnd), shown, pressed, track);
    if (bars()[hwnd].thumb_inverted && (shown.disabled & ESB_DISABLE_BOTH) != ESB_DISABLE_BOTH) {
        InflateRect(&parts.thumb, -1, -1);
        InvertRect(dc, &parts.thumb);
    }
}

void paint_now(HWND hwnd, int pressed) {
    if (!IsWindowVisible(hwnd))
        return;
    if (HDC dc = GetDC(hwnd)) {
        paint(hwnd, dc, pressed);
        ReleaseDC(hwnd, dc);
    }
}

// The control as the layer's scroll-bar tracking sees it: client
// coordinates, codes to the parent.
class ControlBar : public user::TrackedScrollBar {
public:
    explicit ControlBar(HWND hwnd) : m_hwnd(hwnd), m_vertical(is_vertical(hwnd)) {}
    HWND window() const override { return m_hwnd; }
    bool vertical() const override { return m_vertical; }
    const user::ScrollBarState* state() const override { return scroll_bar_state(m_hwnd); }
    user::ScrollParts parts() const override {
        const user::ScrollBarState* s = state();
        return s ? parts_of(m_hwnd, *s) : user::ScrollParts {};
    }
    POINT to_local(POINT screen) const override {
        ScreenToClient(m_hwnd, &screen);
        return screen;
    }
    void send(int code, int pos) const override { send_code(m_hwnd, code, pos); }
    void paint(int pressed) const override { paint_now(m_hwnd, pressed); }

private:
    HWND m_hwnd;
    bool m_vertical;
};

// The code a key gives a focused bar, -1 for a key it leaves.
int code_of_key(WPARAM vk) {
    switch (vk) {
    case VK_LEFT:
    case VK_UP: return SB_LINEUP;
    case VK_RIGHT:
    case VK_DOWN: return SB_LINEDOWN;
    case VK_PRIOR: return SB_PAGEUP;
    case VK_NEXT: return SB_PAGEDOWN;
    case VK_HOME: return SB_TOP;
    case VK_END: return SB_BOTTOM;
    default: return -1;
    }
}

// Shows the thumb inverted or not, redrawing the bar when that changes.
void invert_thumb(HWND hwnd, bool inverted) {
    bool& now = bars()[hwnd].thumb_inverted;
    if (now == inverted)
        return;
    now = inverted;
    paint_now(hwnd, 0);
}

} // namespace

user::ScrollBarState* scroll_bar_state(HWND hwnd) {
    auto it = bars().find(hwnd);
    const user::Window* w = user::WindowManager::get().find_live(hwnd);
    return it == bars().end() || !w || it->second.window != w ? nullptr : &it->second.state;
}

void redraw_scroll_bar(HWND hwnd) { paint_now(hwnd, 0); }

LRESULT scroll_bar_proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_NCCREATE:
        bars()[hwnd] = ScrollBarControl { user::WindowManager::get().find(hwnd) };
        return DefWindowProc(hwnd, msg, wParam, lParam);
    case WM_NCDESTROY:
        bars().erase(hwnd);
        return DefWindowProc(hwnd, msg, wParam, lParam);
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case WM_ERASEBKGND: return 1; // the bar covers the whole control
    case WM_PAINT: {
        PAINTSTRUCT ps;
        if (HDC dc = BeginPaint(hwnd, &ps))
            paint(hwnd, dc, 0);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_ENABLE: paint_now(hwnd, 0); return 0;
    case WM_SETFOCUS:
        // The focused bar's thumb blinks at the caret's rate.
        SetTimer(hwnd, k_blink_timer, GetCaretBlinkTime(), nullptr);
        invert_thumb(hwnd, true);
        return 0;
    case WM_KILLFOCUS:
        KillTimer(hwnd, k_blink_timer);
        invert_thumb(hwnd, false);
        return 0;
    case WM_TIMER:
        if (wParam != k_blink_timer)
            return DefWindowProc(hwnd, msg, wParam, lParam);
        invert_thumb(hwnd, GetFocus() == hwnd && !bars()[hwnd].thumb_inverted);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        if (GetWindowLong(hwnd, GWL_STYLE) & WS_TABSTOP)
            SetFocus(hwnd);
        POINT at { static_cast<short>(LOWORD(static_cast<DWORD>(lParam))), static_cast<short>(HIWORD(static_cast<DWORD>(lParam))) };
        ClientToScreen(hwnd, &at);
        user::track_scroll_bar(ControlBar(hwnd), at);
        return 0;
    }
    case WM_KEYDOWN:
    case WM_KEYUP: {
        int code = code_of_key(wParam);
        const user::ScrollBarState* s = scroll_bar_state(hwnd);
        if (code < 0 || !s || (s->disabled & ESB_DISABLE_BOTH) == ESB_DISABLE_BOTH)
            return DefWindowProc(hwnd, msg, wParam, lParam);
        // Each key sends its code when pressed and SB_ENDSCROLL when let go.
        send_code(hwnd, msg == WM_KEYDOWN ? code : SB_ENDSCROLL, 0);
        return 0;
    }
    default: return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

} // namespace controls
