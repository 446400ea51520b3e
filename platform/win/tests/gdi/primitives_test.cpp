// Exact pixels of the primitives: lines without their last point,
// rectangles with pen and brush, fills, frames, inversions, focus
// rectangles, pixels, and the DC's objects and saved states.
#include "canvas.h"

#include "machine_fixture.h"

#include <gtest/gtest.h>

using gditest::Canvas;

// Draws small figures on Canvas bitmaps a few pixels wide and compares the result with exact
// expectations. In the character rows '.' is white, '#' is black and '?' is another colour, such
// as the gray fill. A Canvas starts out white, and a later drawing in the same test either wipes
// it with WHITENESS first or builds on what is there. The closing tests turn to object lifetime: a
// selected or saved object resists deletion, so tests take their objects out of the DC first.
class Primitives : public w16test::MachineTest {};

TEST_F(Primitives, LineLeavesOutItsLastPointAndTheCurrentPositionMoves) {
    Canvas c(6, 4);
    MoveTo(c.dc(), 1, 1);
    LineTo(c.dc(), 5, 1);
    LineTo(c.dc(), 5, 3);
    // The second line starts where the first left off, at (5, 1).
    EXPECT_EQ(c.rows(0, 0, 6, 4), "......\n"
                                  ".#####\n"
                                  ".....#\n"
                                  "......\n");
    EXPECT_EQ(GetCurrentPosition(c.dc()), static_cast<DWORD>(MAKELONG(5, 3)));
    // Polyline leaves out only its very last point: (2, 3) is painted as the start of the second
    // segment, while (2, 2) stays white.
    POINT pts[3] = { { 0, 3 }, { 2, 3 }, { 2, 2 } };
    Polyline(c.dc(), pts, 3);
    EXPECT_EQ(c.rows(0, 2, 6, 4), ".....#\n###...\n");
}

TEST_F(Primitives, RectangleDrawsThePenInsideAndTheBrushWithin) {
    Canvas c(7, 6);
    HBRUSH gray = CreateSolidBrush(RGB(128, 128, 128));
    HGDIOBJ old = SelectObject(c.dc(), gray);
    // The right and bottom edges are exclusive, so the outline runs over columns 1 to 5 and rows 1
    // to 4.
    Rectangle(c.dc(), 1, 1, 6, 5);
    EXPECT_EQ(c.rows(0, 0, 7, 6), ".......\n"
                                  ".#####.\n"
                                  ".#???#.\n"
                                  ".#???#.\n"
                                  ".#####.\n"
                                  ".......\n");
    // Without a pen the fill stops one pixel short on the right and bottom.
    SelectObject(c.dc(), GetStockObject(NULL_PEN));
    PatBlt(c.dc(), 0, 0, 7, 6, WHITENESS);
    Rectangle(c.dc(), 1, 1, 6, 5);
    EXPECT_EQ(c.rows(0, 0, 7, 6), ".......\n.????..\n.????..\n.????..\n.......\n.......\n");
    // Only the pen changed in between, so the brush coming out is still gray. Once out of the DC
    // it can be deleted.
    EXPECT_EQ(SelectObject(c.dc(), old), gray);
    EXPECT_TRUE(DeleteObject(gray));
}

