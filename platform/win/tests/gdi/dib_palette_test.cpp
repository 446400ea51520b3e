// Bitmaps from device rows and from DIBs of each depth and row order,
// DIBs that lie about themselves, and palettes on the true-colour screen.
#include "canvas.h"

#include "gdi/dib.h"
#include "win/resources.h"
#include "machine_fixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using gditest::Canvas;

// Builds bitmaps from DIBs, device rows and an embedded file, and reads single pixels back to
// prove how rows, bits and colours are ordered. The small builder makes a valid DIB; the refusal
// test spoils one header field at a time, so that each failure has a single cause. The palette
// test follows one palette from creation through selection and resizing to deletion.
class DibsPalettes : public w16test::MachineTest {};

namespace {

// A BITMAPINFO with its colour table, as bytes the calls take.
struct Dib {
    // The header and the colour table lie back to back in one block, as BITMAPINFO expects.
    // Resizing it invalidates the pointers that bmi() and header() gave out.
    std::vector<BYTE> info;
    std::vector<BYTE> bits;
    BITMAPINFO* bmi() { return reinterpret_cast<BITMAPINFO*>(info.data()); }
    BITMAPINFOHEADER* header() { return &bmi()->bmiHeader; }
};

Dib make_dib(int width, int height, int bpp, std::vector<RGBQUAD> colors, std::vector<BYTE> bits) {
    Dib d;
    d.info.resize(sizeof(BITMAPINFOHEADER) + colors.size() * sizeof(RGBQUAD));
    // Fields not set below stay zero: no compression, and an image size left for the reader to
    // work out.
    BITMAPINFOHEADER h {};
    h.biSize = sizeof h;
    h.biWidth = width;
    h.biHeight = height;
    h.biPlanes = 1;
    h.biBitCount = static_cast<WORD>(bpp);
    // This is the true number of entries in the table, 0 for a 24-bit DIB, which has none.
    h.biClrUsed = static_cast<DWORD>(colors.size());
    std::memcpy(d.info.data(), &h, sizeof h);
    if (!colors.empty())
        std::memcpy(d.info.data() + sizeof h, colors.data(), colors.size() * sizeof(RGBQUAD));
    d.bits = std::move(bits);
    return d;
}

// Reads through a memory DC of its own. A bitmap can be in only one memory DC at a time, so b must
// not be selected elsewhere, and it is taken out again before the DC is deleted.
COLORREF pixel(HBITMAP b, int x, int y) {
    HDC mem = CreateCompatibleDC(0);
    HGDIOBJ old = SelectObject(mem, b);
    COLORREF c = GetPixel(mem, x, y);
    SelectObject(mem, old);
    DeleteDC(mem);
    return c;
}

// An RGBQUAD is stored blue, green, red, so the third value is the red one.
constexpr RGBQUAD RED { 0, 0, 255, 0 };
constexpr RGBQUAD GREEN { 0, 255, 0, 0 };
constexpr RGBQUAD BLUE { 255, 0, 0, 0 };
constexpr RGBQUAD WHITE { 255, 255, 255, 0 };

} // namespace

TEST_F(DibsPalettes, EachDepthAndRowOrder) {
    struct Case {
        const char* name;
        int bpp;
        int height; // negative: top-down
        std::vector<RGBQUAD> colors;
        std::vector<BYTE> bits; // two rows of two pixels, each row 4 bytes
        COLORREF top_left, top_right, bottom_left;
    };
    // With a positive height the first stored row is the bottom one. In the 1-bit case the second
    // row, 0x80, has the bits 1 and 0, so the top shows white and then red. The 24-bit pixels are
    // stored blue first, so 7, 8, 9 becomes RGB(9, 8, 7), and their 6 bytes are padded to 8.
    const Case cases[] = {
        { "1-bit", 1, 2, { RED, WHITE }, { 0x40, 0, 0, 0, 0x80, 0, 0, 0 }, RGB(255, 255, 255), RGB(255, 0, 0), RGB(255, 0, 0) },
        { "4-bit", 4, 2, { RED, GREEN, BLUE }, { 0x01, 0, 0, 0, 0x20, 0, 0, 0 }, RGB(0, 0, 255), RGB(255, 0, 0), RGB(255, 0, 0) },
        { "8-bit top-down", 8, -2, { RED, GREEN, BLUE }, { 2, 1, 0, 0, 0, 0, 0, 0 }, RGB(0, 0, 255), RGB(0, 255, 0), RGB(255, 0, 0) },
        { "24-bit", 24, 2, {}, { 1, 2, 3, 4, 5, 6, 0, 0, 7, 8, 9, 10, 11, 12, 0, 0 }, RGB(9, 8, 7), RGB(12, 11, 10), RGB(3, 2, 1) },
    };
    Canvas screen(1, 1);
    for (const Case& k : cases) {
        Dib d = make_dib(2, k.height, k.bpp, k.colors, k.bits);
        HBITMAP b = CreateDIBitmap(screen.dc(), d.header(), CBM_INIT, d.bits.data(), d.bmi(), DIB_RGB_COLORS);
        ASSERT_NE(b, 0) << k.name;
        EXPECT_EQ(pixel(b, 0, 0), k.top_left) << k.name;
        EXPECT_EQ(pixel(b, 1, 0), k.top_right) << k.name;
        EXPECT_EQ(pixel(b, 0, 1), k.bottom_left) << k.name;
        BITMAP bm {};
        GetObject(b, sizeof bm, &bm);
        EXPECT_EQ(bm.bmWidth, 2);
        // The height is 2 for the top-down DIB as well: the minus sign gives only the row order.
        EXPECT_EQ(bm.bmHeight, 2);
        DeleteObject(b);
    }
}

