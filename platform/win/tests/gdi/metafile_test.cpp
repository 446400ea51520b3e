// Metafiles: the bytes of each record kind against the Windows format,
// the header, playing giving the same pixels as drawing, and files that
// lie about their records.
#include "canvas.h"

#include "machine_fixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

using gditest::Canvas;

// Records GDI calls into metafiles and compares the raw bytes with records written out by hand,
// then plays them back and compares pixels. The helpers turn a drawing function into bytes and
// bytes back into a metafile, so the tests can look at, damage or hand over a file as a plain
// string. Each file is an 18-byte header, the records and an end record, and the tests count on
// that layout when they cut strings.
class Metafiles : public w16test::MachineTest {};

namespace {

// The metafile is given up to GetMetaFileBits, so callers do not delete mf afterwards. The memory
// block that comes back belongs to this function and is freed once copied.
std::string bits_of(HMETAFILE mf) {
    HGLOBAL g = GetMetaFileBits(mf);
    // The length is passed explicitly, because the data is full of zero bytes at which a C string
    // would end.
    std::string out(static_cast<const char*>(GlobalLock(g)), GlobalSize(g));
    GlobalUnlock(g);
    GlobalFree(g);
    return out;
}

std::string recorded(const std::function<void(HDC)>& draw) {
    // Without a file name the metafile is kept in memory.
    HDC dc = CreateMetaFile(nullptr);
    draw(dc);
    return bits_of(CloseMetaFile(dc));
}

// Takes numbers and not a literal, so that zero bytes are kept. Each value gives one byte; a
// 16-bit field is written as two, low byte first.
std::string b(std::initializer_list<int> bytes) {
    std::string s;
    for (int v : bytes)
        s += static_cast<char>(v);
    return s;
}

// The record that closes each metafile: a size of 3 words, function 0 and no parameters.
const std::string END = b({ 3, 0, 0, 0, 0, 0 });

// Once SetMetaFileBits succeeds, the block is the metafile's own, so it is not freed here. Bytes
// that are not a sound metafile give 0.
HMETAFILE from_bytes(const std::string& bytes) {
    HGLOBAL g = GlobalAlloc(GMEM_MOVEABLE, static_cast<DWORD>(bytes.size()));
    std::memcpy(GlobalLock(g), bytes.data(), bytes.size());
    GlobalUnlock(g);
    return SetMetaFileBits(g);
}

} // namespace

