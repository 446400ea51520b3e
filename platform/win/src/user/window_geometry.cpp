// Position, size, visibility, Z order and placement of windows.
#include "user/window_manager.h"

#include "desktop/desktop.h"

#include <algorithm>

using user::Window;
using user::WindowManager;

// Changes and reports where windows are, how large they are and whether they show. Moving, sizing,
// showing and restacking meet in SetWindowPos, which consults the window procedure, stores
// rectangles and style bits, marks what needs painting and publishes the result. ShowWindow picks
// a target rectangle for the minimized, maximized or restored state and passes it there, and
// MoveWindow and SetWindowPlacement take the same path. A message can destroy the window it is
// sent to, so pointers are looked up again by handle afterwards. Several calls turn to the desktop
// when the handle is not live in this process.
static int width(const RECT& r) { return r.right - r.left; }
static int height(const RECT& r) { return r.bottom - r.top; }

// Walks up the parents and stops at the first window without WS_VISIBLE, so a visible child of a
// hidden parent does not count as shown. A parent that cannot be found ends the walk as a
// top-level window would.
static bool shown_on_screen(const Window& w) {
    WindowManager& wm = WindowManager::get();
    const Window* p = &w;
    while (p) {
        if (!(p->style & WS_VISIBLE))
            return false;
        p = p->parent ? wm.find(p->parent) : nullptr;
    }
    return true;
}

// A top-level window is raised for any value but HWND_BOTTOM, which leaves its place alone. A
// child moves within its parent's list instead.
static void place_in_z_order(Window& w, HWND after) {
    WindowManager& wm = WindowManager::get();
    if (!w.parent) {
        if (after == HWND_TOP || after != HWND_BOTTOM)
            desktop::raise_top_level(w.hwnd);
        return;
    }
    Window* p = wm.find(w.parent);
    if (!p)
        return;
    auto& sib = p->children;
    // The window leaves the list before its new place is sought, so it appears there once. With
    // children 5, 7, 9 and 9 to go after 5, the list becomes 5, 7 and then 5, 9, 7.
    sib.erase(std::remove(sib.begin(), sib.end(), w.hwnd), sib.end());
    if (after == HWND_BOTTOM) {
        sib.push_back(w.hwnd);
    } else {
        // A sibling that is not in the list puts the window on top, as HWND_TOP does.
        auto it = std::find(sib.begin(), sib.end(), after);
        sib.insert(after == HWND_TOP || it == sib.end() ? sib.begin() : std::next(it), w.hwnd);
    }
}

BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
    WindowManager& wm = WindowManager::get();
    Window* w = wm.find_live(hwnd);
    if (!w)
        return desktop::window_call(hwnd, desktop::CALL_SET_WINDOW_POS, insertAfter, x, y, cx, cy, flags).value_or(FALSE);
    // The procedure may rewrite this structure during WM_WINDOWPOSCHANGING, so position, size,
    // order, show and hide are read from it below. The redraw, frame and activation flags are read
    // from the caller's value.
    WINDOWPOS wp { hwnd, insertAfter, x, y, cx, cy, flags };
    if (flags & SWP_NOMOVE) {
        wp.x = w->rect.left;
        wp.y = w->rect.top;
    }
    if (flags & SWP_NOSIZE) {
        wp.cx = width(w->rect);
        wp.cy = height(w->rect);
    }
    user::call_local(*w, WM_WINDOWPOSCHANGING, 0, FarPtr(&wp));
    if (!(w = wm.find_live(hwnd)))
        return FALSE;
    wp.cx = std::max(0, wp.cx);
    wp.cy = std::max(0, wp.cy);
    RECT old_client = w->client;
    bool was_shown = shown_on_screen(*w);
    w->rect = RECT { wp.x, wp.y, wp.x + wp.cx, wp.y + wp.cy };
    // The procedure gets the window rectangle and shrinks it in place. If it leaves it untouched,
    // the client area covers the whole window.
    RECT client = w->rect;
    user::call_local(*w, WM_NCCALCSIZE, FALSE, FarPtr(&client));
    if (!(w = wm.find_live(hwnd)))
        return FALSE;
    w->client = client;
    // The restored position follows the window only while it is neither minimized nor maximized,
    // so SW_RESTORE can still find it. ShowWindow therefore sets those bits before it calls here.
    if (!(w->style & (WS_MINIMIZE | WS_MAXIMIZE)))
        w->normal = w->rect;
    if (wp.flags & SWP_SHOWWINDOW)
        w->style |= WS_VISIBLE;
    if (wp.flags & SWP_HIDEWINDOW)
        w->style &= ~WS_VISIBLE;
    if (!(wp.flags & SWP_NOZORDER))
        place_in_z_order(*w, wp.hwndInsertAfter);
    // Client rectangles are compared, so a changed frame counts even when the window rectangle
    // stays. A client area going from top 4, bottom 84 to top 24, bottom 84 is both sized (80 to
    // 60) and moved.
    bool sized = width(old_client) != width(w->client) || height(old_client) != height(w->client);
    bool moved = old_client.left != w->client.left || old_client.top != w->client.top;
    if (!sized)
        wp.flags |= SWP_NOSIZE;
    if (!moved)
        wp.flags |= SWP_NOMOVE;
    bool shown = shown_on_screen(*w);
    if (!(flags & SWP_NOREDRAW)) {
        if (shown && (!was_shown || sized || (flags & SWP_FRAMECHANGED))) {
            w->frame_dirty = true;
            InvalidateRect(hwnd, nullptr, TRUE);
        }
        // A child that moves, resizes, appears or hides can uncover its parent, so the parent is
        // invalidated as a whole.
        if (w->parent && (was_shown != shown || moved || sized))
            InvalidateRect(w->parent, nullptr, TRUE);
    }
    user::call_local(*w, WM_WINDOWPOSCHANGED, 0, FarPtr(&wp));
    // The change is already made, so a window destroyed by this last message still gives TRUE.
    if (!(w = wm.find_live(hwnd)))
        return TRUE;
    if (!w->parent && shown && !was_shown && !(flags & SWP_NOACTIVATE))
        user::activate(hwnd, true);
    user::publish(*w);
    return TRUE;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int cx, int cy, BOOL repaint) {
    return SetWindowPos(hwnd, 0, x, y, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

// The rectangle of a maximized window: its frame just outside the screen or
// the parent's client area.
static RECT maximized_rect(const Window& w) {
    RECT area { 0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN) };
    if (w.parent) {
        if (Window* p = WindowManager::get().find(w.parent))
            area = RECT { 0, 0, width(p->client), height(p->client) };
    }
    RECT f = user::frame_for(w.style, w.ex_style);
    // The left side is the bare edge; the top also holds the caption and the right a scroll bar.
    // With an edge of 4 on a 640 by 480 screen the result is -4, -4, 644, 484.
    int edge = f.left;
    return RECT { area.left - edge, area.top - edge, area.right + edge, area.bottom + edge };
}

static RECT minimized_rect(const Window& w) {
    int size = GetSystemMetrics(SM_CXICON) + 4;
    POINT p = w.min_pos;
    // The pair -1, -1 stands for no chosen position and puts the icon at the bottom left of the
    // screen.
    if (p.x == -1 && p.y == -1)
        p = POINT { 0, GetSystemMetrics(SM_CYSCREEN) - GetSystemMetrics(SM_CYICONSPACING) };
    return RECT { p.x, p.y, p.x + size, p.y + size };
}

// Returns whether the window's own WS_VISIBLE bit was set before, whatever its parents' state.
BOOL ShowWindow(HWND hwnd, int cmd) {
    WindowManager& wm = WindowManager::get();
    Window* w = wm.find_live(hwnd);
    if (!w)
        return desktop::window_call(hwnd, desktop::CALL_SHOW_WINDOW, cmd).value_or(FALSE);
    bool was_visible = (w->style & WS_VISIBLE) != 0;
    if (cmd == SW_HIDE) {
        if (!was_visible)
            return FALSE;
        user::call_local(*w, WM_SHOWWINDOW, FALSE, 0);
        SetWindowPos(hwnd, 0, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        if (user::active_window() == hwnd)
            user::activate_other(hwnd);
        return TRUE;
    }
    bool activate = !w->parent && cmd != SW_SHOWNOACTIVATE && cmd != SW_SHOWNA && cmd != SW_SHOWMINNOACTIVE &&
                    cmd != SW_MINIMIZE;
    RECT target = w->rect;
    bool resize = false;
    switch (cmd) {
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE:
        if (!(w->style & WS_MINIMIZE)) {
            // Minimizing drops the maximized bit, so a later restore goes to the normal rectangle.
            w->style = (w->style | WS_MINIMIZE) & ~WS_MAXIMIZE;
            target = minimized_rect(*w);
            resize = true;
        }
        break;
    case SW_SHOWMAXIMIZED:
        if (!(w->style & WS_MAXIMIZE)) {
            w->style = (w->style | WS_MAXIMIZE) & ~WS_MINIMIZE;
            target = maximized_rect(*w);
            resize = true;
        }
        break;
    case SW_SHOWNORMAL:
    case SW_RESTORE:
        if (w->style & (WS_MINIMIZE | WS_MAXIMIZE)) {
            w->style &= ~(WS_MINIMIZE | WS_MAXIMIZE);
            target = w->normal;
            resize = true;
        }
        break;
    default: break;
    }
    if (!was_visible)
        user::call_local(*w, WM_SHOWWINDOW, TRUE, 0);
    if (!(w = wm.find_live(hwnd)))
        return was_visible;
    // Showing without activation also leaves the Z order as it is.
    UINT flags = SWP_SHOWWINDOW | (activate ? 0 : SWP_NOACTIVATE | SWP_NOZORDER);
    if (!resize)
        flags |= SWP_NOMOVE | SWP_NOSIZE;
    SetWindowPos(hwnd, HWND_TOP, target.left, target.top, width(target), height(target), flags);
    // SetWindowPos activates a window only when it goes from hidden to shown; this covers one that
    // was visible already.
    if (activate && user::active_window() != hwnd && wm.find_live(hwnd))
        user::activate(hwnd, true);
    return was_visible;
}

BOOL IsWindowVisible(HWND hwnd) {
    if (Window* w = WindowManager::get().find_live(hwnd))
        return shown_on_screen(*w);
    auto t = desktop::top_level(hwnd);
    return t && t->visible;
}

BOOL IsIconic(HWND hwnd) {
    if (Window* w = WindowManager::get().find_live(hwnd))
        return (w->style & WS_MINIMIZE) != 0;
    auto t = desktop::top_level(hwnd);
    return t && t->show_cmd == SW_SHOWMINIMIZED;
}

BOOL IsZoomed(HWND hwnd) {
    if (Window* w = WindowManager::get().find_live(hwnd))
        return (w->style & WS_MAXIMIZE) != 0;
    auto t = desktop::top_level(hwnd);
    return t && t->show_cmd == SW_SHOWMAXIMIZED;
}

BOOL BringWindowToTop(HWND hwnd) {
    Window* w = WindowManager::get().find_live(hwnd);
    if (!w) {
        if (!desktop::top_level(hwnd))
            return FALSE;
        desktop::raise_top_level(hwnd);
        return TRUE;
    }
    return SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

void GetWindowRect(HWND hwnd, LPRECT rect) {
    if (!rect)
        return;
    *rect = RECT {};
    WindowManager& wm = WindowManager::get();
    if (hwnd == desktop::DESKTOP_WINDOW) {
        *rect = RECT { 0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN) };
        return;
    }
    if (Window* w = wm.find_live(hwnd)) {
        *rect = w->rect;
        // The stored rectangle is relative to the parent's client area. A child at 10, 10 in a
        // parent whose client origin is 100, 120 is reported at 110, 130.
        if (Window* p = wm.find(w->parent)) {
            POINT o = user::client_origin(*p);
            OffsetRect(rect, o.x, o.y);
        }
        return;
    }
    if (auto t = desktop::top_level(hwnd))
        *rect = t->rect;
}

void GetClientRect(HWND hwnd, LPRECT rect) {
    if (!rect)
        return;
    *rect = RECT {};
    if (hwnd == desktop::DESKTOP_WINDOW) {
        GetWindowRect(hwnd, rect);
        return;
    }
    if (Window* w = WindowManager::get().find_live(hwnd))
        *rect = RECT { 0, 0, width(w->client), height(w->client) };
}

void ScreenToClient(HWND hwnd, LPPOINT pt) {
    Window* w = WindowManager::get().find_live(hwnd);
    if (!w || !pt)
        return;
    POINT o = user::client_origin(*w);
    pt->x -= o.x;
    pt->y -= o.y;
}

void ClientToScreen(HWND hwnd, LPPOINT pt) {
    Window* w = WindowManager::get().find_live(hwnd);
    if (!w || !pt)
        return;
    POINT o = user::client_origin(*w);
    pt->x += o.x;
    pt->y += o.y;
}

BOOL GetWindowPlacement(HWND hwnd, LPWINDOWPLACEMENT wp) {
    if (!wp)
        return FALSE;
    if (Window* w = WindowManager::get().find_live(hwnd)) {
        wp->length = sizeof(WINDOWPLACEMENT);
        wp->flags = 0;
        wp->showCmd = (w->style & WS_MINIMIZE) ? SW_SHOWMINIMIZED
                      : (w->style & WS_MAXIMIZE) ? SW_SHOWMAXIMIZED
                                                 : SW_SHOWNORMAL;
        wp->ptMinPosition = w->min_pos;
        wp->ptMaxPosition = w->max_pos;
        wp->rcNormalPosition = w->normal;
        return TRUE;
    }
    auto t = desktop::top_level(hwnd);
    if (!t)
        return FALSE;
    wp->length = sizeof(WINDOWPLACEMENT);
    wp->flags = 0;
    wp->showCmd = t->show_cmd;
    wp->ptMinPosition = t->min_pos;
    wp->ptMaxPosition = t->max_pos;
    wp->rcNormalPosition = t->normal;
    return TRUE;
}

BOOL SetWindowPlacement(HWND hwnd, const WINDOWPLACEMENT* wp) {
    Window* w = WindowManager::get().find_live(hwnd);
    if (!w || !wp)
        return FALSE;
    w->min_pos = wp->ptMinPosition;
    w->max_pos = wp->ptMaxPosition;
    RECT n = wp->rcNormalPosition;
    w->normal = n;
    // A minimized or maximized window stays where it is and takes the new rectangle when it is
    // restored.
    if (!(w->style & (WS_MINIMIZE | WS_MAXIMIZE)))
        SetWindowPos(hwnd, 0, n.left, n.top, width(n), height(n), SWP_NOZORDER | SWP_NOACTIVATE);
    if (WindowManager::get().find_live(hwnd))
        ShowWindow(hwnd, static_cast<int>(wp->showCmd));
    // Hiding a window that is hidden already returns early from ShowWindow, so the new placement
    // is published here in any case.
    if ((w = WindowManager::get().find_live(hwnd)))
        user::publish(*w);
    return TRUE;
}
