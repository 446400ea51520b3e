// Creating and destroying windows, and walking the window tree.
#include "user/window_manager.h"
#include "user/caret.h"
#include "user/display_link.h"
#include "user/surfaces.h"

#include "menus/menu_frame.h"

#include "kernel/ansi_chars.h"

#include "desktop/desktop.h"

#include <algorithm>
#include <cstring>
#include <functional>

namespace user {

// Builds windows, takes them down and answers queries over the tree. CreateWindowEx registers the
// window with the manager and its parent first, then sends the creation messages, publishes a
// top-level window to the desktop and leaves showing to ShowWindow. DestroyWindow removes owned
// windows, marks and detaches the window and lets destroy_tree finish from the top down. Queries
// read a parent's child list for children and the desktop's list for top-level windows. Window
// procedures and callbacks can change the tree while these run, so handles are copied before loops
// and looked up again.
static int g_cascade = 0;

// Does nothing for a child, for a window being destroyed or before WM_CREATE has returned. Until
// then the desktop has no record to update; CreateWindowEx makes the first one by passing true
// instead of false.
void publish(const Window& w) {
    if (w.parent || w.destroying || !w.created)
        return;
    desktop::TopLevel t;
    t.hwnd = w.hwnd;
    t.instance = w.instance;
    t.class_name = w.cls->name;
    t.text = w.text;
    t.visible = (w.style & WS_VISIBLE) != 0;
    t.topmost = (w.ex_style & WS_EX_TOPMOST) != 0;
    t.show_cmd = (w.style & WS_MINIMIZE) ? SW_SHOWMINIMIZED : (w.style & WS_MAXIMIZE) ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
    t.rect = w.rect;
    t.normal = w.normal;
    t.min_pos = w.min_pos;
    t.max_pos = w.max_pos;
    desktop::publish_top_level(t, false);
    link_top_level(w);
}

// Default position and size of an overlapped window: cascaded from the
// top left, three quarters of the screen.
static void default_placement(int& x, int& y, int& cx, int& cy, bool overlapped) {
    // A default x sets y too, whatever the caller gave for y, and a default cx likewise sets cy.
    if (x == CW_USEDEFAULT) {
        if (overlapped) {
            int step = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME);
            // With a step of 24 the first window lands at 0, the third at 48 and the ninth at 0
            // again.
            x = y = (g_cascade++ % 8) * step;
        } else {
            x = y = 0;
        }
    }
    if (cx == CW_USEDEFAULT) {
        if (overlapped) {
            cx = GetSystemMetrics(SM_CXSCREEN) * 3 / 4;
            cy = GetSystemMetrics(SM_CYSCREEN) * 3 / 4;
        } else {
            cx = cy = 0;
        }
    }
}

// The caller must have set destroying and unlinked the window from its parent's list where that
// list lives on. WM_DESTROY reaches a parent before its children, WM_NCDESTROY after they are
// gone.
static void destroy_tree(Window& w) {
    WindowManager& wm = WindowManager::get();
    call_local(w, WM_DESTROY, 0, 0);
    // The handles are copied because a procedure may change the child list during the loop.
    std::vector<HWND> kids = w.children;
    for (HWND c : kids)
        if (Window* cw = wm.find(c)) {
            cw->destroying = true;
            destroy_tree(*cw);
        }
    call_local(w, WM_NCDESTROY, 0, 0);
    // For a child the menu field is a control id, so only a top-level window passes on a menu.
    menus::forget_window(w.hwnd, w.parent == 0 ? w.menu : 0);
    forget_window_messages(w.hwnd);
    forget_caret_of(w.hwnd);
    if (w.parent == 0) {
        desktop::withdraw_top_level(w.hwnd);
        unlink_top_level(w.hwnd);
        forget_surface(w.hwnd);
    }
    desktop::release_window(w.hwnd);
    w.cls->window_count--;
    // This frees the window, so it must come last: the class count and the handle are read through
    // the same reference above.
    wm.remove_window(w.hwnd);
}

} // namespace user

using user::Window;
using user::WindowManager;

HWND CreateWindow(LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int cx, int cy, HWND parent,
                  HMENU menu, HINSTANCE instance, LPVOID param) {
    return CreateWindowEx(0, className, windowName, style, x, y, cx, cy, parent, menu, instance, param);
}

