// The region type: set operations give the pixels Windows would, and empty or
// inverted rectangles stay empty.
#include "region/region.h"

#include <gtest/gtest.h>

using win::Region;

static bool same(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST(Region, EmptyAndInvertedRectanglesAreEmpty) {
    // In turn: no size at all, no width, left and right swapped, top and bottom swapped. Swapped
    // edges are not put in order.
    for (RECT r : { RECT { 0, 0, 0, 0 }, RECT { 5, 5, 5, 9 }, RECT { 10, 10, 2, 20 }, RECT { 0, 8, 8, 2 } }) {
        Region g(r);
        EXPECT_TRUE(g.empty());
        // The bounds are all zero, not the rectangle that was passed in.
        EXPECT_TRUE(same(g.bounds(), RECT {}));
        EXPECT_TRUE(g.rects().empty());
    }
}

TEST(Region, RightAndBottomEdgesAreOutside) {
    Region g(RECT { 10, 20, 30, 40 });
    EXPECT_TRUE(g.contains(POINT { 10, 20 }));
    EXPECT_TRUE(g.contains(POINT { 29, 39 }));
    EXPECT_FALSE(g.contains(POINT { 30, 25 }));
    EXPECT_FALSE(g.contains(POINT { 15, 40 }));
    // The two share the single pixel 29,39.
    EXPECT_TRUE(g.intersects(RECT { 29, 39, 50, 50 }));
    EXPECT_FALSE(g.intersects(RECT { 30, 0, 50, 50 }));
}

TEST(Region, SetOperations) {
    Region a(RECT { 0, 0, 10, 10 });
    Region b(RECT { 5, 5, 15, 15 });

    Region u(a);
    u.unite(b);
    EXPECT_TRUE(same(u.bounds(), RECT { 0, 0, 15, 15 }));
    EXPECT_FALSE(u.contains(POINT { 12, 2 }));
    // The union is kept as bands from top to bottom: x 0 to 10 for y 0 to 5, x 0 to 15 for y 5 to
    // 10, and x 5 to 15 for y 10 to 15.
    EXPECT_EQ(u.rects().size(), 3u);

    Region i(a);
    i.intersect(b);
    EXPECT_TRUE(i == Region(RECT { 5, 5, 10, 10 }));

    Region s(a);
    s.subtract(b);
    // One row above b's top edge at 5, so it stays.
    EXPECT_TRUE(s.contains(POINT { 9, 4 }));
    EXPECT_FALSE(s.contains(POINT { 5, 5 }));

    Region x(a);
    x.exclusive_or(b);
    // This point lies in both squares, so it drops out.
    EXPECT_FALSE(x.contains(POINT { 7, 7 }));
    EXPECT_TRUE(x.contains(POINT { 2, 2 }));
    EXPECT_TRUE(x.contains(POINT { 12, 12 }));

    Region moved(a);
    moved.offset(-3, 4);
    EXPECT_TRUE(moved == Region(RECT { -3, 4, 7, 14 }));

    // The copy must keep its own rectangles when the source is cleared.
    Region copy = u;
    u.clear();
    EXPECT_TRUE(u.empty());
    EXPECT_FALSE(copy.empty());
}
