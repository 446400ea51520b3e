// Fonts and text: face choice, metrics against the font file's own tables,
// widths and extents, TextOut and ExtTextOut pixels, the current position,
// and a table of DrawText layouts.
#include "canvas.h"

#include "gdi/font_faces.h"
#include "machine_fixture.h"

#include <gtest/gtest.h>

#include FT_TRUETYPE_TABLES_H

#include <cmath>
#include <cstring>

using gditest::Canvas;

// Selects fonts into DCs and checks what the text calls report and what they paint. Expected sizes
// come mostly from the font's own tables, read through FreeType, or from extents measured on the
// same DC, so few pixel numbers are fixed. Painted text is checked through single pixels or
// through the box that ink finds, which needs a canvas that was white beforehand. Each test puts
// another font into the DC, or deletes the DC, before it deletes its own.
class Text : public w16test::MachineTest {};

namespace {

// A negative height asks for the character height, a positive one for the cell height. The caller
// deletes the font.
HFONT make_font(const char* face, int height, int weight = FW_NORMAL, BYTE pitch_family = 0) {
    LOGFONT lf {};
    lf.lfHeight = height;
    lf.lfWeight = weight;
    lf.lfPitchAndFamily = pitch_family;
    lf.lfOutPrecision = OUT_TT_PRECIS;
    // Copying one byte less than the field holds leaves the last zero of the cleared structure as
    // terminator, even for a long name.
    std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    return CreateFontIndirect(&lf);
}

// The bounding box of the non-white pixels.
RECT ink(const Canvas& c) {
    // The box starts inside out, so the first inked pixel sets all four sides. A blank canvas
    // returns it unchanged, with left beyond right. Right and bottom are exclusive.
    RECT r { c.width(), c.height(), 0, 0 };
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x)
            if (c.at(x, y) != RGB(255, 255, 255)) {
                r.left = std::min(r.left, x);
                r.top = std::min(r.top, y);
                r.right = std::max(r.right, x + 1);
                r.bottom = std::max(r.bottom, y + 1);
            }
    return r;
}

} // namespace

TEST_F(Text, WindowsFaceNamesMapToMetricCompatibleFaces) {
    struct Case {
        const char* asked;
        BYTE pitch_family;
        const char* face;
        bool fixed;
    };
    // A known face answers with the name that was asked for. An unknown name falls back on pitch
    // and family, and an empty name without either gives Arial.
    const Case cases[] = {
        { "Courier", 0, "Courier", true },
        { "Helv", 0, "Helv", false },
        { "Tms Rmn", 0, "Tms Rmn", false },
        { "Arial", 0, "Arial", false },
        { "No Such Face", FIXED_PITCH | FF_MODERN, "Courier New", true },
        { "No Such Face", VARIABLE_PITCH | FF_ROMAN, "Times New Roman", false },
        { "", 0, "Arial", false },
    };
    Canvas c(10, 10);
    for (const Case& k : cases) {
        HFONT f = make_font(k.asked, -12, FW_NORMAL, k.pitch_family);
        HGDIOBJ old = SelectObject(c.dc(), f);
        char face[LF_FACESIZE] = {};
        GetTextFace(c.dc(), sizeof face, face);
        EXPECT_STREQ(face, k.face) << k.asked;
        TEXTMETRIC tm {};
        GetTextMetrics(c.dc(), &tm);
        // The pitch bit is set for a variable pitch, as Windows has it.
        EXPECT_EQ((tm.tmPitchAndFamily & TMPF_FIXED_PITCH) == 0, k.fixed) << k.asked;
        SelectObject(c.dc(), old);
        DeleteObject(f);
    }
}

