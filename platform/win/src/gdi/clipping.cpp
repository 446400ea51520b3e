// The program's clip region of a DC: IntersectClipRect, ExcludeClipRect,
// SelectClipRgn, GetClipBox and the visibility tests.
#include "gdi/clipping.h"

#include "gdi/mapping.h"
#include "gdi/metafile_recorder.h"

using gdi::DeviceContext;

namespace gdi {

// Keeps the program's own clip region in the DC's state, where an unset region means no limit by
// the program. The changing calls edit or replace that region and then return the type of the
// effective clip, not of the region just edited. The queries convert between logical and device
// units and test against the same effective clip.
int region_type(const win::Region& r) {
    if (r.empty())
        return NULLREGION;
    return r.rects().size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

} // namespace gdi

// Everything a 16-bit device coordinate can reach.
static const RECT WHOLE_PLANE { -32768, -32768, 32767, 32767 };

static int clip_rect(HDC hdc, int left, int top, int right, int bottom, bool exclude) {
    DeviceContext* dc = gdi::find_dc(hdc);
    if (!dc)
        return ERROR;
    WORD function = exclude ? gdi::META_EXCLUDECLIPRECT : gdi::META_INTERSECTCLIPRECT;
    // A recorded call leaves the DC's own clip alone, so there is no real region type to return.
    if (gdi::record(*dc, function, { gdi::w(bottom), gdi::w(right), gdi::w(top), gdi::w(left) }))
        return SIMPLEREGION;
    RECT d = gdi::rect_to_device(dc->state, RECT { left, top, right, bottom });
    // Intersecting or subtracting needs a region to start from. Excluding a rectangle from an
    // unset clip thus leaves the whole plane with a hole.
    if (!dc->state.clip)
        dc->state.clip = win::Region(WHOLE_PLANE);
    if (exclude)
        dc->state.clip->subtract(d);
    else
        dc->state.clip->intersect(d);
    return gdi::region_type(dc->effective_clip());
}

int IntersectClipRect(HDC hdc, int left, int top, int right, int bottom) {
    return clip_rect(hdc, left, top, right, bottom, false);
}

int ExcludeClipRect(HDC hdc, int left, int top, int right, int bottom) {
    return clip_rect(hdc, left, top, right, bottom, true);
}

int SelectClipRgn(HDC hdc, HRGN region) {
    DeviceContext* dc = gdi::find_dc(hdc);
    if (!dc || dc->recorder)
        return ERROR;
    if (!region) {
        // A null handle removes the program's limit altogether, unlike an empty region, which
        // would hide everything.
        dc->state.clip.reset();
    } else {
        gdi::RegionObject* r = gdi::find<gdi::RegionObject>(region, gdi::Kind::region);
        // A wrong handle leaves the previous clip in force.
        if (!r)
            return ERROR;
        dc->state.clip = r->region; // a copy: the region stays the caller's
    }
    return gdi::region_type(dc->effective_clip());
}

int GetClipBox(HDC hdc, LPRECT rect) {
    DeviceContext* dc = gdi::find_dc(hdc);
    if (!dc || !rect)
        return ERROR;
    win::Region clip = dc->effective_clip();
    RECT b = clip.bounds();
    // The corners are sorted after conversion, since the mapping can flip an axis: device rows 0
    // to 100 may become 0 to -100, and the box then runs from -100 to 0.
    POINT a = gdi::to_logical(dc->state, POINT { b.left, b.top });
    POINT c = gdi::to_logical(dc->state, POINT { b.right, b.bottom });
    *rect = RECT { std::min(a.x, c.x), std::min(a.y, c.y), std::max(a.x, c.x), std::max(a.y, c.y) };
    return gdi::region_type(clip);
}

BOOL PtVisible(HDC hdc, int x, int y) {
    DeviceContext* dc = gdi::find_dc(hdc);
    return dc && dc->effective_clip().contains(gdi::to_device(dc->state, POINT { x, y })) ? TRUE : FALSE;
}

BOOL RectVisible(HDC hdc, LPCRECT rect) {
    DeviceContext* dc = gdi::find_dc(hdc);
    // One shared pixel is enough; the rectangle need not lie wholly inside the clip.
    return dc && rect && dc->effective_clip().intersects(gdi::rect_to_device(dc->state, *rect)) ? TRUE : FALSE;
}
