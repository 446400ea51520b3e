// Region objects over win::Region: creation, combination, offsets and the
// tests the window layer and the programs make.
#include "gdi/clipping.h"
#include "gdi/objects.h"

// Creates, changes and tests win::Region values held in the object table. A handle is resolved
// through region_of and checked for null before the region is touched, so a bad handle ends in
// ERROR, FALSE or no action. Calls that alter or measure a region report the region_type of the
// result, and rectangles built from loose coordinates pass through ordered first.
static gdi::RegionObject* region_of(HRGN h) { return gdi::find<gdi::RegionObject>(h, gdi::Kind::region); }

// Accepts corners in either order: (10, 20, 5, 8) becomes { 5, 8, 10, 20 }.
static RECT ordered(int left, int top, int right, int bottom) {
    return RECT { std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom) };
}

HRGN CreateRectRgn(int left, int top, int right, int bottom) {
    auto r = std::make_unique<gdi::RegionObject>();
    r->region = win::Region(ordered(left, top, right, bottom));
    return gdi::add_object(std::move(r));
}

HRGN CreateRectRgnIndirect(LPCRECT rect) { return rect ? CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom) : 0; }

void SetRectRgn(HRGN region, int left, int top, int right, int bottom) {
    if (gdi::RegionObject* r = region_of(region))
        r->region = win::Region(ordered(left, top, right, bottom));
}

int CombineRgn(HRGN dest, HRGN a, HRGN b, int mode) {
    gdi::RegionObject* d = region_of(dest);
    gdi::RegionObject* ra = region_of(a);
    // RGN_COPY ignores b, so ra stands in for it and the null test below cannot fail on an unused
    // handle.
    gdi::RegionObject* rb = mode == RGN_COPY ? ra : region_of(b);
    if (!d || !ra || !rb)
        return ERROR;
    // Working on a copy lets dest be the same region as a or b, and leaves dest unchanged when the
    // mode is unknown.
    win::Region out = ra->region;
    switch (mode) {
    case RGN_AND: out.intersect(rb->region); break;
    case RGN_OR: out.unite(rb->region); break;
    case RGN_XOR: out.exclusive_or(rb->region); break;
    case RGN_DIFF: out.subtract(rb->region); break;
    case RGN_COPY: break;
    default: return ERROR;
    }
    d->region = std::move(out);
    return gdi::region_type(d->region);
}

int OffsetRgn(HRGN region, int dx, int dy) {
    gdi::RegionObject* r = region_of(region);
    if (!r)
        return ERROR;
    r->region.offset(dx, dy);
    return gdi::region_type(r->region);
}

int GetRgnBox(HRGN region, LPRECT rect) {
    gdi::RegionObject* r = region_of(region);
    if (!r || !rect)
        return ERROR;
    *rect = r->region.bounds();
    return gdi::region_type(r->region);
}

BOOL PtInRegion(HRGN region, int x, int y) {
    gdi::RegionObject* r = region_of(region);
    return r && r->region.contains(POINT { x, y }) ? TRUE : FALSE;
}

BOOL RectInRegion(HRGN region, LPCRECT rect) {
    gdi::RegionObject* r = region_of(region);
    return r && rect && r->region.intersects(ordered(rect->left, rect->top, rect->right, rect->bottom)) ? TRUE : FALSE;
}

// Compares the areas, not the handles; an unresolved handle on either side gives FALSE.
BOOL EqualRgn(HRGN a, HRGN b) {
    gdi::RegionObject* ra = region_of(a);
    gdi::RegionObject* rb = region_of(b);
    return ra && rb && ra->region == rb->region ? TRUE : FALSE;
}