TEST_F(DibsPalettes, DibsThatDisagreeWithThemselvesAreRefused) {
    Canvas screen(1, 1);
    struct Case {
        const char* name;
        void (*spoil)(BITMAPINFOHEADER&);
    };
    // Each entry breaks one rule of a valid 2x2 1-bit DIB. Three colours are more than 1 bit can
    // index, 4 bytes are short of the two 4-byte rows, and 100000 squared pixels overflow 32 bits.
    const Case cases[] = {
        { "negative width", [](BITMAPINFOHEADER& h) { h.biWidth = -4; } },
        { "zero height", [](BITMAPINFOHEADER& h) { h.biHeight = 0; } },
        { "huge", [](BITMAPINFOHEADER& h) { h.biWidth = 100000; h.biHeight = 100000; } },
        { "colour table past the depth", [](BITMAPINFOHEADER& h) { h.biClrUsed = 3; } },
        { "image size short of the rows", [](BITMAPINFOHEADER& h) { h.biSizeImage = 4; } },
        { "odd depth", [](BITMAPINFOHEADER& h) { h.biBitCount = 3; } },
        { "two planes", [](BITMAPINFOHEADER& h) { h.biPlanes = 2; } },
        { "compressed", [](BITMAPINFOHEADER& h) { h.biCompression = BI_RLE8; } },
        { "header too small", [](BITMAPINFOHEADER& h) { h.biSize = 20; } },
    };
    for (const Case& k : cases) {
        // A fresh DIB for each case keeps the spoiled fields from adding up.
        Dib d = make_dib(2, 2, 1, { RED, WHITE }, std::vector<BYTE>(8, 0));
        k.spoil(*d.header());
        EXPECT_EQ(CreateDIBitmap(screen.dc(), d.header(), CBM_INIT, d.bits.data(), d.bmi(), DIB_RGB_COLORS), 0) << k.name;
    }
    Dib ok = make_dib(2, 2, 1, { RED, WHITE }, std::vector<BYTE>(8, 0));
    // CBM_INIT asks for the bitmap to be filled, so null bits are refused even with a sound
    // header.
    EXPECT_EQ(CreateDIBitmap(screen.dc(), ok.header(), CBM_INIT, nullptr, ok.bmi(), DIB_RGB_COLORS), 0);
    // A packed DIB whose bits are cut short.
    std::vector<BYTE> packed(ok.info);
    // Two padded rows need 8 bytes. With 5 the DIB is refused; the 3 added below make it complete.
    packed.insert(packed.end(), ok.bits.begin(), ok.bits.begin() + 5);
    EXPECT_EQ(gdi::bitmap_from_packed_dib(packed), 0);
    packed.insert(packed.end(), 3, 0);
    HBITMAP b = gdi::bitmap_from_packed_dib(packed);
    EXPECT_NE(b, 0);
    DeleteObject(b);
}

namespace {

// A 2x1 24-bit .BMP file as the resource compiler embeds it: blue, then red.
const unsigned char BMP_FILE[] = {
    'B', 'M', 62, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0,
    40, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 1, 0, 24, 0, 0, 0, 0, 0, 8, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    255, 0, 0, 0, 0, 255, 0, 0,
};
const res::Binary BINARIES[] = { { res::BinaryType::bitmap, { 159, nullptr }, BMP_FILE } };
// The resource table refers to the static arrays, which last as long as any registration of it.
const res::ModuleResources RESOURCES { {}, {}, {}, {}, BINARIES };

} // namespace

