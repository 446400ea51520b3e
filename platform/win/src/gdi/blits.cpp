// Pixel reads and writes and the block transfers: PatBlt and BitBlt by any
// raster operation, with the monochrome and colour conversions Windows makes
// between a source and a destination of different formats.
#include "gdi/blits.h"

#include "gdi/mapping.h"
#include "gdi/metafile_recorder.h"
#include "gdi/page_sink.h"
#include "gdi/paint.h"
#include "gdi/raster_ops.h"

#include <vector>

namespace gdi {

// Reads, sets and transfers pixels between device contexts. The entry points find the DCs, let a
// recording metafile take the call, and convert logical coordinates to device units. blit then
// cuts the destination down to what clipping and the source allow, and sends that area on as a
// pattern fill, as images for a page sink, as a direct copy, or row by row through the raster
// operation. Surface rows are addressed by adding the DC's origin to device coordinates.
static COLORREF to_colorref(std::uint32_t px) {
    return RGB(static_cast<BYTE>(px >> 16), static_cast<BYTE>(px >> 8), static_cast<BYTE>(px));
}

void convert_row(const DeviceContext& src, const DeviceContext& dst, const std::uint32_t* in, std::uint32_t* out, int count) {
    if (src.monochrome == dst.monochrome) {
        std::copy(in, in + count, out);
    } else if (src.monochrome) {
        // Monochrome to colour: white bits take the destination's background
        // colour, black bits its text colour.
        std::uint32_t fg = device_color(dst, dst.state.text_color), bg = device_color(dst, dst.state.bk_color);
        for (int i = 0; i < count; ++i)
            out[i] = in[i] ? bg : fg;
    } else {
        // Colour to monochrome: the source's background colour becomes white,
        // every other colour black.
        std::uint32_t bg = device_color(src, src.state.bk_color);
        // The match is exact: a colour one step away from the background turns black.
        for (int i = 0; i < count; ++i)
            out[i] = in[i] == bg ? 0xFFFFFFu : 0u;
    }
}

// Clipping everything away counts as success; only a missing source surface gives false.
bool blit(DeviceContext& dst, const RECT& dest, DeviceContext* src, POINT src_at, BYTE rop) {
    std::uint32_t pat = 0;
    // The pattern is settled first, so a null brush ends the call even when the operation also
    // reads a source.
    if (rop_uses_pattern(rop) && !brush_color(dst, *selected_brush(dst), pat))
        return true; // a null brush paints nothing
    win::Region area(dest);
    area.intersect(dst.effective_clip());
    const bool uses_src = rop_uses_source(rop);
    POINT shift { 0, 0 };
    if (uses_src) {
        if (!src || !src->target)
            return false;
        // Source device (sx, sy) maps to destination (sx + shift.x, ...).
        shift = POINT { dest.left - src_at.x, dest.top - src_at.y };
        RECT sb = src->target->bounds();
        // The source surface's bounds, moved into the destination's units. Intersecting with them
        // keeps the row reads below inside the source surface; destination pixels with no source
        // pixel behind them stay as they are.
        win::Region src_area(RECT { sb.left - src->origin.x + shift.x, sb.top - src->origin.y + shift.y,
                                    sb.right - src->origin.x + shift.x, sb.bottom - src->origin.y + shift.y });
        if (src->visible) {
            // Works on a copy, since the offset must not move the source DC's own region.
            win::Region v = *src->visible;
            v.offset(shift.x, shift.y);
            src_area.intersect(v);
        }
        area.intersect(src_area);
    }
    if (area.empty())
        return true;
    if (!uses_src) {
        fill_region(dst, area, pat, rop);
        return true;
    }
    if (dst.sink) {
        if (rop != 0xCC)
            return true;
        // Each rectangle becomes an image of its own, already converted to the destination's
        // format and clipped, so the sink gets a clip region equal to the rectangle.
        for (const RECT& r : area.rects()) {
            Framebuffer part(r.right - r.left, r.bottom - r.top);
            for (int y = r.top; y < r.bottom; ++y)
                convert_row(*src, dst, src->target->row(y - shift.y + src->origin.y) + (r.left - shift.x + src->origin.x),
                            part.row(y - r.top), r.right - r.left);
            dst.sink->image(r, part, POINT { 0, 0 }, win::Region(r));
        }
        return true;
    }
    if (!dst.target)
        return true;
    const bool same_format = src->monochrome == dst.monochrome;
    const bool overlapping = src->target == dst.target;
    std::vector<std::uint32_t> line;
    RopRow fn = rop_row(rop);
    for (const RECT& r : area.rects()) {
        int wd = r.right - r.left;
        int sx = r.left - shift.x + src->origin.x, dx = r.left + dst.origin.x;
        // A direct copy needs no conversion and no other raster operation. It is also kept to
        // separate surfaces, because within one surface the order of the rows matters.
        if (rop == 0xCC && same_format && !overlapping) {
            pixman_image_composite32(PIXMAN_OP_SRC, src->target->image(), nullptr, dst.target->image(), sx,
                                     r.top - shift.y + src->origin.y, 0, 0, dx, r.top + dst.origin.y, wd, r.bottom - r.top);
            continue;
        }
        // A whole source row is converted into this buffer before the destination is written, so a
        // sideways shift within one row can't overwrite pixels still to be read.
        line.resize(static_cast<std::size_t>(wd));
        // Rows run away from the overlap so a shifted copy reads unchanged rows.
        bool upward = overlapping && shift.y > 0;
        for (int i = 0; i < r.bottom - r.top; ++i) {
            int y = upward ? r.bottom - 1 - i : r.top + i;
            convert_row(*src, dst, src->target->row(y - shift.y + src->origin.y) + sx, line.data(), wd);
            fn(dst.target->row(y + dst.origin.y) + dx, line.data(), pat, wd);
        }
    }
    return true;
}

} // namespace gdi

