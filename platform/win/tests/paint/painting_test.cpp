// Invalidation and paint order, erasing with the class brush, clipping of
// children and siblings, ScrollWindow, WM_SETREDRAW and the damage a
// display takes.
#include "paint_fixture.h"

#include <algorithm>

using w16test::PaintTest;
using namespace w16test;

// Only the parent is invalidated, yet the child must repaint too, and after it; otherwise the
// parent's white would cover the red.
TEST_F(PaintTest, ParentsPaintBeforeChildrenAndEachErasesWithItsClassBrush) {
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    HWND top = make_brushed(static_cast<HBRUSH>(COLOR_WINDOW + 1), WS_OVERLAPPED | WS_VISIBLE);
    HWND child = make_brushed(red, WS_CHILD | WS_VISIBLE, top, 10, 10, 50, 30);
    w16drive::pump();
    take();
    InvalidateRect(top, nullptr, TRUE);
    w16drive::pump();
    std::vector<std::pair<HWND, UINT>> order;
    for (auto& s : take())
        if (s.msg == WM_PAINT || s.msg == WM_ERASEBKGND)
            order.emplace_back(s.hwnd, s.msg);
    // WM_PAINT comes before WM_ERASEBKGND because the erase is sent from BeginPaint, inside the
    // handling of the paint message.
    std::vector<std::pair<HWND, UINT>> expected { { top, WM_PAINT }, { top, WM_ERASEBKGND }, { child, WM_PAINT }, { child, WM_ERASEBKGND } };
    EXPECT_EQ(order, expected);
    EXPECT_EQ(client_pixel(top, 2, 2), k_white) << "COLOR_WINDOW + 1 is the window colour";
    EXPECT_EQ(client_pixel(child, 5, 5), k_red);
    // The child covers columns 10 to 59 of the parent's client area, so 70 lies clear of it.
    EXPECT_EQ(client_pixel(top, 70, 5), k_white) << "right of the child";
    EXPECT_FALSE(GetUpdateRect(top, nullptr, FALSE)) << "painting validated it";
    DeleteObject(red);
}

TEST_F(PaintTest, InvalidatingWithoutEraseLeavesTheBackgroundAndUnionsRegions) {
    HWND top = make_brushed(static_cast<HBRUSH>(COLOR_WINDOW + 1), WS_OVERLAPPED | WS_VISIBLE);
    w16drive::pump();
    // The rectangles do not touch, and the point 15,15 between them tells a true union from a mere
    // bounding box.
    RECT a { 0, 0, 10, 10 }, b { 20, 20, 30, 30 };
    InvalidateRect(top, &a, FALSE);
    HRGN rb = CreateRectRgnIndirect(&b);
    InvalidateRgn(top, rb, FALSE);
    HRGN got = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(GetUpdateRgn(top, got, FALSE), COMPLEXREGION);
    EXPECT_TRUE(PtInRegion(got, 5, 5));
    EXPECT_TRUE(PtInRegion(got, 25, 25));
    EXPECT_FALSE(PtInRegion(got, 15, 15));
    // Taking the second rectangle out leaves a single one, so the region is simple again.
    ValidateRgn(top, rb);
    EXPECT_EQ(GetUpdateRgn(top, got, FALSE), SIMPLEREGION);
    take();
    w16drive::pump();
    auto n = numbers(take(), top);
    EXPECT_EQ(std::count(n.begin(), n.end(), static_cast<UINT>(WM_ERASEBKGND)), 0) << "no erase was asked for";
    // Two invalidations merge into one update region and so cause one WM_PAINT.
    EXPECT_EQ(std::count(n.begin(), n.end(), static_cast<UINT>(WM_PAINT)), 1);
    DeleteObject(rb);
    DeleteObject(got);
}

