// Clipping by rectangles and regions, the region calls, the seam for DCs
// over another framebuffer, and each mapping mode's scale and rounding.
#include "canvas.h"

#include "gdi/device_context.h"
#include "display/backend_choice.h"
#include "machine_fixture.h"

#include <gtest/gtest.h>

using gditest::Canvas;

// Draws through clips and mapping modes and checks the pixels or converted points against values
// worked out by hand. Small canvases are printed as text rows, so a whole clip shape can be
// compared at once. Printer DCs at 300 dpi and the screen at 96 dpi give the same logical units
// different device sizes.
class ClippingMapping : public w16test::MachineTest {};

TEST_F(ClippingMapping, ClipRectanglesAndRegionsCutDrawing) {
    Canvas c(6, 3);
    EXPECT_EQ(IntersectClipRect(c.dc(), 1, 0, 5, 3), SIMPLEREGION);
    // The first clip leaves columns 1 to 4. Taking out the single pixel (2,1) makes a hole, so one
    // rectangle no longer describes the clip.
    EXPECT_EQ(ExcludeClipRect(c.dc(), 2, 1, 3, 2), COMPLEXREGION);
    PatBlt(c.dc(), 0, 0, 6, 3, BLACKNESS);
    EXPECT_EQ(c.rows(0, 0, 6, 3), ".####.\n.#.##.\n.####.\n");
    RECT box {};
    // The box is the outline around the whole clip: it ignores the hole, while the return value
    // still tells of it.
    EXPECT_EQ(GetClipBox(c.dc(), &box), COMPLEXREGION);
    EXPECT_EQ(box.left, 1);
    EXPECT_EQ(box.right, 5);
    HRGN r = CreateRectRgn(0, 0, 2, 3);
    // The new region replaces the old clip and is not cut with it. Whitening columns 0 and 1
    // therefore turns ".####." into "..###.".
    EXPECT_EQ(SelectClipRgn(c.dc(), r), SIMPLEREGION);
    DeleteObject(r); // the DC keeps its own copy
    PatBlt(c.dc(), 0, 0, 6, 3, WHITENESS);
    EXPECT_EQ(c.rows(0, 0, 6, 1), "..###.\n");
    // A null region removes the clip, and only the bitmap's own edge remains: column 5 is the last
    // of 6.
    SelectClipRgn(c.dc(), 0);
    EXPECT_FALSE(PtVisible(c.dc(), 6, 0));
    EXPECT_TRUE(PtVisible(c.dc(), 5, 0));
}

TEST_F(ClippingMapping, RegionCalls) {
    HRGN a = CreateRectRgn(0, 0, 10, 10), b = CreateRectRgn(5, 5, 15, 15), d = CreateRectRgn(0, 0, 0, 0);
    // The squares 0..10 and 5..15 overlap in 5..10, which is again a rectangle.
    EXPECT_EQ(CombineRgn(d, a, b, RGN_AND), SIMPLEREGION);
    RECT box {};
    GetRgnBox(d, &box);
    EXPECT_EQ(box.left, 5);
    EXPECT_EQ(box.bottom, 10);
    EXPECT_EQ(CombineRgn(d, a, b, RGN_OR), COMPLEXREGION);
    EXPECT_TRUE(PtInRegion(d, 14, 14));
    // Taking b from a leaves an L shape without the overlap, where (7,7) lies.
    EXPECT_EQ(CombineRgn(d, a, b, RGN_DIFF), COMPLEXREGION);
    EXPECT_FALSE(PtInRegion(d, 7, 7));
    EXPECT_EQ(OffsetRgn(a, 5, 5), SIMPLEREGION);
    // Moved by 5, a covers the same area as b; the comparison is by shape and not by handle.
    EXPECT_TRUE(EqualRgn(a, b));
    RECT far { 20, 20, 30, 30 };
    EXPECT_FALSE(RectInRegion(a, &far));
    EXPECT_EQ(CombineRgn(d, a, 0, RGN_AND), ERROR);
    for (HRGN h : { a, b, d })
        DeleteObject(h);
}

TEST_F(ClippingMapping, SurfaceDcDrawsIntoItsPartOfAnotherFramebuffer) {
    gdi::Framebuffer fb(8, 4, 0xFFFFFF);
    win::Region visible(RECT { 0, 0, 3, 2 });
    // The visible region counts from the DC's origin. Its 3 by 2 pixels land at columns 4 to 6 and
    // rows 1 to 2, whatever the size of the blit.
    HDC dc = gdi::create_surface_dc(fb, POINT { 4, 1 }, visible);
    PatBlt(dc, 0, 0, 8, 8, BLACKNESS);
    std::string rows;
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 8; ++x)
            rows += fb.row(y)[x] ? '.' : '#';
        rows += '\n';
    }
    EXPECT_EQ(rows, "........\n....###.\n....###.\n........\n");
    DeleteDC(dc);
}