// Returns 0 when the class, parent or owner cannot be found, when no handle is left, or when the
// procedure refuses the window. The checks on the arguments come before a handle is allocated, so
// those early returns have nothing to give back.
HWND CreateWindowEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int cx, int cy,
                    HWND parent, HMENU menu, HINSTANCE instance, LPVOID param) {
    WindowManager& wm = WindowManager::get();
    if (!className)
        return 0;
    user::WindowClass* cls = wm.find_class(className, instance);
    if (!cls)
        return 0;
    Window* parent_window = nullptr;
    HWND owner = 0;
    if (style & WS_CHILD) {
        parent_window = wm.find_live(parent);
        if (!parent_window)
            return 0;
    } else if (parent) {
        // The owner of a top-level window is the top-level window above the
        // one named.
        Window* o = wm.find_live(parent);
        while (o && o->parent)
            o = wm.find(o->parent);
        if (!o)
            return 0;
        owner = o->hwnd;
    }
    HWND hwnd = desktop::allocate_window();
    if (!hwnd)
        return 0;
    bool overlapped = !(style & (WS_CHILD | WS_POPUP));
    if (overlapped)
        style |= WS_CAPTION | WS_CLIPSIBLINGS;
    user::default_placement(x, y, cx, cy, overlapped);

    auto owned = std::make_unique<Window>();
    Window& w = *owned;
    w.hwnd = hwnd;
    w.cls = cls;
    w.proc = cls->proc;
    // The three state bits are held back for ShowWindow at the end, which would otherwise find
    // them set and skip the resizing.
    w.style = style & ~(WS_VISIBLE | WS_MINIMIZE | WS_MAXIMIZE);
    w.ex_style = exStyle;
    w.parent = parent_window ? parent_window->hwnd : 0;
    w.owner = owner;
    w.instance = instance ? instance : cls->instance;
    w.menu = menu;
    // A top-level window named no menu gets its class's.
    if (!parent_window && !menu && !cls->menu_name.empty())
        w.menu = LoadMenu(cls->instance, cls->menu_name.c_str());
    w.extra.assign(static_cast<std::size_t>(cls->wnd_extra), 0);
    w.rect = RECT { x, y, x + cx, y + cy };
    w.client = w.rect;
    w.normal = w.rect;
    // The window is registered before its first message, so its procedure can already use the
    // handle. The reference survives the move, as the window itself stays in place.
    wm.add_window(std::move(owned));
    cls->window_count++;
    // A new child goes to the front of the list, on top of its siblings.
    if (parent_window)
        parent_window->children.insert(parent_window->children.begin(), hwnd);

    // The procedure sees the style as requested, state bits included, and the position after
    // defaults were filled in.
    CREATESTRUCT cs { param, w.instance, menu, parent, cy, cx, y, x, static_cast<LONG>(style), windowName, className,
                      exStyle };
    LPARAM pcs = FarPtr(&cs);
    if (!user::call_local(w, WM_NCCREATE, 0, pcs)) {
        DestroyWindow(hwnd);
        return 0;
    }
    RECT client = w.rect;
    user::call_local(w, WM_NCCALCSIZE, FALSE, FarPtr(&client));
    w.client = client;
    if (user::call_local(w, WM_CREATE, 0, pcs) == -1) {
        DestroyWindow(hwnd);
        return 0;
    }
    if (!wm.find(hwnd))
        return 0; // destroyed by its own WM_CREATE
    // From here on publish no longer turns the window away.
    w.created = true;
    user::call_local(w, WM_SIZE, SIZE_RESTORED,
                     MAKELONG(static_cast<WORD>(w.client.right - w.client.left),
                              static_cast<WORD>(w.client.bottom - w.client.top)));
    user::call_local(w, WM_MOVE, 0, MAKELONG(static_cast<WORD>(w.client.left), static_cast<WORD>(w.client.top)));
    if (parent_window && !(exStyle & WS_EX_NOPARENTNOTIFY))
        SendMessage(w.parent, WM_PARENTNOTIFY, WM_CREATE, MAKELONG(hwnd, static_cast<WORD>(menu)));
    // The first record does not mark the window visible; showing it below publishes that through
    // SetWindowPos.
    if (!w.parent) {
        desktop::TopLevel t;
        t.hwnd = hwnd;
        t.instance = w.instance;
        t.class_name = cls->name;
        t.text = w.text;
        t.rect = t.normal = w.rect;
        t.topmost = (w.ex_style & WS_EX_TOPMOST) != 0;
        desktop::publish_top_level(t, true);
        user::link_top_level(w);
    }
    if (style & WS_VISIBLE) {
        int cmd = (style & WS_MAXIMIZE) ? SW_SHOWMAXIMIZED : (style & WS_MINIMIZE) ? SW_SHOWMINIMIZED : SW_SHOW;
        ShowWindow(hwnd, cmd);
    } else if (style & (WS_MAXIMIZE | WS_MINIMIZE)) {
        // Showing and then hiding gives a hidden window its minimized or maximized state and
        // rectangle, while the requested rectangle stays as its normal one.
        ShowWindow(hwnd, (style & WS_MAXIMIZE) ? SW_MAXIMIZE : SW_MINIMIZE);
        ShowWindow(hwnd, SW_HIDE);
    }
    // Messages sent while showing may have destroyed the window, so its handle is checked once
    // more.
    return wm.find(hwnd) ? hwnd : 0;
}

