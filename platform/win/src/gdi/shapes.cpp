// Rectangles and region fills: Rectangle with the pen and brush, FillRect,
// FrameRect, InvertRect, DrawFocusRect, FillRgn and InvertRgn.
#include "gdi/lines.h"
#include "gdi/mapping.h"
#include "gdi/metafile_recorder.h"
#include "gdi/paint.h"
#include "gdi/raster_ops.h"

using gdi::DeviceContext;

namespace {

// Fills and inverts rectangles, frames and regions. A call resolves its handles, then either hands
// the operation to the DC's metafile recorder or converts logical coordinates to device pixels and
// paints them with one of the two raster codes below. PAT_COPY writes the given colour; DST_INVERT
// flips what is already there, so its callers pass 0 as the colour. Calls with no metafile form
// here give up when a recorder is present.
constexpr BYTE PAT_COPY = 0xF0;
constexpr BYTE DST_INVERT = 0x55;

// A metafile holds brush fills as a brush selection and a pattern blit.
void record_brush_blit(DeviceContext& dc, HBRUSH brush, const RECT& r, DWORD rop) {
    // The brush is selected in the record, used by the blit, and then the DC's own brush is
    // selected again, so that later records play back with the brush that dc.state holds.
    int slot = dc.recorder->slot_for(brush);
    if (slot >= 0)
        dc.recorder->add(gdi::META_SELECTOBJECT, { static_cast<WORD>(slot) });
    // Parameters run in reverse of the PatBlt argument order: raster code low word first, then
    // height, width, top and left.
    dc.recorder->add(gdi::META_PATBLT, { gdi::lo(rop), gdi::hi(rop), gdi::w(r.bottom - r.top), gdi::w(r.right - r.left),
                                          gdi::w(r.top), gdi::w(r.left) });
    int old = dc.recorder->slot_for(dc.state.brush);
    if (slot >= 0 && old >= 0)
        dc.recorder->add(gdi::META_SELECTOBJECT, { static_cast<WORD>(old) });
}

void brush_fill(DeviceContext& dc, const RECT& device, HBRUSH brush) {
    gdi::Brush* b = gdi::find<gdi::Brush>(brush, gdi::Kind::brush);
    std::uint32_t color = 0;
    // When brush_color returns false there is no colour to paint and the area stays as it is.
    if (b && gdi::brush_color(dc, *b, color))
        gdi::fill_rect(dc, device, color, PAT_COPY);
}

} // namespace

BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom) {
    DeviceContext* dc = gdi::find_dc(hdc);
    if (!dc)
        return FALSE;
    // The record takes the corners in reverse argument order and in logical units, before any
    // mapping to the device.
    if (gdi::record(*dc, gdi::META_RECTANGLE, { gdi::w(bottom), gdi::w(right), gdi::w(top), gdi::w(left) }))
        return TRUE;
    RECT d = gdi::rect_to_device(dc->state, RECT { left, top, right, bottom });
    // An empty rectangle draws nothing but still counts as success.
    if (d.right - d.left < 1 || d.bottom - d.top < 1)
        return TRUE;
    bool has_pen = gdi::selected_pen(*dc)->log.lopnStyle != PS_NULL;
    std::uint32_t color = 0;
    if (gdi::brush_color(*dc, *gdi::selected_brush(*dc), color)) {
        // Right and bottom lie outside the figure. For a device rectangle { 0, 0, 10, 10 } the pen
        // runs along columns and rows 0 and 9, and the brush fills { 1, 1, 9, 9 }. Without a pen
        // the fill is { 0, 0, 9, 9 }, one pixel short at the right and bottom.
        RECT inner = has_pen ? RECT { d.left + 1, d.top + 1, d.right - 1, d.bottom - 1 }
                             : RECT { d.left, d.top, d.right - 1, d.bottom - 1 };
        gdi::fill_rect(*dc, inner, color, PAT_COPY);
    }
    if (has_pen) {
        // With one pixel of width or height, opposite sides of the frame would fall on the same
        // pixels, and a mixing rop2 would be applied to them twice. A single fill applies it once.
        if (d.right - d.left == 1 || d.bottom - d.top == 1) {
            // Too thin for a frame: the pen covers it.
            gdi::fill_rect(*dc, d, gdi::device_color(*dc, gdi::selected_pen(*dc)->log.lopnColor),
                           gdi::rop2_index(dc->state.rop2));
            return TRUE;
        }
        // The fifth point repeats the first, which closes the frame in four lines.
        const POINT corners[5] = { { d.left, d.top }, { d.right - 1, d.top }, { d.right - 1, d.bottom - 1 },
                                   { d.left, d.bottom - 1 }, { d.left, d.top } };
        for (int i = 1; i < 5; ++i)
            gdi::pen_line(*dc, corners[i - 1], corners[i]);
    }
    return TRUE;
}