TEST_F(Metafiles, EachRecordKindHasTheWindowsBytes) {
    struct Case {
        const char* name;
        std::function<void(HDC)> draw;
        std::string bytes;
    };
    // A record is its size in 16-bit words as 4 bytes, the function as 2, and then the parameters,
    // last one first. SetWindowOrg(1, 2) is thus 5 words, function 0x020B, then 2 and 1.
    const Case cases[] = {
        { "SETBKCOLOR", [](HDC d) { SetBkColor(d, RGB(1, 2, 3)); }, b({ 5, 0, 0, 0, 0x01, 0x02, 1, 2, 3, 0 }) },
        { "SETBKMODE", [](HDC d) { SetBkMode(d, OPAQUE); }, b({ 4, 0, 0, 0, 0x02, 0x01, 2, 0 }) },
        { "SETMAPMODE", [](HDC d) { SetMapMode(d, MM_ANISOTROPIC); }, b({ 4, 0, 0, 0, 0x03, 0x01, 8, 0 }) },
        { "SETROP2", [](HDC d) { SetROP2(d, R2_XORPEN); }, b({ 4, 0, 0, 0, 0x04, 0x01, 7, 0 }) },
        { "SETTEXTALIGN", [](HDC d) { SetTextAlign(d, TA_UPDATECP); }, b({ 4, 0, 0, 0, 0x2E, 0x01, 1, 0 }) },
        { "SETTEXTCOLOR", [](HDC d) { SetTextColor(d, RGB(0x10, 0x20, 0x30)); }, b({ 5, 0, 0, 0, 0x09, 0x02, 0x10, 0x20, 0x30, 0 }) },
        { "SETWINDOWORG", [](HDC d) { SetWindowOrg(d, 1, 2); }, b({ 5, 0, 0, 0, 0x0B, 0x02, 2, 0, 1, 0 }) },
        { "SETWINDOWEXT", [](HDC d) { SetWindowExt(d, 100, 200); }, b({ 5, 0, 0, 0, 0x0C, 0x02, 200, 0, 100, 0 }) },
        { "SETVIEWPORTORG", [](HDC d) { SetViewportOrg(d, 3, 4); }, b({ 5, 0, 0, 0, 0x0D, 0x02, 4, 0, 3, 0 }) },
        { "SETVIEWPORTEXT", [](HDC d) { SetViewportExt(d, 50, 60); }, b({ 5, 0, 0, 0, 0x0E, 0x02, 60, 0, 50, 0 }) },
        { "MOVETO", [](HDC d) { MoveTo(d, 10, 20); }, b({ 5, 0, 0, 0, 0x14, 0x02, 20, 0, 10, 0 }) },
        { "LINETO", [](HDC d) { LineTo(d, 30, 40); }, b({ 5, 0, 0, 0, 0x13, 0x02, 40, 0, 30, 0 }) },
        { "RECTANGLE", [](HDC d) { Rectangle(d, 1, 2, 3, 4); }, b({ 7, 0, 0, 0, 0x1B, 0x04, 4, 0, 3, 0, 2, 0, 1, 0 }) },
        { "SETPIXEL", [](HDC d) { SetPixel(d, 5, 6, RGB(7, 8, 9)); }, b({ 7, 0, 0, 0, 0x1F, 0x04, 7, 8, 9, 0, 6, 0, 5, 0 }) },
        { "PATBLT", [](HDC d) { PatBlt(d, 1, 2, 3, 4, PATCOPY); },
          b({ 9, 0, 0, 0, 0x1D, 0x06, 0x21, 0x00, 0xF0, 0x00, 4, 0, 3, 0, 2, 0, 1, 0 }) },
        { "TEXTOUT", [](HDC d) { TextOut(d, 7, 8, "abc", 3); },
          b({ 8, 0, 0, 0, 0x21, 0x05, 3, 0, 'a', 'b', 'c', 0, 8, 0, 7, 0 }) },
        { "EXTTEXTOUT",
          [](HDC d) {
              // The record has 14 words: 3 for size and function, 4 for y, x, count and options, 4
              // for the rectangle, 1 for the two letters and 2 for the spacings. The rectangle
              // keeps its own field order and is not reversed.
              RECT r { 0, 0, 10, 10 };
              const int dx[2] = { 5, 6 };
              ExtTextOut(d, 1, 2, ETO_OPAQUE, &r, "ab", 2, dx);
          },
          b({ 14, 0, 0, 0, 0x32, 0x0A, 2, 0, 1, 0, 2, 0, 2, 0, 0, 0, 0, 0, 10, 0, 10, 0, 'a', 'b', 5, 0, 6, 0 }) },
        { "POLYLINE",
          [](HDC d) {
              // Points are stored x before y and in their given order, unlike plain parameters;
              // only the count comes before them.
              POINT p[2] = { { 1, 2 }, { 3, 4 } };
              Polyline(d, p, 2);
          },
          b({ 8, 0, 0, 0, 0x25, 0x03, 2, 0, 1, 0, 2, 0, 3, 0, 4, 0 }) },
        { "SAVEDC", [](HDC d) { SaveDC(d); }, b({ 3, 0, 0, 0, 0x1E, 0x00 }) },
        { "RESTOREDC", [](HDC d) { RestoreDC(d, -1); }, b({ 4, 0, 0, 0, 0x27, 0x01, 0xFF, 0xFF }) },
        { "INTERSECTCLIPRECT", [](HDC d) { IntersectClipRect(d, 1, 2, 3, 4); },
          b({ 7, 0, 0, 0, 0x16, 0x04, 4, 0, 3, 0, 2, 0, 1, 0 }) },
        { "CREATEPENINDIRECT, SELECTOBJECT, DELETEOBJECT",
          [](HDC d) {
              // CreatePen has no DC, so nothing is recorded until the pen is selected. Objects are
              // then known by slot: this pen gets 0 and the black pen 1, since a stock object is
              // written out too. The pen is deselected before DeleteObject, which records the
              // release of slot 0.
              HPEN p = CreatePen(PS_DASH, 2, RGB(1, 2, 3));
              SelectObject(d, p);
              SelectObject(d, GetStockObject(BLACK_PEN));
              DeleteObject(p);
          },
          b({ 8, 0, 0, 0, 0xFA, 0x02, 1, 0, 2, 0, 0, 0, 1, 2, 3, 0, 4, 0, 0, 0, 0x2D, 0x01, 0, 0,
              8, 0, 0, 0, 0xFA, 0x02, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 4, 0, 0, 0, 0x2D, 0x01, 1, 0,
              4, 0, 0, 0, 0xF0, 0x01, 0, 0 }) },
        { "CREATEBRUSHINDIRECT", [](HDC d) { SelectObject(d, CreateSolidBrush(RGB(4, 5, 6))); },
          b({ 7, 0, 0, 0, 0xFC, 0x02, 0, 0, 4, 5, 6, 0, 0, 0, 4, 0, 0, 0, 0x2D, 0x01, 0, 0 }) },
        { "CREATEPALETTE, SELECTPALETTE, REALIZEPALETTE",
          [](HDC d) {
              LOGPALETTE lp { 0x300, 1, { { 1, 2, 3, 0 } } };
              // As with pens, the palette's creation is recorded at its first selection, followed
              // by the selection of slot 0.
              SelectPalette(d, CreatePalette(&lp), FALSE);
              RealizePalette(d);
          },
          b({ 7, 0, 0, 0, 0xF7, 0x00, 0x00, 0x03, 1, 0, 1, 2, 3, 0, 4, 0, 0, 0, 0x34, 0x02, 0, 0, 3, 0, 0, 0, 0x35, 0x00 }) },
    };
    for (const Case& k : cases) {
        std::string bytes = recorded(k.draw);
        // substr(18) would throw on a string shorter than the header, so this check has to stop
        // the test first.
        ASSERT_GE(bytes.size(), 18u) << k.name;
        EXPECT_EQ(bytes.substr(18), k.bytes + END) << k.name;
    }
}

