// A set of pixels as a union of rectangles, over pixman's regions: update
// regions of windows and, in the drawing layer, clipping regions share it.
#pragma once

#include "win/types.h"

#include <pixman.h>

#include <vector>

namespace win {

class Region {
public:
    Region();
    explicit Region(const RECT& r);
    Region(const Region& other);
    Region(Region&& other) noexcept;
    Region& operator=(const Region& other);
    Region& operator=(Region&& other) noexcept;
    ~Region();

    bool empty() const;
    // The smallest rectangle holding every pixel; all zeros when empty.
    RECT bounds() const;
    bool contains(POINT p) const;
    bool intersects(const RECT& r) const;
    // The rectangles, top to bottom then left to right, none overlapping.
    std::vector<RECT> rects() const;

    void clear();
    void unite(const Region& other);
    void unite(const RECT& r);
    void intersect(const Region& other);
    void intersect(const RECT& r);
    void subtract(const Region& other);
    void subtract(const RECT& r);
    // Pixels in exactly one of the two.
    void exclusive_or(const Region& other);
    void offset(int dx, int dy);

    bool operator==(const Region& other) const;

    const pixman_region32_t* native() const { return &m_region; }

private:
    pixman_region32_t m_region;
};

} // namespace win
