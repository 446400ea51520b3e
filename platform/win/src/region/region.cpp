// Region operations through pixman. An empty or inverted RECT is an empty
// region, as Windows treats it.
#include "region/region.h"

#include <utility>

namespace win {

// Expects uninitialised storage, so it is for constructors only. The emptiness test has to come
// first: a negative width would turn into a huge unsigned one.
static void init_rect(pixman_region32_t* r, const RECT& rc) {
    if (rc.right <= rc.left || rc.bottom <= rc.top)
        pixman_region32_init(r);
    else
        pixman_region32_init_rect(r, rc.left, rc.top, static_cast<unsigned>(rc.right - rc.left),
                                  static_cast<unsigned>(rc.bottom - rc.top));
}

Region::Region() { pixman_region32_init(&m_region); }

Region::Region(const RECT& r) { init_rect(&m_region, r); }

Region::Region(const Region& other) {
    pixman_region32_init(&m_region);
    pixman_region32_copy(&m_region, &other.m_region);
}

// Delegates to the default constructor because pixman needs an initialised destination to copy
// into. The contents are copied, not taken over, so the source keeps its region.
Region::Region(Region&& other) noexcept : Region() { pixman_region32_copy(&m_region, &other.m_region); }

Region& Region::operator=(const Region& other) {
    if (this != &other)
        pixman_region32_copy(&m_region, &other.m_region);
    return *this;
}

// Goes through the copy assignment, which also covers assigning an object to itself and leaves the
// source unchanged.
Region& Region::operator=(Region&& other) noexcept { return *this = std::as_const(other); }

Region::~Region() { pixman_region32_fini(&m_region); }

bool Region::empty() const { return !pixman_region32_not_empty(&m_region); }

RECT Region::bounds() const {
    // An empty region answers an all-zero RECT, wherever it lay before it became empty.
    if (empty())
        return RECT {};
    const pixman_box32_t* b = pixman_region32_extents(&m_region);
    return RECT { b->x1, b->y1, b->x2, b->y2 };
}

bool Region::contains(POINT p) const { return pixman_region32_contains_point(&m_region, p.x, p.y, nullptr); }

bool Region::intersects(const RECT& r) const {
    if (r.right <= r.left || r.bottom <= r.top)
        return false;
    pixman_box32_t box { r.left, r.top, r.right, r.bottom };
    // Partial overlap counts as well as full containment; only a rectangle wholly outside answers
    // false.
    return pixman_region32_contains_rectangle(&m_region, &box) != PIXMAN_REGION_OUT;
}

std::vector<RECT> Region::rects() const {
    int n = 0;
    // The boxes belong to the region, so they are copied into the result, which stays valid after
    // the region changes.
    const pixman_box32_t* boxes = pixman_region32_rectangles(&m_region, &n);
    std::vector<RECT> out;
    out.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        out.push_back(RECT { boxes[i].x1, boxes[i].y1, boxes[i].x2, boxes[i].y2 });
    return out;
}

void Region::clear() {
    pixman_region32_fini(&m_region);
    // The region has to be initialised again after fini, since later operations and the destructor
    // still use it.
    pixman_region32_init(&m_region);
}

void Region::unite(const Region& other) { pixman_region32_union(&m_region, &m_region, &other.m_region); }
void Region::unite(const RECT& r) { unite(Region(r)); }
void Region::intersect(const Region& other) { pixman_region32_intersect(&m_region, &m_region, &other.m_region); }
// An empty or inverted RECT becomes an empty Region and so clears this one, whereas uniting or
// subtracting it changes nothing.
void Region::intersect(const RECT& r) { intersect(Region(r)); }
void Region::subtract(const Region& other) { pixman_region32_subtract(&m_region, &m_region, &other.m_region); }
void Region::subtract(const RECT& r) { subtract(Region(r)); }

// The overlap has to be taken before unite, because afterwards it would be all of other. Spans 0
// to 10 and 5 to 15 overlap in 5 to 10; their union 0 to 15 less that leaves 0 to 5 and 10 to 15.
void Region::exclusive_or(const Region& other) {
    Region both(*this);
    both.intersect(other);
    unite(other);
    subtract(both);
}

void Region::offset(int dx, int dy) { pixman_region32_translate(&m_region, dx, dy); }

bool Region::operator==(const Region& other) const {
    return pixman_region32_equal(&m_region, &other.m_region);
}

} // namespace win
