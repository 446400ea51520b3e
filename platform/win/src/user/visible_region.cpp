// Visible regions of windows within their top-level window's framebuffer:
// parents' client areas, siblings above (WS_CLIPSIBLINGS) and children
// (WS_CLIPCHILDREN) cut them.
#include "user/visible_region.h"

namespace user {

static RECT moved(RECT r, POINT by) {
    OffsetRect(&r, by.x, by.y);
    return r;
}

static int width(const RECT& r) { return r.right - r.left; }
static int height(const RECT& r) { return r.bottom - r.top; }

// Climbs by parent handles; the result is null when a handle on the way no longer resolves, so
// callers must check it.
Window* top_level_of(Window& w) {
    WindowManager& wm = WindowManager::get();
    Window* p = &w;
    while (p && p->parent)
        p = wm.find(p->parent);
    return p;
}

bool shown(const Window& w) {
    WindowManager& wm = WindowManager::get();
    const Window* p = &w;
    while (p) {
        if (!(p->style & WS_VISIBLE) || p->destroying)
            return false;
        p = p->parent ? wm.find(p->parent) : nullptr;
    }
    return true;
}

// A top-level window's rectangles share one coordinate system, so its client offset is their
// difference: left edges 100 and 104 give 4. A child's rectangles count from its parent's client
// area, so offsets add up level by level: a child at 10 in that window lies at 14.
POINT surface_offset(const Window& w, bool client) {
    if (!w.parent)
        return client ? POINT { w.client.left - w.rect.left, w.client.top - w.rect.top } : POINT { 0, 0 };
    Window* p = WindowManager::get().find(w.parent);
    POINT base = p ? surface_offset(*p, true) : POINT { 0, 0 };
    const RECT& r = client ? w.client : w.rect;
    return POINT { base.x + r.left, base.y + r.top };
}

// A child's window rectangle in framebuffer coordinates.
static RECT child_area(const Window& parent, const Window& child) {
    return moved(child.rect, surface_offset(parent, true));
}

win::Region visible_region(const Window& w, bool client) {
    if (!shown(w))
        return {};
    WindowManager& wm = WindowManager::get();
    const RECT& own = client ? w.client : w.rect;
    POINT at = surface_offset(w, client);
    win::Region vis(RECT { at.x, at.y, at.x + width(own), at.y + height(own) });
    if (w.style & WS_CLIPCHILDREN)
        for (HWND c : w.children)
            if (Window* cw = wm.find_live(c); cw && (cw->style & WS_VISIBLE))
                vis.subtract(child_area(w, *cw));
    // Each turn cuts the region by one parent's client area and by what lies above the current
    // window in that parent. Siblings of a parent therefore cut its descendants too.
    const Window* cur = &w;
    while (cur->parent) {
        Window* p = wm.find(cur->parent);
        if (!p)
            return {};
        POINT pc = surface_offset(*p, true);
        vis.intersect(RECT { pc.x, pc.y, pc.x + width(p->client), pc.y + height(p->client) });
        if (cur->style & WS_CLIPSIBLINGS)
            for (HWND s : p->children) {
                // The child list runs from top to bottom, so those before the window cover it and
                // those after it don't.
                if (s == cur->hwnd)
                    break;
                if (Window* sw = wm.find_live(s); sw && (sw->style & WS_VISIBLE))
                    vis.subtract(child_area(*p, *sw));
            }
        cur = p;
    }
    // The walk has ended at the top-level window, whose window size bounds the framebuffer.
    vis.intersect(RECT { 0, 0, width(cur->rect), height(cur->rect) });
    return vis;
}

} // namespace user
