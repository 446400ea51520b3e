// Keyboard focus, mouse capture, activation and enabling.
#include "user/display_link.h"
#include "user/window_manager.h"

#include "desktop/desktop.h"

#include <vector>

using user::Window;
using user::WindowManager;

namespace user {
namespace {

// Which windows hold the keyboard, the mouse and this program's activation;
// only the functions of this file change them.
struct InputOwners {
    HWND focus { 0 };
    HWND capture { 0 };
    // A top-level window, or 0 while none of this program's windows is active.
    HWND active { 0 };
};

InputOwners& owners() {
    static InputOwners o;
    return o;
}

} // namespace

HWND focus_window() { return owners().focus; }
HWND capture_window() { return owners().capture; }
HWND active_window() { return owners().active; }
void reset_focus() { owners() = InputOwners {}; }

// Takes focus, capture and activation away from hwnd; focus and capture also go when a window
// inside its tree holds them. Each owner is cleared before anything is called, so a handler that
// asks no longer finds the leaving window.
void release_input_of(HWND hwnd) {
    WindowManager& wm = WindowManager::get();
    if (owners().focus && in_tree(hwnd, owners().focus)) {
        HWND old = owners().focus;
        owners().focus = 0;
        if (Window* f = wm.find(old))
            call_local(*f, WM_KILLFOCUS, 0, 0);
    }
    if (owners().capture && in_tree(hwnd, owners().capture))
        owners().capture = 0;
    // With active already 0, activate() finds no old window and sends this one no deactivation
    // messages.
    if (owners().active == hwnd) {
        owners().active = 0;
        activate_other(hwnd);
    }
}

// WM_ACTIVATEAPP to every top-level window of this program: it became the
// active program (other_task: the one that was) or stopped being it.
static void tell_program(bool active, HINSTANCE other_task) {
    WindowManager& wm = WindowManager::get();
    // The handles are copied first because a handler may create or destroy windows, which would
    // upset a walk over wm.windows(); each is looked up again before its call.
    std::vector<HWND> tops;
    for (auto& [h, w] : wm.windows())
        if (!w->parent && !w->destroying)
            tops.push_back(h);
    for (HWND h : tops)
        if (Window* w = wm.find_live(h))
            call_local(*w, WM_ACTIVATEAPP, active ? TRUE : FALSE, MAKELONG(other_task, 0));
}

// The low word of WM_ACTIVATE's lParam names the other window, the high word is 1 when the
// receiver is minimized. The second lookup is needed because the WM_NCACTIVATE handler may destroy
// the window.
static void lose_activation(HWND old, HWND next) {
    WindowManager& wm = WindowManager::get();
    if (Window* ow = wm.find_live(old)) {
        call_local(*ow, WM_NCACTIVATE, FALSE, 0);
        if ((ow = wm.find_live(old)))
            call_local(*ow, WM_ACTIVATE, WA_INACTIVE, MAKELONG(next, (ow->style & WS_MINIMIZE) ? 1 : 0));
    }
}

// Handlers run at nearly each step and may destroy windows, so nw is looked up again before each
// use. set_focus counts only when no window is left to activate: the focus is then cleared.
void activate(HWND hwnd, bool set_focus) {
    WindowManager& wm = WindowManager::get();
    if (hwnd == owners().active)
        return;
    HWND old = owners().active;
    Window* nw = wm.find_live(hwnd);
    if (!nw && !old)
        return; // another program's active window stays as it is
    // One window is active on the whole desktop: the program that had it
    // is told first, whichever it is.
    HWND previous = desktop::activate_top_level(nw ? hwnd : 0);
    if (old)
        lose_activation(old, hwnd);
    else if (previous && previous != hwnd)
        desktop::window_call(previous, desktop::CALL_DEACTIVATE, nw ? hwnd : 0, desktop::own_instance());
    // Only whether nw was found matters here; the pointer itself may be stale after
    // lose_activation.
    owners().active = nw ? hwnd : 0;
    link_activation(owners().active);
    if (!(nw = wm.find_live(hwnd))) {
        if (old)
            tell_program(false, 0);
        if (set_focus && owners().focus)
            SetFocus(0);
        return;
    }
    // A switch between two windows of this program has an old one and sends no WM_ACTIVATEAPP.
    if (!old) {
        auto owner = previous ? desktop::top_level(previous) : std::nullopt;
        tell_program(true, owner ? owner->instance : 0);
    }
    if (!(nw = wm.find_live(hwnd)))
        return;
    call_local(*nw, WM_NCACTIVATE, TRUE, 0);
    if ((nw = wm.find_live(hwnd)))
        call_local(*nw, WM_ACTIVATE, WA_ACTIVE, MAKELONG(old ? old : previous, (nw->style & WS_MINIMIZE) ? 1 : 0));
}

// A request for a window that is no longer active is ignored. activate(0) would not do here, as it
// would also report 0 to the desktop as the active window.
void deactivate_for_peer(HWND old, HWND next, HINSTANCE next_task) {
    if (owners().active != old)
        return;
    lose_activation(old, next);
    owners().active = 0;
    if (owners().focus)
        SetFocus(0);
    tell_program(false, next_task);
}

// The list runs topmost first, so the highest visible window of this program other than the
// leaving one is chosen.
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

// Returns the previous focus, or 0 when hwnd is not a live window here.
HWND SetFocus(HWND hwnd) {
    WindowManager& wm = WindowManager::get();
    HWND old = user::owners().focus;
    if (hwnd == 0) {
        user::owners().focus = 0;
        if (Window* ow = wm.find_live(old))
            user::call_local(*ow, WM_KILLFOCUS, 0, 0);
        return old;
    }
    Window* w = wm.find_live(hwnd);
    if (!w)
        return 0;
    HWND top = top_level_of(hwnd);
    if (top != user::owners().active)
        user::activate(top, false);
    if (!wm.find_live(hwnd))
        return 0;
    // Read again, since activation handlers may have moved the focus, even to hwnd itself.
    old = user::owners().focus;
    if (old == hwnd)
        return old;
    user::owners().focus = hwnd;
    if (Window* ow = wm.find_live(old))
        user::call_local(*ow, WM_KILLFOCUS, hwnd, 0);
    // The WM_KILLFOCUS handler may have set the focus elsewhere; WM_SETFOCUS would then be false
    // news.
    if (user::owners().focus == hwnd)
        if (Window* nw = wm.find_live(hwnd))
            user::call_local(*nw, WM_SETFOCUS, old, 0);
    return old;
}

HWND GetFocus() { return user::owners().focus; }

HWND SetCapture(HWND hwnd) {
    WindowManager& wm = WindowManager::get();
    HWND old = user::owners().capture;
    // An unknown handle, 0 included, leaves the capture as it was.
    if (wm.find_live(hwnd))
        user::owners().capture = hwnd;
    return old;
}

void ReleaseCapture() { user::owners().capture = 0; }

HWND GetCapture() { return user::owners().capture; }

BOOL EnableWindow(HWND hwnd, BOOL enable) {
    WindowManager& wm = WindowManager::get();
    Window* w = wm.find_live(hwnd);
    if (!w)
        return desktop::window_call(hwnd, desktop::CALL_ENABLE_WINDOW, enable).value_or(FALSE);
    bool was_disabled = (w->style & WS_DISABLED) != 0;
    // Nothing changes, so no WM_ENABLE: enabling an enabled window compares false with !TRUE and
    // returns FALSE.
    if (was_disabled == !enable)
        return was_disabled;
    if (enable) {
        w->style &= ~WS_DISABLED;
    } else {
        w->style |= WS_DISABLED;
        if (user::owners().focus && user::in_tree(hwnd, user::owners().focus))
            SetFocus(0);
    }
    // Clearing the focus ran a handler that may have destroyed the window.
    if ((w = wm.find_live(hwnd)))
        user::call_local(*w, WM_ENABLE, enable ? TRUE : FALSE, 0);
    return was_disabled;
}

// Looks at the window's own style only, not its parents'; a handle not found here gives FALSE.
BOOL IsWindowEnabled(HWND hwnd) {
    Window* w = WindowManager::get().find_live(hwnd);
    return w && !(w->style & WS_DISABLED);
}

HWND GetActiveWindow() {
    // One active window on the desktop: this program's only while it has it.
    HWND active = user::owners().active;
    return active ? active : desktop::active_window();
}

HWND SetActiveWindow(HWND hwnd) {
    WindowManager& wm = WindowManager::get();
    HWND old = user::owners().active;
    Window* w = wm.find_live(hwnd);
    if (!w) {
        // Another program's window becomes active there; this one's active
        // window is left as it is.
        desktop::window_call(hwnd, desktop::CALL_SET_ACTIVE);
        return 0;
    }
    // A child window cannot be active, so nothing changes.
    if (w->parent)
        return 0;
    user::activate(hwnd, true);
    return old;
}