TEST_F(Text, MetricsAreTheFontsOwnAndTheSameEachTime) {
    // This is the face expected to stand behind Arial, so its tables supply the numbers for the
    // GDI calls below.
    const gdi::FontFace* face = gdi::open_face("Liberation Sans", false, false);
    ASSERT_NE(face, nullptr);
    const TT_OS2* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face->face, FT_SFNT_OS2));
    ASSERT_NE(os2, nullptr);
    // Table values are in font units. Multiplied by 20 and divided by the units per em they become
    // pixels at this size: half an em gives 10. The double keeps the fraction for rounding.
    double upem = face->face->units_per_EM;
    Canvas c(10, 10);
    HFONT f = make_font("Arial", -20);
    SelectObject(c.dc(), f);
    TEXTMETRIC tm {};
    GetTextMetrics(c.dc(), &tm);
    EXPECT_EQ(tm.tmAscent, std::lround(os2->usWinAscent * 20 / upem));
    EXPECT_EQ(tm.tmDescent, std::lround(os2->usWinDescent * 20 / upem));
    EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, 20); // negative height: the character height
    EXPECT_EQ(tm.tmAveCharWidth, std::lround(os2->xAvgCharWidth * 20 / upem));
    int widths[256] = {};
    GetCharWidth(c.dc(), 0, 255, widths);
    FT_Set_Pixel_Sizes(face->face, 0, 20);
    FT_Load_Char(face->face, 'W', FT_LOAD_NO_HINTING);
    // linearHoriAdvance is a 16.16 fixed-point number, so dividing by 65536 gives pixels. It is
    // the unhinted advance, which the reported width has to match after rounding.
    EXPECT_EQ(widths['W'], std::lround(face->face->glyph->linearHoriAdvance / 65536.0));
    // The extent is the plain sum of the character widths, with no kerning between the letters.
    // The low word holds the width and the high word the height.
    EXPECT_EQ(GetTextExtent(c.dc(), "WAVE", 4),
              static_cast<DWORD>(MAKELONG(widths['W'] + widths['A'] + widths['V'] + widths['E'], tm.tmHeight)));
    // A positive height is the cell height.
    HFONT cell = make_font("Arial", 20);
    SelectObject(c.dc(), cell);
    TEXTMETRIC tc {};
    GetTextMetrics(c.dc(), &tc);
    // Rounding the font to whole pixels may miss the requested cell height by one.
    EXPECT_LE(std::abs(tc.tmHeight - 20), 1);
    SelectObject(c.dc(), GetStockObject(SYSTEM_FONT));
    DeleteObject(f);
    DeleteObject(cell);
    // Another realization of the same font answers the same.
    HFONT again = make_font("Arial", -20);
    SelectObject(c.dc(), again);
    TEXTMETRIC t2 {};
    GetTextMetrics(c.dc(), &t2);
    // Byte for byte the same, although the first font was deleted and others were used in between.
    EXPECT_EQ(std::memcmp(&tm, &t2, sizeof tm), 0);
    SelectObject(c.dc(), GetStockObject(SYSTEM_FONT));
    DeleteObject(again);
}

TEST_F(Text, MetricsInLoEnglishAreLogicalUnits) {
    // An information context is enough here, as nothing is drawn.
    HDC printer = CreateIC("PDFPRN", "PDF Printer", "LPT1:", nullptr);
    SetMapMode(printer, MM_LOENGLISH);
    HFONT f = make_font("Tms Rmn", -14); // 0.14 inch = 42 device pixels
    SelectObject(printer, f);
    TEXTMETRIC tm {};
    GetTextMetrics(printer, &tm);
    // The answer is converted back from the 42 device pixels to 14 logical units.
    EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, 14);
    int w77 = 0;
    // First and last character are the same, so one int is enough room for the result.
    GetCharWidth(printer, 77, 77, &w77);
    EXPECT_GT(w77, 0);
    SelectObject(printer, GetStockObject(SYSTEM_FONT));
    DeleteObject(f);
    DeleteDC(printer);
}

TEST_F(Text, TextOutDrawsInsideItsCellAndOpaqueFillsIt) {
    Canvas c(120, 40);
    HFONT f = make_font("Arial", -16);
    SelectObject(c.dc(), f);
    SetBkMode(c.dc(), TRANSPARENT);
    TextOut(c.dc(), 10, 5, "Hello", 5);
    DWORD ext = GetTextExtent(c.dc(), "Hello", 5);
    RECT r = ink(c);
    EXPECT_GE(r.left, 10);
    // A glyph may reach one pixel past its extent.
    EXPECT_LE(r.right, 10 + LOWORD(ext) + 1);
    EXPECT_GE(r.top, 5);
    EXPECT_LE(r.bottom, 5 + HIWORD(ext));
    EXPECT_GT(c.count(RGB(0, 0, 0)), 40);
    c.save(root() + "/hello.png");
    // Opaque: the whole cell takes the background colour.
    PatBlt(c.dc(), 0, 0, 120, 40, WHITENESS);
    SetBkMode(c.dc(), OPAQUE);
    SetBkColor(c.dc(), RGB(0, 0, 255));
    TextOut(c.dc(), 10, 5, "Hello", 5);
    // The next three checks take the cell's top left pixel, its bottom right pixel and the first
    // column beyond it, which must stay white.
    EXPECT_EQ(c.at(10, 5), RGB(0, 0, 255));
    EXPECT_EQ(c.at(10 + LOWORD(ext) - 1, 5 + HIWORD(ext) - 1), RGB(0, 0, 255));
    EXPECT_EQ(c.at(10 + LOWORD(ext), 5), RGB(255, 255, 255));
    SelectObject(c.dc(), GetStockObject(SYSTEM_FONT));
    DeleteObject(f);
}

