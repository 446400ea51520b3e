// Invalidation and validation of client areas, WM_PAINT requests and the
// paint bracket that a drawing layer serves.
#include "user/paint_state.h"

#include "desktop/desktop.h"
#include "user/window_manager.h"

using user::Window;
using user::WindowManager;

static RECT client_area(const Window& w) {
    return RECT { 0, 0, w.client.right - w.client.left, w.client.bottom - w.client.top };
}

static bool shown(const Window& w) {
    WindowManager& wm = WindowManager::get();
    const Window* p = &w;
    while (p) {
        if (!(p->style & WS_VISIBLE) || p->destroying)
            return false;
        p = p->parent ? wm.find(p->parent) : nullptr;
    }
    return true;
}

// The first window of w's tree, parents before children, that is shown and
// has something to paint. A plain function: every look at the queue asks.
static HWND first_needing_paint(WindowManager& wm, Window& w, HWND filter) {
    if (!shown(w))
        return 0;
    if (!w.update.empty()) {
        if (!filter || user::in_tree(filter, w.hwnd))
            return w.hwnd;
    }
    for (HWND c : w.children)
        if (Window* cw = wm.find(c))
            if (HWND h = first_needing_paint(wm, *cw, filter))
                return h;
    return 0;
}

namespace user {

HWND window_needing_paint(HWND filter) {
    WindowManager& wm = WindowManager::get();
    for (auto& [h, w] : wm.windows())
        if (!w->parent)
            if (HWND found = first_needing_paint(wm, *w, filter))
                return found;
    return 0;
}

} // namespace user

static void invalidate(Window& w, win::Region area, bool erase) {
    area.intersect(client_area(w));
    if (area.empty())
        return;
    w.update.unite(area);
    w.update_erase = w.update_erase || erase;
    if (w.style & WS_CLIPCHILDREN)
        return;
    // Children under the invalid part are invalid too.
    WindowManager& wm = WindowManager::get();
    for (HWND c : w.children) {
        Window* cw = wm.find_live(c);
        if (!cw || !(cw->style & WS_VISIBLE) || !area.intersects(cw->rect))
            continue;
        win::Region under = area;
        under.intersect(cw->rect);
        under.offset(-cw->client.left, -cw->client.top);
        invalidate(*cw, std::move(under), erase);
    }
}

void InvalidateRect(HWND hwnd, LPCRECT rect, BOOL erase) {
    WindowManager& wm = WindowManager::get();
    if (hwnd == 0) {
        for (auto& [h, w] : wm.windows())
            if (!w->parent && !w->destroying)
                invalidate(*w, win::Region(client_area(*w)), erase);
        return;
    }
    Window* w = wm.find_live(hwnd);
    if (w)
        invalidate(*w, win::Region(rect ? *rect : client_area(*w)), erase != FALSE);
}

void ValidateRect(HWND hwnd, LPCRECT rect) {
    Window* w = WindowManager::get().find_live(hwnd);
    if (!w)
        return;
    if (rect)
        w->update.subtract(*rect);
    else
        w->update.clear();
    if (w->update.empty())
        w->update_erase = false;
}

BOOL GetUpdateRect(HWND hwnd, LPRECT rect, BOOL erase) {
    Window* w = WindowManager::get().find_live(hwnd);
    if (!w)
        return FALSE;
    if (rect)
        *rect = w->update.bounds();
    bool any = !w->update.empty();
    if (any && erase && w->update_erase) {
        w->update_erase = false;
        user::call_local(*w, WM_ERASEBKGND, 0, 0);
    }
    return any ? TRUE : FALSE;
}

void UpdateWindow(HWND hwnd) {
    Window* w = WindowManager::get().find_live(hwnd);
    if (w && shown(*w) && !w->update.empty())
        user::call_local(*w, WM_PAINT, 0, 0);
}

HDC BeginPaint(HWND hwnd, LPPAINTSTRUCT ps) {
    Window* w = WindowManager::get().find_live(hwnd);
    if (!w || !ps)
        return 0;
    *ps = PAINTSTRUCT {};
    ps->rcPaint = w->update.bounds();
    bool erase = w->update_erase;
    w->update.clear();
    w->update_erase = false;
    // The drawing layer will hand out a device context clipped to rcPaint.
    ps->hdc = 0;
    ps->fErase = FALSE;
    if (erase)
        ps->fErase = user::call_local(*w, WM_ERASEBKGND, ps->hdc, 0) ? FALSE : TRUE;
    return ps->hdc;
}

void EndPaint(HWND, const PAINTSTRUCT*) {}