TEST_F(DibsPalettes, LoadBitmapReadsTheModulesBmpFile) {
    // The module's resources can be found while this object lives, so it must stand before the
    // LoadBitmap calls.
    res::Registration registration(RESOURCES);
    HBITMAP b = LoadBitmap(res::module_of(&RESOURCES), MAKEINTRESOURCE(159));
    ASSERT_NE(b, 0);
    EXPECT_EQ(pixel(b, 0, 0), RGB(0, 0, 255));
    EXPECT_EQ(pixel(b, 1, 0), RGB(255, 0, 0));
    DeleteObject(b);
    // Number 160 is not in the table, and a missing bitmap gives a null handle.
    EXPECT_EQ(LoadBitmap(res::module_of(&RESOURCES), MAKEINTRESOURCE(160)), 0);
}

TEST_F(DibsPalettes, DeviceBitmapsFromPackedRows) {
    // Device rows are padded to 2 bytes, not 4 as in a DIB, and start at the top. A set bit is
    // white: 0x80 sets the left pixel of row 0 and 0x40 the right pixel of row 1.
    const BYTE mono[4] = { 0x80, 0, 0x40, 0 };
    HBITMAP m = CreateBitmap(2, 2, 1, 1, mono);
    EXPECT_EQ(pixel(m, 0, 0), RGB(255, 255, 255));
    EXPECT_EQ(pixel(m, 1, 0), RGB(0, 0, 0));
    EXPECT_EQ(pixel(m, 1, 1), RGB(255, 255, 255));
    BITMAP bm {};
    EXPECT_EQ(GetObject(m, sizeof bm, &bm), static_cast<int>(sizeof bm));
    EXPECT_EQ(bm.bmBitsPixel, 1);
    EXPECT_EQ(bm.bmWidthBytes, 2);
    DeleteObject(m);
    EXPECT_EQ(CreateBitmap(-1, 5, 1, 1, nullptr), 0);
    EXPECT_EQ(CreateBitmap(5, 5, 1, 7, nullptr), 0);
    EXPECT_EQ(LoadBitmap(0, MAKEINTRESOURCE(9999)), 0);
}

TEST_F(DibsPalettes, PalettesGiveTheirColoursOnTheTrueColourScreen) {
    // LOGPALETTE already contains one entry, so three entries need room for two more.
    std::vector<BYTE> block(sizeof(LOGPALETTE) + 2 * sizeof(PALETTEENTRY));
    auto* lp = reinterpret_cast<LOGPALETTE*>(block.data());
    lp->palVersion = 0x300;
    lp->palNumEntries = 3;
    lp->palPalEntry[0] = PALETTEENTRY { 10, 20, 30, 0 };
    lp->palPalEntry[1] = PALETTEENTRY { 200, 0, 0, 0 };
    lp->palPalEntry[2] = PALETTEENTRY { 0, 0, 250, 0 };
    HPALETTE pal = CreatePalette(lp);
    ASSERT_NE(pal, 0);
    Canvas c(2, 1);
    HPALETTE old = SelectPalette(c.dc(), pal, FALSE);
    EXPECT_EQ(old, GetStockObject(DEFAULT_PALETTE));
    EXPECT_EQ(RealizePalette(c.dc()), 3u);
    // An index colour is looked up in the selected palette, where entry 1 is (200, 0, 0).
    SetPixel(c.dc(), 0, 0, PALETTEINDEX(1));
    EXPECT_EQ(c.at(0, 0), RGB(200, 0, 0));
    // A true-colour screen can show any RGB value, so the colour comes back as it is and not as
    // the closest palette entry.
    EXPECT_EQ(GetNearestColor(c.dc(), RGB(1, 2, 3)), RGB(1, 2, 3));
    // Entry 2 has a blue of 250, only 10 away from 240.
    EXPECT_EQ(GetNearestPaletteIndex(pal, RGB(0, 0, 240)), 2u);
    EXPECT_TRUE(ResizePalette(pal, 256));
    WORD entries = 0;
    // For a palette GetObject gives just the number of entries, as one WORD.
    GetObject(pal, sizeof entries, &entries);
    EXPECT_EQ(entries, 256);
    EXPECT_FALSE(ResizePalette(pal, 0));
    EXPECT_FALSE(DeleteObject(pal)); // still selected
    // Selecting the old palette again frees this one, so the same DeleteObject now succeeds.
    SelectPalette(c.dc(), old, FALSE);
    EXPECT_TRUE(DeleteObject(pal));
    // Only version 0x300 is accepted; the entries are unchanged, so the version alone causes the
    // refusal.
    lp->palVersion = 0x100;
    EXPECT_EQ(CreatePalette(lp), 0);
}