TEST_F(Primitives, FillFrameInvertAndFocusRectangles) {
    Canvas c(6, 5);
    RECT r { 1, 1, 5, 4 };
    FillRect(c.dc(), &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    EXPECT_EQ(c.rows(0, 0, 6, 5), "......\n.####.\n.####.\n.####.\n......\n");
    // Inverting the black 4 by 3 block makes it white again, so all 6 * 5 = 30 pixels count as
    // white.
    InvertRect(c.dc(), &r);
    EXPECT_EQ(c.count(RGB(255, 255, 255)), 30);
    FrameRect(c.dc(), &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    EXPECT_EQ(c.rows(0, 0, 6, 5), "......\n.####.\n.#..#.\n.####.\n......\n");
    PatBlt(c.dc(), 0, 0, 6, 5, WHITENESS);
    // The focus rectangle inverts every second border pixel, here those where x + y is even, such
    // as (1, 1), (3, 1) and (4, 2).
    DrawFocusRect(c.dc(), &r);
    EXPECT_EQ(c.rows(0, 0, 6, 5), "......\n.#.#..\n....#.\n.#.#..\n......\n");
    DrawFocusRect(c.dc(), &r); // a second call takes it away
    EXPECT_EQ(c.count(RGB(255, 255, 255)), 30);
}

TEST_F(Primitives, PixelsAndTheirBounds) {
    Canvas c(4, 4);
    EXPECT_EQ(SetPixel(c.dc(), 2, 3, RGB(10, 20, 30)), RGB(10, 20, 30));
    EXPECT_EQ(GetPixel(c.dc(), 2, 3), RGB(10, 20, 30));
    // Column 4 is the first one outside a canvas four pixels wide.
    EXPECT_EQ(GetPixel(c.dc(), 4, 0), CLR_INVALID);
    EXPECT_EQ(SetPixel(c.dc(), -1, 0, RGB(0, 0, 0)), CLR_INVALID);
    EXPECT_EQ(GetPixel(0, 0, 0), CLR_INVALID);
}

TEST_F(Primitives, PenStylesWidthsAndMixModes) {
    Canvas c(30, 6);
    HPEN dot = CreatePen(PS_DOT, 1, RGB(0, 0, 0));
    HGDIOBJ old = SelectObject(c.dc(), dot);
    SetBkMode(c.dc(), TRANSPARENT);
    MoveTo(c.dc(), 0, 0);
    // Dashes and gaps are three pixels each, so columns 0 to 11 hold two full periods.
    LineTo(c.dc(), 12, 0);
    EXPECT_EQ(c.rows(0, 0, 12, 1), "###...###...\n");
    HPEN wide = CreatePen(PS_SOLID, 3, RGB(0, 0, 0));
    SelectObject(c.dc(), wide);
    MoveTo(c.dc(), 2, 3);
    // The pen reaches one pixel to each side of y 3, giving rows 2 to 4, and its ends stretch the
    // line to columns 1 to 5.
    LineTo(c.dc(), 5, 3);
    EXPECT_EQ(c.rows(0, 2, 8, 5), ".#####..\n.#####..\n.#####..\n");
    SelectObject(c.dc(), GetStockObject(BLACK_PEN));
    // R2_NOT ignores the pen colour and inverts the destination, so the black stretch left by the
    // wide pen turns white and the white around it black.
    SetROP2(c.dc(), R2_NOT);
    MoveTo(c.dc(), 0, 3);
    LineTo(c.dc(), 8, 3);
    EXPECT_EQ(c.rows(0, 3, 8, 4), "#.....##\n");
    SelectObject(c.dc(), old);
    DeleteObject(dot);
    DeleteObject(wide);
}

TEST_F(Primitives, SelectedAndStockObjectsSurviveDeleteObject) {
    Canvas c(2, 2);
    HBRUSH b = CreateSolidBrush(RGB(1, 2, 3));
    HGDIOBJ old = SelectObject(c.dc(), b);
    EXPECT_EQ(old, GetStockObject(WHITE_BRUSH));
    EXPECT_FALSE(DeleteObject(b));
    // Deleting a stock object reports success but leaves it usable, as the next selection shows.
    EXPECT_TRUE(DeleteObject(GetStockObject(BLACK_PEN)));
    EXPECT_EQ(SelectObject(c.dc(), GetStockObject(BLACK_PEN)), GetStockObject(BLACK_PEN));
    LOGBRUSH lb {};
    EXPECT_EQ(GetObject(b, sizeof lb, &lb), static_cast<int>(sizeof lb));
    EXPECT_EQ(lb.lbColor, RGB(1, 2, 3));
    SelectObject(c.dc(), old);
    EXPECT_TRUE(DeleteObject(b));
    EXPECT_EQ(GetObject(b, sizeof lb, &lb), 0);
    // A state saved in a deleted DC holds nothing any more.
    HDC m = CreateCompatibleDC(0);
    HBRUSH saved = CreateSolidBrush(RGB(4, 5, 6));
    SelectObject(m, saved);
    SaveDC(m);
    // The brush is no longer current, but the saved state still refers to it, so deletion is
    // refused until the DC goes.
    SelectObject(m, GetStockObject(WHITE_BRUSH));
    EXPECT_FALSE(DeleteObject(saved));
    DeleteDC(m);
    EXPECT_TRUE(DeleteObject(saved));
    // A bitmap lives in one DC at a time.
    HDC other = CreateCompatibleDC(0);
    EXPECT_EQ(SelectObject(other, c.bitmap()), 0);
    DeleteDC(other);
}

TEST_F(Primitives, SaveAndRestoreBringBackObjectsColoursAndMapping) {
    Canvas c(2, 2);
    int level = SaveDC(c.dc());
    EXPECT_EQ(level, 1);
    SetTextColor(c.dc(), RGB(255, 0, 0));
    SetMapMode(c.dc(), MM_LOENGLISH);
    SelectObject(c.dc(), GetStockObject(NULL_BRUSH));
    EXPECT_EQ(SaveDC(c.dc()), 2);
    // A level of -1 takes back just the latest save, which was made after the switch to
    // MM_LOENGLISH, so that mode remains.
    EXPECT_TRUE(RestoreDC(c.dc(), -1));
    EXPECT_EQ(GetMapMode(c.dc()), MM_LOENGLISH);
    EXPECT_TRUE(RestoreDC(c.dc(), level));
    EXPECT_EQ(GetTextColor(c.dc()), RGB(0, 0, 0));
    EXPECT_EQ(GetMapMode(c.dc()), MM_TEXT);
    // Restoring level 1 used it up, so it can't be restored twice.
    EXPECT_FALSE(RestoreDC(c.dc(), 1));
}

TEST_F(Primitives, SaveAsPng) {
    Canvas c(8, 8);
    Rectangle(c.dc(), 0, 0, 8, 8);
    std::string path = root() + "/r.png";
    c.save(path);
    std::string bytes = read_host_file("../r.png");
    // This must stop the test, as substr(1, 3) throws on an empty string.
    ASSERT_GE(bytes.size(), 8u);
    EXPECT_EQ(bytes.substr(1, 3), "PNG");
}
