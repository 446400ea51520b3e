// Mouse and key events waiting to be retrieved, their routing to windows,
// and the key state GetKeyState answers.
#include "user/input_queue.h"

#include "desktop/desktop.h"
#include "user/window_manager.h"
#include "win/kernel.h"

#include <array>
#include <deque>

namespace user {
namespace {

struct Event {
    UINT msg;
    WPARAM vk;      // keys
    LPARAM data;    // keys
    POINT pt;       // mouse, screen
    DWORD time;
};

struct Input {
    std::deque<Event> events;
    std::array<BYTE, 256> keys {};   // 0x80 down, 0x01 toggled
    POINT cursor {};
};

Input& input() {
    static Input i;
    return i;
}

bool is_mouse(UINT msg) { return msg >= WM_MOUSEFIRST && msg <= WM_MOUSELAST; }

bool in_range(UINT msg, UINT first, UINT last) {
    return (first == 0 && last == 0) || (msg >= first && msg <= last);
}

// The deepest shown, enabled window of this program under a screen point,
// top-level windows in the desktop's Z order, children in theirs.
HWND window_at(POINT pt) {
    WindowManager& wm = WindowManager::get();
    for (const desktop::TopLevel& t : desktop::top_levels()) {
        Window* w = wm.find_live(t.hwnd);
        if (!w || !(w->style & WS_VISIBLE))
            continue;
        RECT r = screen_rect(*w);
        if (!PtInRect(&r, pt))
            continue;
        for (bool descended = true; descended;) {
            descended = false;
            for (HWND c : w->children) {
                Window* cw = wm.find_live(c);
                if (!cw || !(cw->style & WS_VISIBLE) || (cw->style & WS_DISABLED))
                    continue;
                RECT cr = screen_rect(*cw);
                if (PtInRect(&cr, pt)) {
                    w = cw;
                    descended = true;
                    break;
                }
            }
        }
        return w->hwnd;
    }
    return 0;
}

// The MK_ flags of a mouse message: the buttons and shift keys as they are
// once the message's own press or release happened.
WPARAM mouse_keys(UINT msg) {
    const auto& k = input().keys;
    WPARAM m = 0;
    if (k[VK_LBUTTON] & 0x80)
        m |= MK_LBUTTON;
    if (k[VK_RBUTTON] & 0x80)
        m |= MK_RBUTTON;
    if (k[VK_MBUTTON] & 0x80)
        m |= MK_MBUTTON;
    if (k[VK_SHIFT] & 0x80)
        m |= MK_SHIFT;
    if (k[VK_CONTROL] & 0x80)
        m |= MK_CONTROL;
    switch (msg) {
    case WM_LBUTTONDOWN: case WM_LBUTTONDBLCLK: return m | MK_LBUTTON;
    case WM_LBUTTONUP: return m & ~static_cast<WPARAM>(MK_LBUTTON);
    case WM_RBUTTONDOWN: case WM_RBUTTONDBLCLK: return m | MK_RBUTTON;
    case WM_RBUTTONUP: return m & ~static_cast<WPARAM>(MK_RBUTTON);
    case WM_MBUTTONDOWN: case WM_MBUTTONDBLCLK: return m | MK_MBUTTON;
    case WM_MBUTTONUP: return m & ~static_cast<WPARAM>(MK_MBUTTON);
    default: return m;
    }
}

// The button a mouse message presses (true) or releases (false), if any.
void note_button(UINT msg) {
    auto& k = input().keys;
    auto set = [&](int vk, bool down) {
        if (down && !(k[vk] & 0x80))
            k[vk] ^= 0x01;
        k[vk] = static_cast<BYTE>(down ? (k[vk] | 0x80) : (k[vk] & ~0x80));
    };
    switch (msg) {
    case WM_LBUTTONDOWN: case WM_LBUTTONDBLCLK: set(VK_LBUTTON, true); break;
    case WM_LBUTTONUP: set(VK_LBUTTON, false); break;
    case WM_RBUTTONDOWN: case WM_RBUTTONDBLCLK: set(VK_RBUTTON, true); break;
    case WM_RBUTTONUP: set(VK_RBUTTON, false); break;
    case WM_MBUTTONDOWN: case WM_MBUTTONDBLCLK: set(VK_MBUTTON, true); break;
    case WM_MBUTTONUP: set(VK_MBUTTON, false); break;
    default: break;
    }
}

void note_key(UINT msg, WPARAM vk) {
    auto& k = input().keys;
    BYTE& s = k[vk & 0xFF];
    bool down = msg == WM_KEYDOWN || msg == WM_SYSKEYDOWN;
    if (down && !(s & 0x80))
        s ^= 0x01;
    s = static_cast<BYTE>(down ? (s | 0x80) : (s & ~0x80));
}

// The message an event makes now: capture, then the window under the point
// and its hit test for the mouse; the focus, or the active window as a
// system key, for keys. False when no window of this program takes it.
bool route(const Event& e, MSG& out) {
    WindowManager& wm = WindowManager::get();
    out = MSG { 0, e.msg, 0, 0, e.time, is_mouse(e.msg) ? e.pt : input().cursor };
    if (!is_mouse(e.msg)) {
        HWND target = focus_window();
        if (!target && active_window()) {
            target = active_window();
            if (e.msg == WM_KEYDOWN || e.msg == WM_KEYUP)
                out.message = e.msg - WM_KEYDOWN + WM_SYSKEYDOWN;
        }
        out.hwnd = target;
        out.wParam = e.vk;
        out.lParam = e.data;
        return target != 0;
    }
    HWND target = capture_window() ? capture_window() : window_at(e.pt);
    Window* w = wm.find_live(target);
    if (!w)
        return false;
    LRESULT hit = HTCLIENT;
    if (!capture_window())
        hit = SendMessage(target, WM_NCHITTEST, 0, MAKELONG(static_cast<WORD>(e.pt.x), static_cast<WORD>(e.pt.y)));
    if (hit == HTNOWHERE || hit == HTERROR || hit == HTTRANSPARENT)
        return false;
    out.hwnd = target;
    if (hit == HTCLIENT) {
        POINT o = client_origin(*w);
        out.wParam = mouse_keys(e.msg);
        out.lParam = MAKELONG(static_cast<WORD>(e.pt.x - o.x), static_cast<WORD>(e.pt.y - o.y));
    } else {
        out.message = e.msg - WM_MOUSEFIRST + WM_NCMOUSEMOVE;
        out.wParam = static_cast<WPARAM>(hit);
        out.lParam = MAKELONG(static_cast<WORD>(e.pt.x), static_cast<WORD>(e.pt.y));
    }
    return true;
}

} // namespace

RECT screen_rect(const Window& w) {
    RECT r = w.rect;
    if (w.parent)
        if (Window* p = WindowManager::get().find(w.parent)) {
            POINT o = client_origin(*p);
            OffsetRect(&r, o.x, o.y);
        }
    return r;
}

void push_mouse(UINT msg, POINT screen) { input().events.push_back(Event { msg, 0, 0, screen, GetTickCount() }); }

void push_key(UINT msg, WPARAM vk, LPARAM data) { input().events.push_back(Event { msg, vk, data, {}, GetTickCount() }); }

bool take_input(MSG& out, HWND filter, UINT first, UINT last, bool remove) {
    Input& in = input();
    for (auto it = in.events.begin(); it != in.events.end();) {
        MSG m;
        if (!route(*it, m)) {
            it = in.events.erase(it); // nobody here takes it
            continue;
        }
        if ((filter && !in_tree(filter, m.hwnd)) || !in_range(m.message, first, last)) {
            ++it;
            continue;
        }
        out = m;
        if (remove) {
            // The key state follows the messages as they are taken.
            if (is_mouse(it->msg)) {
                in.cursor = it->pt;
                note_button(it->msg);
            } else {
                note_key(it->msg, it->vk);
            }
            in.events.erase(it);
        }
        return true;
    }
    return false;
}

void reset_input() { input() = Input {}; }

} // namespace user

int GetKeyState(int vk) {
    BYTE s = user::input().keys[static_cast<unsigned>(vk) & 0xFF];
    return static_cast<short>(((s & 0x80) ? 0xFF80 : 0) | (s & 0x01));
}

void GetCursorPos(LPPOINT pt) {
    if (pt)
        *pt = user::input().cursor;
}

HWND WindowFromPoint(POINT pt) { return user::window_at(pt); }
