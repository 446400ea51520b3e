// CPoint, CSize and CRect: arithmetic, packed words and the rectangle
// calls shared with the window layer.
#include "machine_fixture.h"

#include "afx.h"

namespace {

using GeometryTest = w16test::MachineTest;

TEST_F(GeometryTest, PointsAndSizesAddUpAndUnpackSignedWords) {
    CPoint p(10, 20);
    p += CSize(5, -5);
    EXPECT_EQ(p, CPoint(15, 15));
    EXPECT_EQ(CPoint(7, 9) - CPoint(2, 4), CSize(5, 5));
    // The low word is x and the high word y, both signed: 0xFFFE becomes -2, not 65534.
    EXPECT_EQ(CPoint(static_cast<DWORD>(MAKELONG(0xFFFE, 3))), CPoint(-2, 3));
    EXPECT_EQ(CSize(static_cast<DWORD>(MAKELONG(40, 50))), CSize(40, 50));
}

TEST_F(GeometryTest, RectanglesMeasureIntersectAndContain) {
    CRect r(10, 10, 110, 60);
    EXPECT_EQ(r.Width(), 100);
    EXPECT_EQ(r.Height(), 50);
    EXPECT_EQ(r.Size(), CSize(100, 50));
    EXPECT_EQ(r.TopLeft(), CPoint(10, 10));
    EXPECT_EQ(r.BottomRight(), CPoint(110, 60));
    // The left and top edges belong to the rectangle, the right and bottom ones do not, which fits
    // a width of 110 - 10 = 100.
    EXPECT_TRUE(r.PtInRect(CPoint(10, 10)));
    EXPECT_FALSE(r.PtInRect(CPoint(110, 30))); // right edge outside
    EXPECT_EQ(r & CRect(100, 0, 200, 20), CRect(100, 10, 110, 20));
    // The union is the smallest rectangle around both, so it also covers the gap between them.
    EXPECT_EQ(r | CRect(0, 0, 5, 5), CRect(0, 0, 110, 60));
    EXPECT_TRUE((r & CRect(200, 200, 300, 300)).IsRectEmpty());
    CRect moved = r + CPoint(1, 2);
    EXPECT_EQ(moved, CRect(11, 12, 111, 62));
    // Moves every side outwards: left 11 - 1, top 12 - 2, right 111 + 1 and bottom 62 + 2, so the
    // width grows by 2 and the height by 4.
    moved.InflateRect(1, 2);
    EXPECT_EQ(moved, CRect(10, 10, 112, 64));
    EXPECT_TRUE(CRect().IsRectNull());
    EXPECT_EQ(CRect(CPoint(3, 4), CSize(10, 20)), CRect(3, 4, 13, 24));
}

} // namespace
