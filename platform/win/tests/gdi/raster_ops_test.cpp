// Raster operations against their truth tables, the pen mix modes, and the
// conversions between monochrome and colour bitmaps in BitBlt.
#include "canvas.h"

#include "machine_fixture.h"

#include <gtest/gtest.h>

#include <functional>

using gditest::Canvas;

// Runs raster operations on black and white pixels and compares them with boolean functions, then
// turns to real colours. White counts as bit 1 and black as 0, so one pixel tests one line of a
// truth table. The CODES table drives BitBlt with a pattern, a source and a destination, while the
// pen modes are tested by drawing a line over two prepared pixels. The conversion tests show which
// DC supplies the colours when a bitmap changes between monochrome and colour.
class RasterOps : public w16test::MachineTest {};

namespace {

// The function gives the new destination bit from pattern, source and old destination. The name
// only labels failures.
struct Code {
    const char* name;
    DWORD rop;
    std::function<bool(bool p, bool s, bool d)> truth;
};

// An unnamed parameter marks an input the code ignores. SRCERASE, for one, gives 1 only for s = 1
// and d = 0.
const Code CODES[] = {
    { "SRCCOPY", SRCCOPY, [](bool, bool s, bool) { return s; } },
    { "SRCPAINT", SRCPAINT, [](bool, bool s, bool d) { return s || d; } },
    { "SRCAND", SRCAND, [](bool, bool s, bool d) { return s && d; } },
    { "SRCINVERT", SRCINVERT, [](bool, bool s, bool d) { return s != d; } },
    { "SRCERASE", SRCERASE, [](bool, bool s, bool d) { return s && !d; } },
    { "NOTSRCCOPY", NOTSRCCOPY, [](bool, bool s, bool) { return !s; } },
    { "NOTSRCERASE", NOTSRCERASE, [](bool, bool s, bool d) { return !(s || d); } },
    { "MERGECOPY", MERGECOPY, [](bool p, bool s, bool) { return p && s; } },
    { "MERGEPAINT", MERGEPAINT, [](bool, bool s, bool d) { return !s || d; } },
    { "PATCOPY", PATCOPY, [](bool p, bool, bool) { return p; } },
    { "PATPAINT", PATPAINT, [](bool p, bool s, bool d) { return p || !s || d; } },
    { "PATINVERT", PATINVERT, [](bool p, bool, bool d) { return p != d; } },
    { "DSTINVERT", DSTINVERT, [](bool, bool, bool d) { return !d; } },
    { "BLACKNESS", BLACKNESS, [](bool, bool, bool) { return false; } },
    { "WHITENESS", WHITENESS, [](bool, bool, bool) { return true; } },
};

// White has all 24 bits set and black none, so every bit of a pixel takes the same path through
// the operation.
COLORREF bw(bool white) { return white ? RGB(255, 255, 255) : RGB(0, 0, 0); }

} // namespace

TEST_F(RasterOps, EveryCodeTheProgramsUseFollowsItsTruthTable) {
    for (const Code& code : CODES) {
        for (bool p : { false, true }) {
            // Four destination pixels hold every pairing of source and destination bits.
            Canvas src(4, 1), dst(4, 1);
            for (int i = 0; i < 4; ++i) {
                // Bit 1 of i is the source and bit 0 the destination: i = 2 is white over black, i
                // = 1 black over white.
                SetPixel(src.dc(), i, 0, bw(i & 2));
                SetPixel(dst.dc(), i, 0, bw(i & 1));
            }
            HBRUSH brush = CreateSolidBrush(bw(p));
            // The pattern is the brush selected in the destination DC, not in the source.
            HGDIOBJ old = SelectObject(dst.dc(), brush);
            ASSERT_TRUE(BitBlt(dst.dc(), 0, 0, 4, 1, src.dc(), 0, 0, code.rop)) << code.name;
            for (int i = 0; i < 4; ++i)
                EXPECT_EQ(dst.at(i, 0), bw(code.truth(p, i & 2, i & 1))) << code.name << " p=" << p << " i=" << i;
            SelectObject(dst.dc(), old);
            DeleteObject(brush);
        }
    }
}

TEST_F(RasterOps, ColourBitsFollowTheCodeBitByBit) {
    Canvas src(1, 1), dst(1, 1);
    SetPixel(src.dc(), 0, 0, RGB(0x0F, 0xF0, 0x33));
    SetPixel(dst.dc(), 0, 0, RGB(0x55, 0x55, 0x55));
    // Exclusive or for each channel: 0x0F with 0x55 gives 0x5A, 0xF0 gives 0xA5 and 0x33 gives
    // 0x66.
    BitBlt(dst.dc(), 0, 0, 1, 1, src.dc(), 0, 0, SRCINVERT);
    EXPECT_EQ(dst.at(0, 0), RGB(0x5A, 0xA5, 0x66));
    // DSTINVERT reads no source, so the source DC can be 0.
    BitBlt(dst.dc(), 0, 0, 1, 1, 0, 0, 0, DSTINVERT);
    EXPECT_EQ(dst.at(0, 0), RGB(0xA5, 0x5A, 0x99));
}

