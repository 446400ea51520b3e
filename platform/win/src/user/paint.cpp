// Invalidation and validation of client areas, WM_PAINT requests and the
// paint bracket over the window's DC (frame, erase, then the program).
#include "user/paint_state.h"

#include "gdi/objects.h"
#include "user/caret.h"
#include "user/visible_region.h"
#include "user/window_dc.h"

using user::Window;
using user::WindowManager;

// Keeps track of what each window still has to draw and turns that into paint messages. A window
// carries an update region in client coordinates, an erase flag and a frame mark; the invalidate
// and validate calls edit them, and window_needing_paint reads them when the message queue has
// nothing more urgent. BeginPaint consumes all three and opens a DC limited to the old update
// region, and EndPaint closes it. Messages sent on the way run program code that may destroy the
// window, so a Window pointer must be looked up again before it is used after such a call.
static RECT client_area(const Window& w) {
    return RECT { 0, 0, w.client.right - w.client.left, w.client.bottom - w.client.top };
}

// A dirty frame is enough by itself, so a window can be asked to paint with an empty update
// region.
static bool needs_paint(const Window& w) { return !w.update.empty() || w.frame_dirty; }

static const win::Region* region_of(HRGN rgn) {
    auto* r = gdi::find<gdi::RegionObject>(rgn, gdi::Kind::region);
    return r ? &r->region : nullptr;
}

// The first window of w's tree, parents before children, that is shown and
// has something to paint. A plain function: every look at the queue asks.
static HWND first_needing_paint(WindowManager& wm, Window& w, HWND filter) {
    // A window that is not shown ends the search for its whole subtree.
    if (!shown(w))
        return 0;
    // Failing the filter does not stop the descent, because the filter window may lie further down
    // the tree.
    if (needs_paint(w) && (!filter || user::in_tree(filter, w.hwnd)))
        return w.hwnd;
    for (HWND c : w.children)
        if (Window* cw = wm.find(c))
            if (HWND h = first_needing_paint(wm, *cw, filter))
                return h;
    return 0;
}

namespace user {

HWND window_needing_paint(HWND filter) {
    WindowManager& wm = WindowManager::get();
    // Only windows without a parent start a search; the others are reached through their parents,
    // which keeps parents ahead of children.
    for (auto& [h, w] : wm.windows())
        if (!w->parent)
            if (HWND found = first_needing_paint(wm, *w, filter))
                return found;
    return 0;
}

void invalidate(Window& w, win::Region area, bool erase, bool all_children) {
    // Clipping to the client area also ends the recursion: a child whose part comes out empty
    // returns at once.
    area.intersect(client_area(w));
    if (area.empty())
        return;
    w.update.unite(area);
    // The erase request accumulates: a later call without erase does not cancel an earlier one
    // still due.
    w.update_erase = w.update_erase || erase;
    if ((w.style & WS_CLIPCHILDREN) && !all_children)
        return;
    // Children under the invalid part are invalid too.
    WindowManager& wm = WindowManager::get();
    for (HWND c : w.children) {
        Window* cw = wm.find_live(c);
        if (!cw || !(cw->style & WS_VISIBLE) || !area.intersects(cw->rect))
            continue;
        // A child's frame (a control's border) lies in the parent's area too.
        if (cw->rect.left != cw->client.left || cw->rect.top != cw->client.top ||
            cw->rect.right != cw->client.right || cw->rect.bottom != cw->client.bottom)
            cw->frame_dirty = true;
        win::Region under = area;
        under.intersect(cw->rect);
        // Moves the part from the parent's client coordinates to the child's. With the parent's
        // 0..100 invalid on both axes, a child at 50..150 and its client area starting at 52, the
        // part 50..100 becomes -2..48, and the nested call clips it to 0..48.
        under.offset(-cw->client.left, -cw->client.top);
        invalidate(*cw, std::move(under), erase, all_children);
    }
}

void validate(Window& w, const win::Region* area) {
    if (area)
        w.update.subtract(*area);
    else
        w.update.clear();
    // A partial validation keeps the erase request for what is left; once nothing is left there is
    // nothing to erase. The frame mark is not touched.
    if (w.update.empty())
        w.update_erase = false;
}

} // namespace user

void InvalidateRect(HWND hwnd, LPCRECT rect, BOOL erase) {
    WindowManager& wm = WindowManager::get();
    // Without a window, all live top-level windows are invalidated whole, frames included, and
    // rect is ignored.
    if (hwnd == 0) {
        for (auto& [h, w] : wm.windows())
            if (!w->parent && !w->destroying) {
                w->frame_dirty = true;
                user::invalidate(*w, win::Region(client_area(*w)), erase != FALSE, false);
            }
        return;
    }
    Window* w = wm.find_live(hwnd);
    if (w)
        user::invalidate(*w, win::Region(rect ? *rect : client_area(*w)), erase != FALSE, false);
}

void InvalidateRgn(HWND hwnd, HRGN rgn, BOOL erase) {
    Window* w = WindowManager::get().find_live(hwnd);
    if (!w)
        return;
    const win::Region* r = rgn ? region_of(rgn) : nullptr;
    // A handle that names no region changes nothing; passing on null here would invalidate the
    // whole client area.
    if (rgn && !r)
        return;
    user::invalidate(*w, r ? *r : win::Region(client_area(*w)), erase != FALSE, false);
}

