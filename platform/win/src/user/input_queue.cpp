// Mouse and key events waiting to be retrieved, their routing to windows,
// and the key state GetKeyState answers.
#include "user/input_queue.h"

#include "desktop/desktop.h"
#include "user/window_manager.h"
#include "win/kernel.h"
#include "win/profile.h"

#include <array>
#include <cstdlib>
#include <deque>

namespace user {

HWND deepest_window_at(HWND top, POINT pt) {
    WindowManager& wm = WindowManager::get();
    Window* w = wm.find_live(top);
    if (!w)
        return 0;
    RECT r = screen_rect(*w);
    if (!PtInRect(&r, pt))
        return 0;
    for (bool descended = true; descended;) {
        descended = false;
        const std::vector<HWND> children = w->children; // the hit test below may change them
        for (HWND c : children) {
            Window* cw = wm.find_live(c);
            if (!cw || !(cw->style & WS_VISIBLE) || (cw->style & WS_DISABLED))
                continue;
            RECT cr = screen_rect(*cw);
            // A child that answers HTTRANSPARENT (a static, a group box)
            // lets the point through to the siblings under it.
            if (PtInRect(&cr, pt) && SendMessage(c, WM_NCHITTEST, 0, MAKELONG(static_cast<WORD>(pt.x), static_cast<WORD>(pt.y))) != HTTRANSPARENT) {
                w = cw;
                descended = true;
                break;
            }
        }
    }
    return w->hwnd;
}

namespace {

struct Event {
    UINT msg;
    WPARAM vk;      // keys
    LPARAM data;    // keys
    POINT pt;       // mouse, screen
    DWORD time;
};

// The last button press taken, against which the next is a double click.
struct Press {
    UINT msg { 0 };     // WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MBUTTONDOWN; 0 for none
    HWND hwnd { 0 };
    DWORD time { 0 };
    POINT pt {};
};

struct Input {
    std::deque<Event> events;
    std::array<BYTE, 256> keys {};   // 0x80 down, 0x01 toggled
    POINT cursor {};
    Press last_press;
    int double_click_ms { -1 };      // read from WIN.INI on first use
};

Input& input() {
    static Input i;
    return i;
}

bool is_mouse(UINT msg) { return msg >= WM_MOUSEFIRST && msg <= WM_MOUSELAST; }

bool is_press(UINT msg) { return msg == WM_LBUTTONDOWN || msg == WM_RBUTTONDOWN || msg == WM_MBUTTONDOWN; }

int double_click_ms() {
    Input& in = input();
    if (in.double_click_ms < 0)
        in.double_click_ms = static_cast<int>(GetProfileInt("windows", "DoubleClickSpeed", 452));
    return in.double_click_ms;
}

// A press of the same button on the same window, soon enough and near
// enough after the last one.
bool is_double_click(const Event& e, HWND hwnd) {
    const Press& p = input().last_press;
    return p.msg == e.msg && p.hwnd == hwnd && e.time - p.time <= static_cast<DWORD>(double_click_ms()) &&
           std::abs(e.pt.x - p.pt.x) <= GetSystemMetrics(SM_CXDOUBLECLK) / 2 &&
           std::abs(e.pt.y - p.pt.y) <= GetSystemMetrics(SM_CYDOUBLECLK) / 2;
}

// Whether the window or a parent is disabled.
bool disabled(const Window& w) {
    WindowManager& wm = WindowManager::get();
    for (const Window* p = &w; p; p = p->parent ? wm.find(p->parent) : nullptr)
        if (p->style & WS_DISABLED)
            return true;
    return false;
}

bool in_range(UINT msg, UINT first, UINT last) {
    return (first == 0 && last == 0) || (msg >= first && msg <= last);
}

// The deepest shown, enabled window of this program under a screen point,
// top-level windows in the desktop's Z order.
HWND window_at(POINT pt) {
    WindowManager& wm = WindowManager::get();
    for (const desktop::TopLevel& t : desktop::top_levels()) {
        Window* w = wm.find_live(t.hwnd);
        if (!w || !(w->style & WS_VISIBLE))
            continue;
        RECT r = screen_rect(*w);
        if (PtInRect(&r, pt))
            return deepest_window_at(t.hwnd, pt);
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
        Window* tw = wm.find_live(target);
        return tw && !disabled(*tw);
    }
    HWND target = capture_window() ? capture_window() : window_at(e.pt);
    Window* w = wm.find_live(target);
    if (!w || (!capture_window() && disabled(*w)))
        return false;
    LRESULT hit = HTCLIENT;
    if (!capture_window())
        hit = SendMessage(target, WM_NCHITTEST, 0, MAKELONG(static_cast<WORD>(e.pt.x), static_cast<WORD>(e.pt.y)));
    if (hit == HTNOWHERE || hit == HTERROR || hit == HTTRANSPARENT)
        return false;
    out.hwnd = target;
    // A second press becomes a double click: in the client area only for
    // classes that ask for them, on the frame always.
    if (is_press(e.msg) && is_double_click(e, target) && (hit != HTCLIENT || (w->cls->style & CS_DBLCLKS)))
        out.message = e.msg + (WM_LBUTTONDBLCLK - WM_LBUTTONDOWN);
    if (hit == HTCLIENT) {
        POINT o = client_origin(*w);
        out.wParam = mouse_keys(out.message);
        out.lParam = MAKELONG(static_cast<WORD>(e.pt.x - o.x), static_cast<WORD>(e.pt.y - o.y));
    } else {
        out.message = out.message - WM_MOUSEFIRST + WM_NCMOUSEMOVE;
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

namespace {

// What a mouse message does as it is taken, before the window has it: a
// press on an inactive top-level window asks WM_MOUSEACTIVATE whether to
// activate it and whether to drop the press, and every message outside
// capture lets the window choose the cursor (WM_SETCURSOR). False when the
// message is dropped.
bool on_taking_mouse(const Event& e, const MSG& m) {
    if (capture_window())
        return true;
    bool client = m.message >= WM_MOUSEFIRST && m.message <= WM_MOUSELAST;
    LPARAM hit_and_msg = MAKELONG(static_cast<WORD>(client ? HTCLIENT : m.wParam), static_cast<WORD>(m.message));
    WindowManager& wm = WindowManager::get();
    if (is_press(e.msg)) {
        Window* top = wm.find_live(m.hwnd);
        while (top && top->parent)
            top = wm.find_live(top->parent);
        if (top && top->hwnd != active_window()) {
            HWND top_hwnd = top->hwnd;
            LRESULT answer = SendMessage(m.hwnd, WM_MOUSEACTIVATE, top_hwnd, hit_and_msg);
            if ((answer == MA_ACTIVATE || answer == MA_ACTIVATEANDEAT) && wm.find_live(top_hwnd))
                activate(top_hwnd, true);
            if (answer == MA_ACTIVATEANDEAT || answer == MA_NOACTIVATEANDEAT)
                return false;
        }
    }
    if (!wm.find_live(m.hwnd))
        return false;
    SendMessage(m.hwnd, WM_SETCURSOR, m.hwnd, hit_and_msg);
    return wm.find_live(m.hwnd) != nullptr;
}

} // namespace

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
        if (!remove) {
            out = m;
            return true;
        }
        Event e = *it;
        in.events.erase(it);
        // The key state follows the messages as they are taken.
        if (!is_mouse(e.msg)) {
            note_key(e.msg, e.vk);
            out = m;
            return true;
        }
        in.cursor = e.pt;
        bool is_double = m.message != e.msg && m.message != e.msg - WM_MOUSEFIRST + WM_NCMOUSEMOVE;
        note_button(e.msg);
        if (is_press(e.msg))
            in.last_press = is_double ? Press {} : Press { e.msg, m.hwnd, e.time, e.pt };
        if (on_taking_mouse(e, m)) {
            out = m;
            return true;
        }
        it = in.events.begin(); // the sends may have changed the queue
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

UINT GetDoubleClickTime() { return static_cast<UINT>(user::double_click_ms()); }