TEST_F(Text, UpdateCpAdvancesTheCurrentPositionAndDxSpacesCharacters) {
    Canvas c(200, 30);
    HFONT f = make_font("Courier", -12);
    SelectObject(c.dc(), f);
    // With TA_UPDATECP the coordinates passed to TextOut are ignored. Text starts at the current
    // position and moves it on by its width.
    SetTextAlign(c.dc(), TA_UPDATECP);
    MoveTo(c.dc(), 5, 2);
    TextOut(c.dc(), 0, 0, "abc", 3);
    int w = LOWORD(GetTextExtent(c.dc(), "abc", 3));
    EXPECT_EQ(LOWORD(GetCurrentPosition(c.dc())), 5 + w);
    // These advances replace the font's own widths, so three characters move the position by 60.
    const int dx[3] = { 20, 20, 20 };
    ExtTextOut(c.dc(), 0, 0, 0, nullptr, "abc", 3, dx);
    EXPECT_EQ(LOWORD(GetCurrentPosition(c.dc())), 5 + w + 60);
    // The coordinates count again from here. Otherwise the next text would start where the last
    // one ended.
    SetTextAlign(c.dc(), TA_LEFT | TA_TOP);
    PatBlt(c.dc(), 0, 0, 200, 30, WHITENESS);
    SetBkMode(c.dc(), TRANSPARENT);
    const int wide[2] = { 100, 10 };
    ExtTextOut(c.dc(), 0, 0, 0, nullptr, "ll", 2, wide);
    RECT r = ink(c);
    EXPECT_GE(r.right, 100); // the second character starts 100 pixels on
    SelectObject(c.dc(), GetStockObject(SYSTEM_FONT));
    DeleteObject(f);
}

TEST_F(Text, ExtTextOutClipsAndFillsItsRectangle) {
    Canvas c(100, 30);
    HFONT f = make_font("Arial", -20);
    SelectObject(c.dc(), f);
    RECT r { 0, 0, 12, 30 };
    SetBkColor(c.dc(), RGB(255, 0, 0));
    ExtTextOut(c.dc(), 2, 2, ETO_OPAQUE | ETO_CLIPPED, &r, "WWWW", 4, nullptr);
    // The text starts at x 2, so only the fill of the rectangle can have coloured this pixel.
    EXPECT_EQ(c.at(0, 29), RGB(255, 0, 0));
    // Four letters W are far wider than the 12 pixels allowed. The assertion stops at the first
    // stray pixel instead of reporting up to 2640.
    for (int y = 0; y < 30; ++y)
        for (int x = 12; x < 100; ++x)
            ASSERT_EQ(c.at(x, y), RGB(255, 255, 255)) << x << "," << y;
    SelectObject(c.dc(), GetStockObject(SYSTEM_FONT));
    DeleteObject(f);
}