void ValidateRect(HWND hwnd, LPCRECT rect) {
    if (Window* w = WindowManager::get().find_live(hwnd)) {
        win::Region area = rect ? win::Region(*rect) : win::Region();
        // Null and an empty region differ: null validates everything, while an empty region takes
        // nothing away.
        user::validate(*w, rect ? &area : nullptr);
    }
}

void ValidateRgn(HWND hwnd, HRGN rgn) {
    Window* w = WindowManager::get().find_live(hwnd);
    const win::Region* r = rgn ? region_of(rgn) : nullptr;
    if (w && (r || !rgn))
        user::validate(*w, r);
}

// A WM_ERASEBKGND that is due is sent before the update region is told.
static void erase_if_due(Window& w, bool erase) {
    if (!erase || !w.update_erase)
        return;
    // Cleared before the message goes out, so a handler that asks for the update region with erase
    // does not send WM_ERASEBKGND again, and a later BeginPaint does not repeat it.
    w.update_erase = false;
    // A copy, because erasing does not validate: the update region stays and WM_PAINT is still
    // due.
    win::Region limit = w.update;
    POINT at = user::surface_offset(w, true);
    limit.offset(at.x, at.y);
    HDC dc = user::open_window_dc(w, true, &limit);
    user::call_local(w, WM_ERASEBKGND, dc, 0);
    user::close_window_dc(dc);
}

BOOL GetUpdateRect(HWND hwnd, LPRECT rect, BOOL erase) {
    Window* w = WindowManager::get().find_live(hwnd);
    if (!w)
        return FALSE;
    if (rect)
        *rect = w->update.bounds();
    // Noted before the erase message, whose handler may change the region or destroy the window.
    bool any = !w->update.empty();
    if (any)
        erase_if_due(*w, erase != FALSE);
    return any ? TRUE : FALSE;
}

int GetUpdateRgn(HWND hwnd, HRGN rgn, BOOL erase) {
    Window* w = WindowManager::get().find_live(hwnd);
    auto* out = gdi::find<gdi::RegionObject>(rgn, gdi::Kind::region);
    if (!w || !out)
        return ERROR;
    out->region = w->update;
    erase_if_due(*w, erase != FALSE);
    std::size_t n = out->region.rects().size();
    return n == 0 ? NULLREGION : n == 1 ? SIMPLEREGION : COMPLEXREGION;
}

void UpdateWindow(HWND hwnd) {
    Window* w = WindowManager::get().find_live(hwnd);
    // Sends WM_PAINT directly, past the queue, and to this window alone; children with something
    // to paint wait for their queued request.
    if (w && user::shown(*w) && needs_paint(*w))
        user::call_local(*w, WM_PAINT, 0, 0);
}

BOOL RedrawWindow(HWND hwnd, LPCRECT rect, HRGN rgn, UINT flags) {
    Window* w = WindowManager::get().find_live(hwnd);
    if (!w)
        return FALSE;
    // A valid region wins over rect; with neither, the whole client area is meant. The flags then
    // act in a fixed order: invalidate, validate, erase, paint, so the later steps see the result
    // of the earlier ones.
    win::Region area = rgn && region_of(rgn) ? *region_of(rgn) : win::Region(rect ? *rect : client_area(*w));
    if (flags & RDW_INVALIDATE) {
        user::invalidate(*w, area, (flags & RDW_ERASE) != 0, (flags & RDW_ALLCHILDREN) != 0);
        if (flags & RDW_FRAME)
            w->frame_dirty = true;
    }
    if (flags & RDW_VALIDATE) {
        user::validate(*w, &area);
        if (flags & RDW_NOFRAME)
            w->frame_dirty = false;
    }
    if (flags & RDW_ERASENOW)
        erase_if_due(*w, true);
    // Goes by handle and not by w, since the erase handler may have destroyed the window.
    if (flags & RDW_UPDATENOW)
        UpdateWindow(hwnd);
    return TRUE;
}

HDC BeginPaint(HWND hwnd, LPPAINTSTRUCT ps) {
    Window* w = WindowManager::get().find_live(hwnd);
    if (!w || !ps)
        return 0;
    *ps = PAINTSTRUCT {};
    user::caret_suspend(hwnd);
    if (w->frame_dirty) {
        // Cleared before WM_NCPAINT is sent, so a frame change made while the handler runs is
        // marked anew and not lost.
        w->frame_dirty = false;
        user::call_local(*w, WM_NCPAINT, 1, 0);
        if (!(w = WindowManager::get().find_live(hwnd)))
            return 0;
    }
    ps->rcPaint = w->update.bounds();
    // The region is taken out before the program draws, so anything invalidated during painting
    // collects in a fresh region and leads to another WM_PAINT. The bounds had to be read first,
    // and the clear gives the moved-from region a known state.
    win::Region limit = std::move(w->update);
    w->update.clear();
    bool erase = w->update_erase;
    w->update_erase = false;
    POINT at = user::surface_offset(*w, true);
    limit.offset(at.x, at.y);
    ps->hdc = user::open_window_dc(*w, true, &limit);
    // A zero reply means the background was not erased, so fErase tells the program to do it; when
    // no erase was due it stays FALSE.
    if (erase)
        ps->fErase = user::call_local(*w, WM_ERASEBKGND, ps->hdc, 0) ? FALSE : TRUE;
    return ps->hdc;
}

void EndPaint(HWND hwnd, const PAINTSTRUCT* ps) {
    if (ps)
        user::close_window_dc(ps->hdc);
    user::caret_restore(hwnd);
}
