// ScrollWindow: the client area's pixels moved within the top-level
// window's framebuffer, the update region moved with them, and what no
// valid pixel moved onto invalidated.
#include "user/caret.h"
#include "user/paint_state.h"
#include "user/surfaces.h"
#include "user/visible_region.h"

#include <vector>

using user::Window;

// Copies the pixels of `to` (framebuffer coordinates) from (x - dx, y - dy).
static void move_pixels(gdi::Framebuffer& fb, const win::Region& to, int dx, int dy) {
    RECT box = to.bounds();
    OffsetRect(&box, -dx, -dy);
    RECT whole = fb.bounds();
    IntersectRect(&box, &box, &whole);
    int bw = box.right - box.left;
    if (bw <= 0 || box.bottom <= box.top)
        return;
    // The source is read whole before anything is written: the areas overlap.
    std::vector<std::uint32_t> copy(static_cast<std::size_t>(bw) * static_cast<std::size_t>(box.bottom - box.top));
    for (int y = box.top; y < box.bottom; ++y)
        std::copy_n(fb.row(y) + box.left, bw, copy.data() + static_cast<std::size_t>(y - box.top) * static_cast<std::size_t>(bw));
    for (const RECT& r : to.rects())
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) {
                int sx = x - dx - box.left, sy = y - dy - box.top;
                if (sx >= 0 && sy >= 0 && sx < bw && sy < box.bottom - box.top)
                    fb.row(y)[x] = copy[static_cast<std::size_t>(sy) * static_cast<std::size_t>(bw) + static_cast<std::size_t>(sx)];
            }
}

void ScrollWindow(HWND hwnd, int dx, int dy, LPCRECT rect, LPCRECT clip) {
    user::WindowManager& wm = user::WindowManager::get();
    Window* w = wm.find_live(hwnd);
    if (!w)
        return;
    RECT client { 0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top };
    RECT area = client;
    if (rect)
        IntersectRect(&area, rect, &client);
    if (clip)
        IntersectRect(&area, &area, clip);
    POINT at = user::surface_offset(*w, true);
    win::Region shown_area = user::visible_region(*w, true);
    shown_area.offset(-at.x, -at.y);
    // Pixels that were shown and valid, moved, and still inside the area.
    win::Region valid = shown_area;
    valid.subtract(w->update);
    valid.offset(dx, dy);
    valid.intersect(area);
    valid.intersect(shown_area);
    if (!rect) {
        // The children move with the contents and draw themselves anew there.
        for (HWND c : w->children)
            if (Window* cw = wm.find_live(c)) {
                OffsetRect(&cw->rect, dx, dy);
                OffsetRect(&cw->client, dx, dy);
                user::invalidate(*cw, win::Region(RECT { 0, 0, cw->client.right - cw->client.left, cw->client.bottom - cw->client.top }), true, true);
                cw->frame_dirty = true;
            }
    }
    user::caret_suspend(hwnd);
    Window* top = user::top_level_of(*w);
    if (gdi::Framebuffer* fb = top ? user::surface_of(top->hwnd) : nullptr) {
        win::Region target = valid;
        target.offset(at.x, at.y);
        move_pixels(*fb, target, dx, dy);
        user::add_damage(top->hwnd, target);
    }
    // The update region inside the area moves with the contents.
    win::Region moved = w->update;
    moved.intersect(area);
    w->update.subtract(area);
    moved.offset(dx, dy);
    moved.intersect(area);
    w->update.unite(moved);
    win::Region exposed(area);
    exposed.subtract(valid);
    user::invalidate(*w, std::move(exposed), true, false);
    user::caret_restore(hwnd);
}