TEST_F(Metafiles, FontRecordHoldsTheWholeLogfont) {
    std::string bytes = recorded([](HDC d) {
        // Clearing the structure makes the rest of the face name zero, so the record can be
        // compared to its last byte.
        LOGFONT lf {};
        lf.lfHeight = -12;
        lf.lfWeight = FW_BOLD;
        lf.lfItalic = 1;
        lf.lfOutPrecision = OUT_TT_PRECIS;
        lf.lfPitchAndFamily = 0x22;
        std::strcpy(lf.lfFaceName, "Arial");
        SelectObject(d, CreateFontIndirect(&lf));
    });
    // The size is 28 words: 6 bytes for size and function, 18 for the numeric fields and 32 for
    // the name. The height -12 is stored as 0xFFF4 and the weight 700 as 0x02BC.
    std::string want = b({ 28, 0, 0, 0, 0xFB, 0x02, 0xF4, 0xFF, 0, 0, 0, 0, 0, 0, 0xBC, 0x02, 1, 0, 0, 0, 4, 0, 0, 0x22,
                           'A', 'r', 'i', 'a', 'l' });
    want.append(LF_FACESIZE - 5, '\0');
    EXPECT_EQ(bytes.substr(18, want.size()), want);
}

TEST_F(Metafiles, HeaderCountsWordsObjectsAndTheLongestRecord) {
    std::string bytes = recorded([](HDC d) {
        SelectObject(d, CreateSolidBrush(RGB(1, 1, 1)));
        Rectangle(d, 0, 0, 5, 5);
    });
    const std::string header = bytes.substr(0, 18);
    // Brush, selection, rectangle and end take 7, 4, 7 and 3 words; with the 9 of the header that
    // is 30, small enough for the single byte written here. One object is counted, and the longest
    // record has 7 words.
    EXPECT_EQ(header, b({ 1, 0, 9, 0, 0, 3, static_cast<int>(bytes.size() / 2), 0, 0, 0, 1, 0, 7, 0, 0, 0, 0, 0 }));
}

// Draws the same picture on whatever DC it gets, a canvas or a metafile. Pen and brush are
// deselected before they are deleted, as an object in use must not go away.
static void scene(HDC d) {
    HBRUSH br = CreateSolidBrush(RGB(0, 128, 255));
    HGDIOBJ old = SelectObject(d, br);
    Rectangle(d, 2, 2, 30, 20);
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    HGDIOBJ old_pen = SelectObject(d, pen);
    MoveTo(d, 0, 39);
    LineTo(d, 39, 0);
    SelectObject(d, old_pen);
    SetBkMode(d, TRANSPARENT);
    SetTextColor(d, RGB(0, 100, 0));
    TextOut(d, 3, 22, "Meta", 4);
    PatBlt(d, 32, 2, 6, 6, DSTINVERT);
    SetPixel(d, 35, 35, RGB(9, 9, 9));
    SelectObject(d, old);
    DeleteObject(br);
    DeleteObject(pen);
}