TEST_F(ClippingMapping, LoEnglishIsHundredthsOfAnInchWithYUp) {
    Canvas c(300, 300);
    HDC printer = CreateIC("PDFPRN", "PDF Printer", "LPT1:", nullptr);
    ASSERT_NE(printer, 0);
    // The memory DC takes over the printer's 300 dpi. One unit is 3 dots, so 100 gives 300 and 33
    // gives 99, and since y runs upwards, -100 gives +300.
    HDC mem = CreateCompatibleDC(printer);
    SetMapMode(mem, MM_LOENGLISH);
    POINT p[2] = { { 100, -100 }, { 33, -1 } };
    LPtoDP(mem, p, 2);
    EXPECT_EQ(p[0].x, 300);
    EXPECT_EQ(p[0].y, 300);
    EXPECT_EQ(p[1].x, 99);
    EXPECT_EQ(p[1].y, 3);
    DPtoLP(mem, p, 1);
    EXPECT_EQ(p[0].y, -100);
    DeleteDC(mem);
    DeleteDC(printer);
    // On the 96-dpi screen one logical unit is 0.96 pixels, rounded to nearest.
    SetMapMode(c.dc(), MM_LOENGLISH);
    POINT q[1] = { { 50, -150 } };
    LPtoDP(c.dc(), q, 1);
    EXPECT_EQ(q[0].x, 48);
    EXPECT_EQ(q[0].y, 144);
    // 10 units are 9.6 pixels and round to 10. The right and bottom edges are exclusive, so the
    // outline's last pixel is 9.
    Rectangle(c.dc(), 0, 0, 10, -10); // device 0..10 both ways
    EXPECT_EQ(c.at(9, 9), RGB(0, 0, 0));
    EXPECT_EQ(c.at(10, 10), RGB(255, 255, 255));
}

TEST_F(ClippingMapping, IsotropicKeepsBothAxesAtTheSmallerScale) {
    Canvas c(200, 100);
    SetMapMode(c.dc(), MM_ISOTROPIC);
    // The window extent comes first, because the viewport extent is fitted to it when set. The
    // scales would be 0.2 and 0.1; the smaller wins and 200 by 100 becomes 100 by 100.
    SetWindowExt(c.dc(), 1000, 1000);
    SetViewportExt(c.dc(), 200, 100);
    EXPECT_EQ(GetViewportExt(c.dc()), static_cast<DWORD>(MAKELONG(100, 100)));
    SetViewportOrg(c.dc(), 50, 0);
    POINT p[1] = { { 1000, 500 } };
    LPtoDP(c.dc(), p, 1);
    // 1000 * 0.1 plus the origin of 50 gives 150.
    EXPECT_EQ(p[0].x, 150);
    EXPECT_EQ(p[0].y, 50);
    // Extents do nothing in the fixed modes.
    SetMapMode(c.dc(), MM_TEXT);
    SetWindowExt(c.dc(), 5, 5);
    EXPECT_EQ(GetWindowExt(c.dc()), static_cast<DWORD>(MAKELONG(1, 1)));
}

TEST_F(ClippingMapping, DeviceCapsOfScreenAndPrinters) {
    HDC screen = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
    EXPECT_EQ(GetDeviceCaps(screen, TECHNOLOGY), DT_RASDISPLAY);
    EXPECT_EQ(GetDeviceCaps(screen, HORZRES), display::headless_screen_setting().width);
    EXPECT_EQ(GetDeviceCaps(screen, VERTRES), display::headless_screen_setting().height);
    EXPECT_EQ(GetDeviceCaps(screen, VERTRES), GetSystemMetrics(SM_CYSCREEN));
    EXPECT_EQ(GetDeviceCaps(screen, LOGPIXELSY), 96);
    EXPECT_EQ(GetDeviceCaps(screen, RASTERCAPS) & RC_PALETTE, 0);
    DeleteDC(screen);
    HDC pdf = CreateIC("PDFPRN", "PDF Printer", "LPT1:", nullptr);
    EXPECT_EQ(GetDeviceCaps(pdf, LOGPIXELSX), 300);
    EXPECT_EQ(GetDeviceCaps(pdf, HORZRES), 2400);
    // 2400 dots at 300 dpi are 8 inches or 203.2 mm, given in whole millimetres.
    EXPECT_EQ(GetDeviceCaps(pdf, HORZSIZE), 203);
    EXPECT_NE(GetDeviceCaps(pdf, RASTERCAPS) & RC_BITBLT, 0);
    DeleteDC(pdf);
}