TEST_F(RasterOps, PenMixModesCombinePenAndDestination) {
    // Like Code, but a pen mode has only two inputs, the pen and the old destination.
    struct Mix {
        int mode;
        std::function<bool(bool p, bool d)> truth;
    };
    const Mix mixes[] = {
        { R2_BLACK, [](bool, bool) { return false; } },     { R2_WHITE, [](bool, bool) { return true; } },
        { R2_COPYPEN, [](bool p, bool) { return p; } },     { R2_NOTCOPYPEN, [](bool p, bool) { return !p; } },
        { R2_NOT, [](bool, bool d) { return !d; } },        { R2_NOP, [](bool, bool d) { return d; } },
        { R2_XORPEN, [](bool p, bool d) { return p != d; } }, { R2_MASKPEN, [](bool p, bool d) { return p && d; } },
        { R2_MERGEPEN, [](bool p, bool d) { return p || d; } }, { R2_NOTXORPEN, [](bool p, bool d) { return p == d; } },
    };
    for (const Mix& m : mixes) {
        for (bool p : { false, true }) {
            // A fresh canvas for each round keeps the last result out of the next. Pixel 0 is set
            // to black and pixel 1 stays white, so one line meets both destination bits.
            Canvas c(2, 1);
            SetPixel(c.dc(), 0, 0, bw(false));
            HPEN pen = CreatePen(PS_SOLID, 1, bw(p));
            HGDIOBJ old = SelectObject(c.dc(), pen);
            SetROP2(c.dc(), m.mode);
            MoveTo(c.dc(), 0, 0);
            // The end point is left out, so this covers exactly pixels 0 and 1.
            LineTo(c.dc(), 2, 0);
            EXPECT_EQ(c.at(0, 0), bw(m.truth(p, false))) << m.mode;
            EXPECT_EQ(c.at(1, 0), bw(m.truth(p, true))) << m.mode;
            SelectObject(c.dc(), old);
            DeleteObject(pen);
        }
    }
}

TEST_F(RasterOps, MonochromeSourceTakesTextAndBackgroundColours) {
    // Bits 1 0 1 1 / 0 1 0 0 in a word-aligned monochrome bitmap.
    const BYTE bits[4] = { 0xB0, 0x00, 0x40, 0x00 };
    // Rows are padded to 16 bits, hence two bytes each, and the highest bit is the leftmost pixel:
    // 0xB0 starts with 1011, 0x40 with 0100.
    HBITMAP mono = CreateBitmap(4, 2, 1, 1, bits);
    HDC mem = CreateCompatibleDC(0);
    HGDIOBJ old = SelectObject(mem, mono);
    Canvas dst(4, 2);
    // The destination DC decides the colours: 0 bits take its text colour and 1 bits its
    // background colour. The first row, 1011, becomes blue, red, blue, blue.
    SetTextColor(dst.dc(), RGB(255, 0, 0));
    SetBkColor(dst.dc(), RGB(0, 0, 255));
    BitBlt(dst.dc(), 0, 0, 4, 2, mem, 0, 0, SRCCOPY);
    const COLORREF bg = RGB(0, 0, 255), fg = RGB(255, 0, 0);
    const COLORREF want[2][4] = { { bg, fg, bg, bg }, { fg, bg, fg, fg } };
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(dst.at(x, y), want[y][x]) << x << "," << y;
    SelectObject(mem, old);
    DeleteDC(mem);
    DeleteObject(mono);
}

TEST_F(RasterOps, ColourSourceBecomesWhiteWhereItHasItsBackgroundColour) {
    Canvas src(3, 1);
    SetPixel(src.dc(), 0, 0, RGB(0, 128, 0));
    SetPixel(src.dc(), 1, 0, RGB(200, 200, 200));
    SetPixel(src.dc(), 2, 0, RGB(0, 128, 0));
    // In this direction the source DC's background colour counts. Pixels equal to it turn white
    // and the rest black, however light they are, as the gray 200 shows.
    SetBkColor(src.dc(), RGB(0, 128, 0));
    HDC mem = CreateCompatibleDC(0);
    // A new memory DC holds a monochrome bitmap, so a bitmap compatible with it has one bit per
    // pixel.
    HBITMAP mono = CreateCompatibleBitmap(mem, 3, 1);
    BITMAP bm {};
    GetObject(mono, sizeof bm, &bm);
    EXPECT_EQ(bm.bmBitsPixel, 1);
    HGDIOBJ old = SelectObject(mem, mono);
    BitBlt(mem, 0, 0, 3, 1, src.dc(), 0, 0, SRCCOPY);
    EXPECT_EQ(GetPixel(mem, 0, 0), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(mem, 1, 0), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(mem, 2, 0), RGB(255, 255, 255));
    SelectObject(mem, old);
    DeleteDC(mem);
    DeleteObject(mono);
}

TEST_F(RasterOps, OverlappingCopyWithinOneBitmap) {
    Canvas c(4, 4);
    for (int y = 0; y < 4; ++y)
        SetPixel(c.dc(), 0, y, RGB(y * 10, 0, 0));
    // Rows 0 to 2 move down onto rows 1 to 3 of the same bitmap. The rows must arrive as 0, 10,
    // 20. A plain copy from the top down would read rows it had just overwritten and give 0, 0, 0.
    BitBlt(c.dc(), 0, 1, 1, 3, c.dc(), 0, 0, SRCCOPY);
    for (int y = 1; y < 4; ++y)
        EXPECT_EQ(c.at(0, y), RGB((y - 1) * 10, 0, 0));
}