TEST_F(Text, DrawTextLayouts) {
    Canvas c(200, 100);
    HFONT f = make_font("Arial", -12);
    SelectObject(c.dc(), f);
    TEXTMETRIC tm {};
    GetTextMetrics(c.dc(), &tm);
    const int h = tm.tmHeight;
    const int one = LOWORD(GetTextExtent(c.dc(), "one", 3));
    const int one_two = LOWORD(GetTextExtent(c.dc(), "one two", 7));
    // The height is what DrawText returns. Of the calc box only right and bottom are compared.
    struct Case {
        const char* text;
        UINT format;
        RECT box;
        int height;
        RECT calc; // after DT_CALCRECT
    };
    // The word-break box has room for "one two" but not for a third word, so two lines result, and
    // the calculated width leaves out the space at the break. A prefix '&' takes no width unless
    // DT_NOPREFIX makes it an ordinary character.
    const Case cases[] = {
        { "one two", DT_SINGLELINE, { 0, 0, 200, 100 }, h, { 0, 0, one_two, h } },
        { "one\r\ntwo", 0, { 0, 0, 200, 100 }, 2 * h, { 0, 0, LOWORD(GetTextExtent(c.dc(), "two", 3)) > one ? LOWORD(GetTextExtent(c.dc(), "two", 3)) : one, 2 * h } },
        { "one two one", DT_WORDBREAK, { 0, 0, one_two + 2, 100 }, 2 * h, { 0, 0, one_two, 2 * h } },
        { "&one", 0, { 0, 0, 200, 100 }, h, { 0, 0, one, h } },
        { "&one", DT_NOPREFIX, { 0, 0, 200, 100 }, h, { 0, 0, LOWORD(GetTextExtent(c.dc(), "&one", 4)), h } },
    };
    for (const Case& k : cases) {
        RECT r = k.box;
        EXPECT_EQ(DrawText(c.dc(), k.text, -1, &r, k.format), k.height) << k.text;
        // DT_CALCRECT changes the rectangle, so each call starts from a fresh copy of the box.
        r = k.box;
        DrawText(c.dc(), k.text, -1, &r, k.format | DT_CALCRECT);
        EXPECT_EQ(r.right, k.calc.right) << k.text;
        EXPECT_EQ(r.bottom, k.calc.bottom) << k.text;
    }
    // Centred both ways on one line, clipped to the rectangle.
    PatBlt(c.dc(), 0, 0, 200, 100, WHITENESS);
    RECT box { 0, 0, 200, 100 };
    DrawText(c.dc(), "one", 3, &box, DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOPREFIX);
    RECT r = ink(c);
    // Ink is centred less exactly than the cell, because glyphs don't fill it evenly. Hence the
    // tolerance, which is wider vertically.
    EXPECT_NEAR((r.left + r.right) / 2, 100, 3);
    EXPECT_NEAR((r.top + r.bottom) / 2, 50, h / 2);
    PatBlt(c.dc(), 0, 0, 200, 100, WHITENESS);
    RECT narrow { 0, 0, 5, 100 };
    DrawText(c.dc(), "one two", 7, &narrow, DT_SINGLELINE);
    // Without DT_NOCLIP nothing is painted beyond the rectangle's right edge.
    EXPECT_LE(ink(c).right, 5);
    SelectObject(c.dc(), GetStockObject(SYSTEM_FONT));
    DeleteObject(f);
}

TEST_F(Text, UnterminatedFaceNameAndStockFontsAndFamilies) {
    LOGFONT lf {};
    lf.lfHeight = -10;
    // With no zero in the field, the name has to be read by its maximum length and not as a C
    // string.
    std::memset(lf.lfFaceName, 'A', LF_FACESIZE); // no terminator
    HFONT f = CreateFontIndirect(&lf);
    ASSERT_NE(f, 0);
    Canvas c(10, 10);
    SelectObject(c.dc(), f);
    char face[LF_FACESIZE] = {};
    EXPECT_GT(GetTextFace(c.dc(), sizeof face, face), 0);
    SelectObject(c.dc(), GetStockObject(DEVICE_DEFAULT_FONT));
    TEXTMETRIC tm {};
    GetTextMetrics(c.dc(), &tm);
    EXPECT_EQ(tm.tmHeight, 16);
    DeleteObject(f);
    EXPECT_EQ(CreateFontIndirect(nullptr), 0);
    // A lambda without captures converts to the callback pointer, and a static variable can be
    // used in it without being captured.
    static int count = 0;
    auto proc = [](const LOGFONT*, const TEXTMETRIC*, int type, LPARAM data) -> int {
        // The data argument is the 1 passed below, so this counts the calls.
        count += data;
        // Zero ends the enumeration, so a font of another type would cut the count short.
        return type == TRUETYPE_FONTTYPE;
    };
    EnumFontFamilies(c.dc(), nullptr, proc, 1);
    EXPECT_GE(count, 10);
    count = 0;
    // With a family name the styles of that family are listed instead of the families, four for
    // this one.
    EnumFontFamilies(c.dc(), "Courier", proc, 1);
    EXPECT_EQ(count, 4);
}