TEST_F(PaintTest, ChildrenAndSiblingsClipWhereTheStylesSayAndTheUpdateRegionClipsBeginPaint) {
    struct Case {
        DWORD parent_style;
        DWORD lower_style;
        std::uint32_t child_after_parent_fill;
        std::uint32_t upper_after_lower_fill;
    };
    // The first case has both clipping styles and expects the covered windows to stay white; the
    // second has neither and expects each fill to run over them.
    for (Case c : { Case { WS_CLIPCHILDREN, WS_CLIPSIBLINGS, k_white, k_white }, Case { 0, 0, k_blue, k_red } }) {
        HWND top = make_brushed(static_cast<HBRUSH>(COLOR_WINDOW + 1), WS_OVERLAPPED | WS_VISIBLE | c.parent_style);
        HWND upper = make_brushed(static_cast<HBRUSH>(COLOR_WINDOW + 1), WS_CHILD | WS_VISIBLE, top, 10, 10, 40, 40);
        HWND lower = make_brushed(static_cast<HBRUSH>(COLOR_WINDOW + 1), WS_CHILD | WS_VISIBLE | c.lower_style, top, 30, 30, 40, 40);
        // Puts the first child on top explicitly, so the overlap does not depend on the order in
        // which the children were created.
        SetWindowPos(upper, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        w16drive::pump();
        fill(lower, RECT { 0, 0, 40, 40 }, RGB(255, 0, 0));
        // In the parent, the upper child covers 10 to 49 and the lower 30 to 69 both ways. Point
        // 25,25 of the upper is 35,35 in the parent, inside the overlap; 30,30 of the lower is
        // 60,60, outside it.
        EXPECT_EQ(client_pixel(upper, 25, 25), c.upper_after_lower_fill) << "the upper sibling where the lower one overlaps it";
        EXPECT_EQ(client_pixel(lower, 30, 30), k_red);
        fill(top, RECT { 0, 0, 200, 100 }, RGB(0, 0, 255));
        EXPECT_EQ(client_pixel(upper, 5, 5), c.child_after_parent_fill);
        EXPECT_EQ(client_pixel(top, 100, 5), k_blue);
        DestroyWindow(top);
    }
    // BeginPaint draws only inside the update region.
    HWND top = make_brushed(static_cast<HBRUSH>(COLOR_WINDOW + 1), WS_OVERLAPPED | WS_VISIBLE);
    // Uses up the update left from creation; otherwise it would join the small rectangle below and
    // widen rcPaint.
    w16drive::pump();
    RECT part { 0, 0, 20, 20 };
    InvalidateRect(top, &part, FALSE);
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(top, &ps);
    EXPECT_TRUE(EqualRect(&ps.rcPaint, &part));
    RECT all { 0, 0, 200, 100 };
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    FillRect(dc, &all, red);
    EndPaint(top, &ps);
    EXPECT_EQ(client_pixel(top, 19, 19), k_red);
    // Right and bottom edges are exclusive: the region ends at 19, so column 20 keeps its white
    // although the fill covered it.
    EXPECT_EQ(client_pixel(top, 20, 19), k_white);
    DeleteObject(red);
}

TEST_F(PaintTest, ScrollWindowMovesThePixelsAndInvalidatesWhatItUncovers) {
    HWND top = make_brushed(static_cast<HBRUSH>(COLOR_WINDOW + 1), WS_OVERLAPPED | WS_VISIBLE);
    w16drive::pump();
    fill(top, RECT { 50, 0, 60, 100 }, RGB(255, 0, 0));
    RECT pending { 100, 0, 110, 10 };
    InvalidateRect(top, &pending, FALSE);
    // The red band at columns 50 to 59 moves to 30 to 39, and column 55 takes the white that was
    // at 75. The pending rectangle at 100 to 109 moves along to 80 to 89.
    ScrollWindow(top, -20, 0, nullptr, nullptr);
    EXPECT_EQ(client_pixel(top, 30, 50), k_red) << "the red band moved left";
    EXPECT_EQ(client_pixel(top, 55, 50), k_white);
    HRGN got = CreateRectRgn(0, 0, 0, 0);
    GetUpdateRgn(top, got, FALSE);
    // Scrolling left by 20 uncovers the last 20 columns of the client area; 185 is among them and
    // 175 is not.
    EXPECT_TRUE(PtInRegion(got, 185, 50)) << "the uncovered strip";
    EXPECT_FALSE(PtInRegion(got, 175, 50));
    EXPECT_TRUE(PtInRegion(got, 85, 5)) << "the pending update moved with the pixels";
    EXPECT_FALSE(PtInRegion(got, 105, 5));
    // With a rectangle only its inside moves and only its uncovered part is invalid.
    ValidateRect(top, nullptr);
    RECT inside { 0, 0, 100, 50 };
    // Moving the inside down by 10 uncovers rows 0 to 9 across columns 0 to 99, and nothing else
    // may become invalid.
    ScrollWindow(top, 0, 10, &inside, nullptr);
    GetUpdateRgn(top, got, FALSE);
    RECT box;
    GetRgnBox(got, &box);
    RECT strip { 0, 0, 100, 10 };
    EXPECT_TRUE(EqualRect(&box, &strip));
    EXPECT_EQ(client_pixel(top, 30, 55), k_red) << "below the rectangle nothing moved";
    DeleteObject(got);
}

TEST_F(PaintTest, SetRedrawOffHoldsPaintingUntilItIsOn) {
    HWND top = make_brushed(static_cast<HBRUSH>(COLOR_WINDOW + 1), WS_OVERLAPPED | WS_VISIBLE);
    w16drive::pump();
    SendMessage(top, WM_SETREDRAW, FALSE, 0);
    InvalidateRect(top, nullptr, TRUE);
    take();
    w16drive::pump();
    auto n = numbers(take(), top);
    EXPECT_EQ(std::count(n.begin(), n.end(), static_cast<UINT>(WM_PAINT)), 0);
    // Turning drawing on again must bring the paint without a new InvalidateRect from the test.
    SendMessage(top, WM_SETREDRAW, TRUE, 0);
    w16drive::pump();
    n = numbers(take(), top);
    EXPECT_EQ(std::count(n.begin(), n.end(), static_cast<UINT>(WM_PAINT)), 1);
}

TEST_F(PaintTest, WhatIsDrawnBecomesDamageOnceAndTheListenerHearsOfIt) {
    std::vector<HWND> heard;
    user::set_damage_listener([&](HWND h) { heard.push_back(h); });
    HWND top = make_brushed(static_cast<HBRUSH>(COLOR_WINDOW + 1), WS_OVERLAPPED | WS_VISIBLE);
    w16drive::pump();
    // Empties the damage from creation and first painting, so what is taken later stems from the
    // fill alone.
    user::take_damage(top);
    heard.clear();
    fill(top, RECT { 0, 0, 5, 5 }, RGB(0, 0, 0));
    win::Region d = user::take_damage(top);
    RECT client;
    GetClientRect(top, &client);
    POINT o { 0, 0 };
    ClientToScreen(top, &o);
    RECT outer;
    GetWindowRect(top, &outer);
    // Damage is counted from the window's outer corner, so the client origin is shifted by the
    // frame before the test.
    EXPECT_TRUE(d.contains(POINT { o.x - outer.left, o.y - outer.top }));
    EXPECT_FALSE(d.contains(POINT { 0, 0 })) << "the frame was not drawn";
    // Taking the damage also clears it, so the second call finds nothing.
    EXPECT_TRUE(user::take_damage(top).empty());
    EXPECT_EQ(heard, std::vector<HWND> { top });
    // The listener holds a reference to the local vector and has to be removed before that goes
    // out of scope. The checks above do not leave the test early, so this line is reached even
    // when one fails.
    user::set_damage_listener(nullptr);
}

TEST_F(PaintTest, ADcHeldAcrossAResizeDrawsIntoTheNewPixelsAndAfterDestroyNowhere) {
    HWND top = make_brushed(static_cast<HBRUSH>(COLOR_WINDOW + 1), WS_POPUP | WS_VISIBLE, 0, 0, 0, 100, 100);
    w16drive::pump();
    HDC dc = GetDC(top);
    // The DC was obtained at 100 by 100. Growing the window gives a 300-wide surface, and drawing
    // through the old DC must show there.
    SetWindowPos(top, 0, 0, 0, 300, 200, SWP_NOZORDER | SWP_NOMOVE);
    ASSERT_EQ(user::surface_of(top)->width(), 300);
    RECT r { 0, 0, 10, 10 };
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    FillRect(dc, &r, red);
    EXPECT_EQ(client_pixel(top, 5, 5), k_red);
    DestroyWindow(top);
    FillRect(dc, &r, red); // must not touch freed pixels
    // The handle is still held after its window is gone and can be given back as usual.
    EXPECT_EQ(ReleaseDC(top, dc), 1);
    DeleteObject(red);
}