// Returns 1 once the handles and rectangle are accepted, even if the brush has no colour to paint.
int FillRect(HDC hdc, LPCRECT rect, HBRUSH brush) {
    DeviceContext* dc = gdi::find_dc(hdc);
    if (!dc || !rect || !gdi::find<gdi::Brush>(brush, gdi::Kind::brush))
        return 0;
    if (dc->recorder) {
        record_brush_blit(*dc, brush, *rect, PATCOPY);
        return 1;
    }
    brush_fill(*dc, gdi::rect_to_device(dc->state, *rect), brush);
    return 1;
}

int FrameRect(HDC hdc, LPCRECT rect, HBRUSH brush) {
    DeviceContext* dc = gdi::find_dc(hdc);
    if (!dc || !rect || !gdi::find<gdi::Brush>(brush, gdi::Kind::brush))
        return 0;
    RECT d = gdi::rect_to_device(dc->state, *rect);
    if (d.right <= d.left || d.bottom <= d.top)
        return 1;
    // Four strips, each one device pixel thick: { 0, 0, 10, 5 } gives rows 0 and 4 and columns 0
    // and 9. The corners belong to two strips, which does no harm because the fill is a plain
    // copy; an inverting fill would cancel itself there.
    const RECT sides[4] = { { d.left, d.top, d.right, d.top + 1 },
                            { d.left, d.bottom - 1, d.right, d.bottom },
                            { d.left, d.top, d.left + 1, d.bottom },
                            { d.right - 1, d.top, d.right, d.bottom } };
    for (const RECT& s : sides) {
        if (dc->recorder)
            record_brush_blit(*dc, brush, s, PATCOPY);
        else
            brush_fill(*dc, s, brush);
    }
    return 1;
}

void InvertRect(HDC hdc, LPCRECT rect) {
    DeviceContext* dc = gdi::find_dc(hdc);
    if (!dc || !rect)
        return;
    if (dc->recorder) {
        // The raster operation uses no brush, so no selection has to be recorded around it.
        PatBlt(hdc, rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, DSTINVERT);
        return;
    }
    gdi::fill_rect(*dc, gdi::rect_to_device(dc->state, *rect), 0, DST_INVERT);
}

void DrawFocusRect(HDC hdc, LPCRECT rect) {
    DeviceContext* dc = gdi::find_dc(hdc);
    if (!dc || !rect || dc->recorder)
        return;
    // Every other pixel of the frame inverted, so a second call undoes it.
    RECT d = gdi::rect_to_device(dc->state, *rect);
    if (d.right <= d.left || d.bottom <= d.top)
        return;
    // Only the part of the frame inside the clip is walked.
    RECT box = dc->effective_clip().bounds();
    // Parity is taken from absolute device coordinates, so cutting the walk to the clip does not
    // shift the dots. For { 0, 0, 5, 4 } the top row inverts x = 0, 2, 4 and the bottom row, y =
    // 3, inverts x = 1, 3.
    for (int x = std::max(d.left, box.left); x < std::min(d.right, box.right); ++x) {
        if ((x + d.top) % 2 == 0)
            gdi::plot(*dc, x, d.top, 0, DST_INVERT);
        // In a frame one row high the bottom is the top, and inverting it again would erase the
        // dots.
        if (d.bottom - 1 > d.top && (x + d.bottom - 1) % 2 == 0)
            gdi::plot(*dc, x, d.bottom - 1, 0, DST_INVERT);
    }
    // The corners were handled by the horizontal edges, so the sides start one row in and stop one
    // row early.
    for (int y = std::max(d.top + 1, box.top); y < std::min(d.bottom - 1, box.bottom); ++y) {
        if ((d.left + y) % 2 == 0)
            gdi::plot(*dc, d.left, y, 0, DST_INVERT);
        if (d.right - 1 > d.left && (d.right - 1 + y) % 2 == 0)
            gdi::plot(*dc, d.right - 1, y, 0, DST_INVERT);
    }
}

static gdi::RegionObject* region_of(HRGN h) { return gdi::find<gdi::RegionObject>(h, gdi::Kind::region); }

// Each rectangle of the region is mapped to device pixels on its own. A brush without a colour
// still returns TRUE.
BOOL FillRgn(HDC hdc, HRGN region, HBRUSH brush) {
    DeviceContext* dc = gdi::find_dc(hdc);
    gdi::RegionObject* rgn = region_of(region);
    gdi::Brush* b = gdi::find<gdi::Brush>(brush, gdi::Kind::brush);
    if (!dc || !rgn || !b || dc->recorder)
        return FALSE;
    std::uint32_t color = 0;
    if (gdi::brush_color(*dc, *b, color))
        for (const RECT& r : rgn->region.rects())
            gdi::fill_rect(*dc, gdi::rect_to_device(dc->state, r), color, PAT_COPY);
    return TRUE;
}

BOOL InvertRgn(HDC hdc, HRGN region) {
    DeviceContext* dc = gdi::find_dc(hdc);
    gdi::RegionObject* rgn = region_of(region);
    if (!dc || !rgn || dc->recorder)
        return FALSE;
    // Depends on the region's rectangles not overlapping, as a pixel covered twice would return to
    // its first value.
    for (const RECT& r : rgn->region.rects())
        gdi::fill_rect(*dc, gdi::rect_to_device(dc->state, r), 0, DST_INVERT);
    return TRUE;
}