using gdi::DeviceContext;

COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color) {
    DeviceContext* dc = gdi::find_dc(hdc);
    if (!dc)
        return CLR_INVALID;
    // The parameters go into the record in reverse order, the last one, x, at the end. A recorded
    // call draws nothing.
    if (gdi::record(*dc, gdi::META_SETPIXEL, { gdi::lo(color), gdi::hi(color), gdi::w(y), gdi::w(x) }))
        return color;
    POINT d = gdi::to_device(dc->state, POINT { x, y });
    if (!dc->effective_clip().contains(d))
        return CLR_INVALID;
    std::uint32_t px = gdi::device_color(*dc, color);
    gdi::plot(*dc, d.x, d.y, px, 0xF0);
    // Returns the colour as the device stores it, which can differ from the one asked for.
    return gdi::to_colorref(px);
}

COLORREF GetPixel(HDC hdc, int x, int y) {
    DeviceContext* dc = gdi::find_dc(hdc);
    if (!dc || !dc->target)
        return CLR_INVALID;
    POINT d = gdi::to_device(dc->state, POINT { x, y });
    // The clip test comes before the row is indexed, so a point outside gives CLR_INVALID and
    // reads no memory.
    if (!dc->effective_clip().contains(d))
        return CLR_INVALID;
    return gdi::to_colorref(dc->target->row(d.y + dc->origin.y)[d.x + dc->origin.x]);
}

BOOL PatBlt(HDC hdc, int x, int y, int width, int height, DWORD rop) {
    DeviceContext* dc = gdi::find_dc(hdc);
    BYTE index = gdi::rop_index(rop);
    // There is no source DC here, so operations that read one are refused.
    if (!dc || gdi::rop_uses_source(index))
        return FALSE;
    if (gdi::record(*dc, gdi::META_PATBLT, { gdi::lo(rop), gdi::hi(rop), gdi::w(height), gdi::w(width), gdi::w(y), gdi::w(x) }))
        return TRUE;
    RECT d = gdi::rect_to_device(dc->state, RECT { x, y, x + width, y + height });
    return gdi::blit(*dc, d, nullptr, POINT { 0, 0 }, index) ? TRUE : FALSE;
}

BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC src, int src_x, int src_y, DWORD rop) {
    DeviceContext* dc = gdi::find_dc(dest);
    BYTE index = gdi::rop_index(rop);
    if (!dc)
        return FALSE;
    // The source handle is looked up only when the operation reads a source; otherwise it may be
    // anything, 0 included.
    DeviceContext* s = gdi::rop_uses_source(index) ? gdi::find_dc(src) : nullptr;
    if (gdi::rop_uses_source(index) && !s)
        return FALSE;
    if (dc->recorder)
        return gdi::record_bitblt(*dc, x, y, width, height, s, src_x, src_y, rop) ? TRUE : FALSE;
    RECT d = gdi::rect_to_device(dc->state, RECT { x, y, x + width, y + height });
    POINT at { 0, 0 };
    if (s) {
        POINT sp = gdi::to_device(s->state, POINT { src_x, src_y });
        POINT sq = gdi::to_device(s->state, POINT { src_x + width, src_y + height });
        // A mapping can flip an axis, so the top left device corner is the minimum of both
        // corners: (10, 50) and (30, 20) give (10, 20). Only this corner is passed on. The size
        // comes from the destination, so nothing is stretched.
        at = POINT { std::min(sp.x, sq.x), std::min(sp.y, sq.y) };
    }
    return gdi::blit(*dc, d, s, at, index) ? TRUE : FALSE;
}
