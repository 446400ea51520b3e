// Keyboard focus, mouse capture, activation and enabling.
#include "user/window_manager.h"

#include "desktop/desktop.h"

using user::Window;
using user::WindowManager;

namespace user {

void activate(HWND hwnd, bool set_focus) {
    WindowManager& wm = WindowManager::get();
    if (hwnd == wm.active)
        return;
    HWND old = wm.active;
    Window* nw = wm.find_live(hwnd);
    if (Window* ow = wm.find_live(old)) {
        call_local(*ow, WM_NCACTIVATE, FALSE, 0);
        if ((ow = wm.find_live(old)))
            call_local(*ow, WM_ACTIVATE, WA_INACTIVE, MAKELONG(hwnd, (ow->style & WS_MINIMIZE) ? 1 : 0));
    }
    wm.active = nw ? hwnd : 0;
    if (!(nw = wm.find_live(hwnd))) {
        if (set_focus && wm.focus)
            SetFocus(0);
        return;
    }
    desktop::raise_top_level(hwnd);
    call_local(*nw, WM_NCACTIVATE, TRUE, 0);
    if ((nw = wm.find_live(hwnd)))
        call_local(*nw, WM_ACTIVATE, WA_ACTIVE, MAKELONG(old, (nw->style & WS_MINIMIZE) ? 1 : 0));
}

void activate_other(HWND leaving) {
    WindowManager& wm = WindowManager::get();
    for (const desktop::TopLevel& t : desktop::top_levels()) {
        Window* next = wm.find_live(t.hwnd);
        if (next && next->hwnd != leaving && (next->style & WS_VISIBLE)) {
            activate(next->hwnd, true);
            return;
        }
    }
    activate(0, true);
}

} // namespace user

static HWND top_level_of(HWND hwnd) {
    WindowManager& wm = WindowManager::get();
    Window* w = wm.find_live(hwnd);
    while (w && w->parent)
        w = wm.find(w->parent);
    return w ? w->hwnd : 0;
}

HWND SetFocus(HWND hwnd) {
    WindowManager& wm = WindowManager::get();
    HWND old = wm.focus;
    if (hwnd == 0) {
        wm.focus = 0;
        if (Window* ow = wm.find_live(old))
            user::call_local(*ow, WM_KILLFOCUS, 0, 0);
        return old;
    }
    Window* w = wm.find_live(hwnd);
    if (!w)
        return 0;
    HWND top = top_level_of(hwnd);
    if (top != wm.active)
        user::activate(top, false);
    if (!wm.find_live(hwnd))
        return 0;
    old = wm.focus;
    if (old == hwnd)
        return old;
    wm.focus = hwnd;
    if (Window* ow = wm.find_live(old))
        user::call_local(*ow, WM_KILLFOCUS, hwnd, 0);
    if (wm.focus == hwnd)
        if (Window* nw = wm.find_live(hwnd))
            user::call_local(*nw, WM_SETFOCUS, old, 0);
    return old;
}

HWND GetFocus() { return WindowManager::get().focus; }

HWND SetCapture(HWND hwnd) {
    WindowManager& wm = WindowManager::get();
    HWND old = wm.capture;
    if (wm.find_live(hwnd))
        wm.capture = hwnd;
    return old;
}

void ReleaseCapture() { WindowManager::get().capture = 0; }

HWND GetCapture() { return WindowManager::get().capture; }

BOOL EnableWindow(HWND hwnd, BOOL enable) {
    WindowManager& wm = WindowManager::get();
    Window* w = wm.find_live(hwnd);
    if (!w)
        return desktop::window_call(hwnd, desktop::CALL_ENABLE_WINDOW, enable).value_or(FALSE);
    bool was_disabled = (w->style & WS_DISABLED) != 0;
    if (was_disabled == !enable)
        return was_disabled;
    if (enable) {
        w->style &= ~WS_DISABLED;
    } else {
        w->style |= WS_DISABLED;
        if (wm.focus && user::in_tree(hwnd, wm.focus))
            SetFocus(0);
    }
    if ((w = wm.find_live(hwnd)))
        user::call_local(*w, WM_ENABLE, enable ? TRUE : FALSE, 0);
    return was_disabled;
}

BOOL IsWindowEnabled(HWND hwnd) {
    Window* w = WindowManager::get().find_live(hwnd);
    return w && !(w->style & WS_DISABLED);
}

HWND GetActiveWindow() { return WindowManager::get().active; }

HWND SetActiveWindow(HWND hwnd) {
    WindowManager& wm = WindowManager::get();
    HWND old = wm.active;
    Window* w = wm.find_live(hwnd);
    if (!w) {
        // Another program's window becomes active there; this one's active
        // window is left as it is.
        desktop::window_call(hwnd, desktop::CALL_SET_ACTIVE);
        return 0;
    }
    if (w->parent)
        return 0;
    user::activate(hwnd, true);
    return old;
}