BOOL DestroyWindow(HWND hwnd) {
    WindowManager& wm = WindowManager::get();
    Window* w = wm.find_live(hwnd);
    if (!w)
        return FALSE;
    // Owned windows go first, as in Windows.
    std::vector<HWND> owned;
    // The owned handles are gathered first, since each destruction erases from the map being
    // walked.
    for (auto& [h, other] : wm.windows())
        if (other->owner == hwnd && !other->destroying)
            owned.push_back(h);
    for (HWND h : owned)
        DestroyWindow(h);
    w = wm.find_live(hwnd);
    if (!w)
        return TRUE;
    if (w->parent && !(w->ex_style & WS_EX_NOPARENTNOTIFY))
        SendMessage(w->parent, WM_PARENTNOTIFY, WM_DESTROY, MAKELONG(hwnd, static_cast<WORD>(w->menu)));
    w = wm.find_live(hwnd);
    if (!w)
        return TRUE;
    // Once marked, find_live no longer returns the window, so a nested DestroyWindow on it gives
    // FALSE instead of starting over.
    w->destroying = true;
    user::release_input_of(hwnd);
    // These values are copied because destroy_tree frees the window, and the parent is repainted
    // after that.
    HWND parent = w->parent;
    RECT area = w->rect;
    bool visible = (w->style & WS_VISIBLE) != 0;
    if (Window* p = wm.find(parent)) {
        auto& sib = p->children;
        sib.erase(std::remove(sib.begin(), sib.end(), hwnd), sib.end());
    }
    user::destroy_tree(*w);
    // The child's rectangle is already in the parent's client coordinates.
    if (wm.find_live(parent) && visible)
        InvalidateRect(parent, &area, TRUE);
    return TRUE;
}

BOOL IsWindow(HWND hwnd) {
    if (hwnd == 0 || hwnd == HWND_BROADCAST)
        return FALSE;
    if (hwnd == desktop::DESKTOP_WINDOW)
        return TRUE;
    if (WindowManager::get().find_live(hwnd))
        return TRUE;
    if (desktop::top_level(hwnd))
        return TRUE;
    // A child window of another program: only its owner can tell.
    auto pid = desktop::window_owner(hwnd);
    // This process's own windows were looked up above, so one of its handles that gets this far is
    // not a window.
    return pid && *pid != desktop::own_pid() && desktop::query_window(*pid, hwnd);
}

BOOL IsChild(HWND parent, HWND hwnd) {
    Window* w = WindowManager::get().find_live(hwnd);
    // in_tree also accepts the root itself, hence the test that the two handles differ.
    // Descendants at any depth count.
    return w && w->parent && parent != hwnd && user::in_tree(parent, hwnd);
}

HWND GetParent(HWND hwnd) {
    Window* w = WindowManager::get().find_live(hwnd);
    if (!w)
        return 0;
    // A top-level window reports its owner here, or 0 when it has none.
    return w->parent ? w->parent : w->owner;
}

HWND SetParent(HWND child, HWND newParent) {
    WindowManager& wm = WindowManager::get();
    Window* w = wm.find_live(child);
    Window* np = wm.find_live(newParent);
    // Top-level windows are refused, and so is a new parent inside the child's own tree, which
    // would close a loop that walks up the parents could not leave.
    if (!w || !w->parent || !np || user::in_tree(child, newParent))
        return 0;
    HWND old = w->parent;
    if (Window* op = wm.find(old)) {
        auto& sib = op->children;
        sib.erase(std::remove(sib.begin(), sib.end(), child), sib.end());
    }
    np->children.insert(np->children.begin(), child);
    // The child's rectangle keeps its numbers, which now count from the new parent's client area.
    w->parent = newParent;
    return old;
}