TEST_F(Metafiles, PlayingGivesTheSamePixelsAsDrawing) {
    Canvas direct(40, 40), played(40, 40);
    scene(direct.dc());
    // A blit of a source bitmap goes into the metafile as a DIB.
    Canvas source(4, 4);
    PatBlt(source.dc(), 0, 0, 2, 4, BLACKNESS);
    BitBlt(direct.dc(), 10, 30, 4, 4, source.dc(), 0, 0, SRCCOPY);
    HDC rec = CreateMetaFile(nullptr);
    // The calls must match those made on the direct canvas in number and order, or the pixels
    // differ for reasons that have nothing to do with playing.
    scene(rec);
    BitBlt(rec, 10, 30, 4, 4, source.dc(), 0, 0, SRCCOPY);
    HMETAFILE mf = CloseMetaFile(rec);
    ASSERT_NE(mf, 0);
    EXPECT_TRUE(PlayMetaFile(played.dc(), mf));
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            ASSERT_EQ(played.at(x, y), direct.at(x, y)) << x << "," << y;
    // SelectObject returns the object it replaces, so this shows that the DC holds its default pen
    // again after playing.
    EXPECT_EQ(SelectObject(played.dc(), GetStockObject(BLACK_PEN)), GetStockObject(BLACK_PEN));
    EXPECT_TRUE(DeleteMetaFile(mf));
    // A deleted handle must be refused and not played.
    EXPECT_FALSE(PlayMetaFile(played.dc(), mf));
}

TEST_F(Metafiles, DiskMetafilesAndHandingOver) {
    HDC rec = CreateMetaFile("C:\\PIC.WMF");
    Rectangle(rec, 0, 0, 4, 4);
    HMETAFILE mf = CloseMetaFile(rec);
    ASSERT_NE(mf, 0);
    std::string file = read_host_file("PIC.WMF");
    // The first word is the type: 2 for a metafile on disk, where one in memory has 1.
    EXPECT_EQ(file.substr(0, 2), b({ 2, 0 }));
    HMETAFILE again = GetMetaFile("C:\\PIC.WMF");
    ASSERT_NE(again, 0);
    std::string bytes = bits_of(again);
    EXPECT_EQ(bytes, file);
    // The bytes still carry type 2, so this also shows that SetMetaFileBits takes the disk type.
    HMETAFILE handed = from_bytes(bytes);
    ASSERT_NE(handed, 0);
    Canvas c(6, 6);
    EXPECT_TRUE(PlayMetaFile(c.dc(), handed));
    // The rectangle's edges at 4 are exclusive, so (3,3) is the last corner of its black outline.
    EXPECT_EQ(c.at(3, 3), RGB(0, 0, 0));
    DeleteMetaFile(handed);
    DeleteMetaFile(mf);
}

TEST_F(Metafiles, BrokenFilesAreRefused) {
    // This file has 38 bytes: 18 of header, 14 for the rectangle and 6 for the end record. Byte 18
    // is therefore the low byte of the first record's size.
    std::string good = recorded([](HDC d) { Rectangle(d, 0, 0, 4, 4); });
    struct Case {
        const char* name;
        std::function<void(std::string&)> spoil;
    };
    const Case cases[] = {
        { "truncated", [](std::string& s) { s.resize(s.size() - 4); } },
        { "header only", [](std::string& s) { s.resize(18); } },
        { "record size 0", [](std::string& s) { s[18] = 0; } },
        { "record past the end", [](std::string& s) { s[18] = 100; } },
        { "wrong header size", [](std::string& s) { s[2] = 8; } },
        { "wrong type", [](std::string& s) { s[0] = 7; } },
        { "no end record", [](std::string& s) {
              s.resize(s.size() - 6);
              // The header's size in words is corrected to the shorter file, 32 bytes or 16 words,
              // so that the missing end record is all that is wrong.
              s[6] = static_cast<char>(s.size() / 2);
          } },
    };
    for (const Case& k : cases) {
        // Each case damages its own copy, so one fault does not hide another.
        std::string bad = good;
        k.spoil(bad);
        EXPECT_EQ(from_bytes(bad), 0) << k.name;
    }
    // A file that does not exist and a null memory handle both give 0, like damaged contents.
    EXPECT_EQ(GetMetaFile("C:\\NONE.WMF"), 0);
    EXPECT_EQ(SetMetaFileBits(0), 0);
}
