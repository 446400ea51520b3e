// Clipped fills and pixels over a DC's framebuffer, with pixman for the
// plain fills and the raster-operation rows for everything else.
#include "gdi/paint.h"

#include "gdi/page_sink.h"
#include "gdi/raster_ops.h"

namespace gdi {

// Fills narrow down from span to rectangle to region, and fill_region cuts the area to the DC's
// clip before choosing between printer page and framebuffer. Codes whose result ignores the old
// pixels take a fast path; the rest run row by row. A single pixel on a framebuffer skips the
// region work and does its own bounds and clip tests.
bool is_plain_fill(BYTE rop) { return rop == 0x00 || rop == 0xFF || rop == 0xF0; }

static std::uint32_t plain_color(BYTE rop, std::uint32_t pat) {
    return rop == 0x00 ? 0x000000u : rop == 0xFF ? 0xFFFFFFu : pat;
}

// Does no clipping, so the rectangle must already be cut to the clip; the DC's origin is added
// here.
static void fill_target(DeviceContext& dc, const RECT& r, std::uint32_t pat, BYTE rop) {
    Framebuffer& fb = *dc.target;
    int x = r.left + dc.origin.x, y = r.top + dc.origin.y;
    int wd = r.right - r.left, ht = r.bottom - r.top;
    if (wd <= 0 || ht <= 0)
        return;
    if (is_plain_fill(rop)) {
        // The stride is given in 32-bit units, so passing the width relies on rows lying without
        // gaps.
        pixman_fill(reinterpret_cast<uint32_t*>(fb.data()), fb.width(), 32, x, y, wd, ht, plain_color(rop, pat));
        return;
    }
    RopRow fn = rop_row(rop);
    for (int row = y; row < y + ht; ++row)
        fn(fb.row(row) + x, nullptr, pat, wd);
}

void fill_region(DeviceContext& dc, const win::Region& area, std::uint32_t pat, BYTE rop) {
    // A copy, because intersect changes the region in place.
    win::Region clipped = area;
    clipped.intersect(dc.effective_clip());
    if (clipped.empty())
        return;
    if (dc.sink) {
        // A page has no pixels to read back, so other codes draw nothing there.
        if (is_plain_fill(rop))
            dc.sink->fill(clipped, plain_color(rop, pat));
        return;
    }
    if (!dc.target)
        return;
    for (const RECT& r : clipped.rects())
        fill_target(dc, r, pat, rop);
}

void fill_rect(DeviceContext& dc, const RECT& r, std::uint32_t pat, BYTE rop) {
    if (r.right <= r.left || r.bottom <= r.top)
        return;
    fill_region(dc, win::Region(r), pat, rop);
}

void fill_span(DeviceContext& dc, int y, int x0, int x1, std::uint32_t pat, BYTE rop) {
    fill_rect(dc, RECT { x0, y, x1, y + 1 }, pat, rop);
}

void plot(DeviceContext& dc, int x, int y, std::uint32_t color, BYTE rop) {
    if (!dc.target) {
        if (dc.sink)
            fill_rect(dc, RECT { x, y, x + 1, y + 1 }, color, rop);
        return;
    }
    int tx = x + dc.origin.x, ty = y + dc.origin.y;
    if (tx < 0 || ty < 0 || tx >= dc.target->width() || ty >= dc.target->height())
        return;
    // The clip regions are in the DC's units, so they are asked about x, y and not the shifted tx,
    // ty.
    if ((dc.visible && !dc.visible->contains(POINT { x, y })) || (dc.state.clip && !dc.state.clip->contains(POINT { x, y })))
        return;
    std::uint32_t& px = dc.target->row(ty)[tx];
    px = apply_rop(rop, color, 0, px);
}

bool brush_color(const DeviceContext& dc, const Brush& b, std::uint32_t& color) {
    // On false `color` is left as it was.
    if (b.log.lbStyle == BS_NULL)
        return false;
    color = device_color(dc, b.log.lbColor);
    return true;
}

} // namespace gdi