HWND GetDesktopWindow() { return desktop::DESKTOP_WINDOW; }

// First and last ignore the handle. In the order 5, 7, 9 the next after 7 is 9, the previous is 5,
// and stepping past either end gives 0.
static HWND sibling(const std::vector<HWND>& order, HWND hwnd, UINT cmd) {
    if (order.empty())
        return 0;
    if (cmd == GW_HWNDFIRST)
        return order.front();
    if (cmd == GW_HWNDLAST)
        return order.back();
    auto it = std::find(order.begin(), order.end(), hwnd);
    if (it == order.end())
        return 0;
    if (cmd == GW_HWNDNEXT)
        return std::next(it) == order.end() ? 0 : *std::next(it);
    return it == order.begin() ? 0 : *std::prev(it);
}

static std::vector<HWND> top_level_order() {
    std::vector<HWND> order;
    for (const desktop::TopLevel& t : desktop::top_levels())
        order.push_back(t.hwnd);
    return order;
}

HWND GetWindow(HWND hwnd, UINT cmd) {
    WindowManager& wm = WindowManager::get();
    if (hwnd == desktop::DESKTOP_WINDOW)
        return cmd == GW_CHILD ? sibling(top_level_order(), 0, GW_HWNDFIRST) : 0;
    Window* w = wm.find_live(hwnd);
    switch (cmd) {
    case GW_CHILD: return w && !w->children.empty() ? w->children.front() : 0;
    case GW_OWNER: return w ? w->owner : 0;
    case GW_HWNDFIRST:
    case GW_HWNDLAST:
    case GW_HWNDNEXT:
    case GW_HWNDPREV:
        if (w && w->parent) {
            Window* p = wm.find(w->parent);
            return p ? sibling(p->children, hwnd, cmd) : 0;
        }
        // A top-level window of another program passes, as the desktop lists it; other unknown
        // handles give 0.
        if (!w && !desktop::top_level(hwnd))
            return 0;
        return sibling(top_level_order(), hwnd, cmd);
    default: return 0;
    }
}

HWND GetTopWindow(HWND hwnd) { return GetWindow(hwnd ? hwnd : desktop::DESKTOP_WINDOW, GW_CHILD); }

HWND GetDlgItem(HWND dialog, int id) {
    WindowManager& wm = WindowManager::get();
    Window* w = wm.find_live(dialog);
    if (!w)
        return 0;
    // Only direct children are searched, topmost first, so that one wins among equal ids. The id
    // is cut to 16 bits: -1 looks for 65535.
    for (HWND c : w->children)
        if (Window* cw = wm.find_live(c); cw && static_cast<int>(cw->menu) == (id & 0xFFFF))
            return c;
    return 0;
}

int GetDlgCtrlID(HWND hwnd) {
    Window* w = WindowManager::get().find_live(hwnd);
    return w && w->parent ? w->menu : 0;
}

BOOL EnumWindows(WNDENUMPROC proc, LPARAM lParam) {
    if (!proc)
        return FALSE;
    // The order is a copy, and a window destroyed by an earlier callback is skipped.
    for (HWND h : top_level_order())
        if (IsWindow(h) && !proc(h, lParam))
            return FALSE;
    return TRUE;
}

BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM lParam) {
    WindowManager& wm = WindowManager::get();
    Window* w = wm.find_live(parent);
    if (!w || !proc)
        return FALSE;
    // Visits a window before its children, depth first. A callback returning zero ends the whole
    // walk, since false is passed up through each level.
    std::function<bool(const std::vector<HWND>&)> walk = [&](const std::vector<HWND>& kids) {
        for (HWND c : std::vector<HWND>(kids)) {
            Window* cw = wm.find_live(c);
            if (!cw)
                continue;
            if (!proc(c, lParam))
                return false;
            // The callback may have destroyed the window, so it is looked up again before its
            // children are visited.
            if ((cw = wm.find_live(c)) && !walk(cw->children))
                return false;
        }
        return true;
    };
    return walk(w->children) ? TRUE : FALSE;
}

// A null class or title matches everything, and the first match in the desktop's order is
// returned.
HWND FindWindow(LPCSTR className, LPCSTR windowName) {
    for (const desktop::TopLevel& t : desktop::top_levels()) {
        if (className && !kernel::ansi_same_text(t.class_name, className))
            continue;
        if (windowName && !kernel::ansi_same_text(t.text, windowName))
            continue;
        return t.hwnd;
    }
    return 0;
}
