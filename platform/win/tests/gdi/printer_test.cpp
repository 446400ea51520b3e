// Printers: the WIN.INI list and its blocks, a two-page PDF compared with
// the same calls on a 300-dpi memory DC, its text read back, the
// character-stream printer's file, the printer without bitmaps, the abort
// procedure and refused printers.
#include "canvas.h"

#include "gdi/printers.h"
#include "machine_fixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

using gditest::Canvas;

// Prints through the GDI calls and inspects the files that come out. A job runs as StartDoc, then
// StartPage, drawing and EndPage for each page, then EndDoc. PDF output is judged by command-line
// tools: pdfinfo counts pages, pdftotext reads the text back and pdftoppm renders pages to pixels.
// Both the printer and the reference canvas are drawn by draw_page, so a difference between the
// images comes from the output path and not from the calls.
class Printers : public w16test::MachineTest {};

namespace {

// Looks up the driver and port that belong to the device name. An unknown name gives 0, and the
// caller deletes the DC.
HDC printer_dc(const char* device) {
    auto p = gdi::find_printer(device);
    return p ? CreateDC(p->driver.c_str(), device, p->port.c_str(), nullptr) : 0;
}

// One page of what the book printing draws: text, rules, a framed box and
// a picture, in MM_LOENGLISH.
void draw_page(HDC dc, int page, HBITMAP picture) {
    // Units are hundredths of an inch with y pointing up, so positions down the page are negative.
    // At 300 dpi, 100 units are 300 pixels.
    SetMapMode(dc, MM_LOENGLISH);
    LOGFONT lf {};
    // A negative height is the character height: 20 units, or 60 pixels at 300 dpi.
    lf.lfHeight = -20;
    std::strcpy(lf.lfFaceName, "Tms Rmn");
    HFONT f = CreateFontIndirect(&lf);
    HGDIOBJ old = SelectObject(dc, f);
    char line[64];
    std::snprintf(line, sizeof line, "Page %d of the printed book", page);
    TextOut(dc, 100, -100, line, static_cast<int>(std::strlen(line)));
    MoveTo(dc, 100, -150);
    LineTo(dc, 700, -150);
    SelectObject(dc, GetStockObject(BLACK_BRUSH));
    // The right edge depends on the page, 400 on page 1 and 500 on page 2, so swapped or repeated
    // pages would not match. On page 2 the box reaches under the next frame, whose NULL_BRUSH
    // leaves the black in place.
    Rectangle(dc, 100, -200, 300 + 100 * page, -400);
    SelectObject(dc, GetStockObject(NULL_BRUSH));
    Rectangle(dc, 400, -200, 700, -400);
    HDC mem = CreateCompatibleDC(dc);
    HGDIOBJ old_bmp = SelectObject(mem, picture);
    SaveDC(dc);
    POINT at { 100, -500 };
    // The conversion uses the current mapping mode, so it has to come before the switch to
    // MM_TEXT. At 300 dpi (100, -500) becomes (300, 1500). In MM_TEXT the picture then goes out
    // one bitmap pixel to one device pixel, and RestoreDC brings the inch units back.
    LPtoDP(dc, &at, 1);
    SetMapMode(dc, MM_TEXT);
    BitBlt(dc, at.x, at.y, 300, 150, mem, 0, 0, SRCCOPY);
    RestoreDC(dc, -1);
    SelectObject(mem, old_bmp);
    DeleteDC(mem);
    SelectObject(dc, old);
    DeleteObject(f);
}

// The caller owns the returned bitmap.
HBITMAP checker_picture(HDC reference) {
    HBITMAP b = CreateCompatibleBitmap(reference, 300, 150);
    HDC mem = CreateCompatibleDC(reference);
    HGDIOBJ old = SelectObject(mem, b);
    PatBlt(mem, 0, 0, 300, 150, WHITENESS);
    // Squares of 50 pixels: rows 0 and 100 are black from x 0, 100 and 200, row 50 from x 50, 150
    // and 250.
    for (int y = 0; y < 150; y += 50)
        for (int x = (y / 50) % 2 * 50; x < 300; x += 100)
            PatBlt(mem, x, y, 50, 50, BLACKNESS);
    // The bitmap has to leave this DC, or draw_page could not select it into its own.
    SelectObject(mem, old);
    DeleteDC(mem);
    return b;
}

// A PGM file (P5, 8 bits) as rows of bytes.
std::vector<std::string> read_pgm(const std::string& path, int& width, int& height) {
    // If the file can't be opened, width and height keep the caller's values and the size
    // assertions there fail before a pixel is looked up.
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int maxval = 0;
    in >> magic >> width >> height >> maxval;
    // Exactly one whitespace byte parts the header from the pixels. Skipping more could swallow
    // pixel bytes that look like blanks.
    in.get();
    std::vector<std::string> rows(static_cast<std::size_t>(height), std::string(static_cast<std::size_t>(width), '\0'));
    for (std::string& r : rows)
        in.read(r.data(), width);
    return rows;
}

// Returns what the shell command wrote to standard output. A failed start gives an empty string,
// and the exit status is not reported.
std::string run(const std::string& command) {
    std::string out;
    FILE* p = ::popen(command.c_str(), "r");
    if (!p)
        return out;
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0)
        out.append(buf, n);
    ::pclose(p);
    return out;
}

int page_count(const std::string& pdf) {
    std::string info = run("pdfinfo '" + pdf + "' 2>/dev/null");
    std::size_t at = info.find("Pages:");
    // The 6 steps over "Pages:", and atoi skips the blanks that follow. Without that line the
    // result is -1, which matches no expected count.
    return at == std::string::npos ? -1 : std::atoi(info.c_str() + at + 6);
}

} // namespace

TEST_F(Printers, ListedAsWindowsListsThemWithTheirBlocks) {
    auto list = gdi::installed_printers();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].device, "PDF Printer");
    auto def = gdi::default_printer();
    ASSERT_TRUE(def.has_value());
    EXPECT_EQ(def->driver, "PDFPRN");
    // The block is a DEVNAMES header followed by strings, found at offsets counted from the start
    // of the block. The pointer holds only while the block is locked, and the test frees the
    // handle.
    HGLOBAL names = gdi::make_devnames(*def, true);
    const char* block = static_cast<const char*>(GlobalLock(names));
    DEVNAMES dn {};
    std::memcpy(&dn, block, sizeof dn);
    EXPECT_STREQ(block + dn.wDriverOffset, "PDFPRN");
    EXPECT_STREQ(block + dn.wDeviceOffset, "PDF Printer");
    EXPECT_STREQ(block + dn.wOutputOffset, "LPT1:");
    EXPECT_EQ(dn.wDefault, DN_DEFAULTPRN);
    GlobalUnlock(names);
    GlobalFree(names);
    HGLOBAL mode = gdi::make_devmode(*def);
    const auto* dm = static_cast<const DEVMODE*>(GlobalLock(mode));
    EXPECT_STREQ(dm->dmDeviceName, "PDF Printer");
    EXPECT_EQ(dm->dmSpecVersion, DM_SPECVERSION);
    GlobalUnlock(mode);
    GlobalFree(mode);
}

TEST_F(Printers, UnknownPrintersAndTheirKinds) {
    EXPECT_EQ(CreateDC("PDFPRN", "No Such Printer", "LPT1:", nullptr), 0);
    // A known device is not enough: the driver name has to belong to it.
    EXPECT_EQ(CreateDC("OTHER", "PDF Printer", "LPT1:", nullptr), 0);
    EXPECT_EQ(CreateDC(nullptr, nullptr, nullptr, nullptr), 0);
    HDC text = printer_dc("Text Printer");
    EXPECT_EQ(GetDeviceCaps(text, TECHNOLOGY), DT_CHARSTREAM);
    DeleteDC(text);
    HDC draft = printer_dc("Draft Printer");
    EXPECT_EQ(GetDeviceCaps(draft, TECHNOLOGY), DT_RASPRINTER);
    EXPECT_EQ(GetDeviceCaps(draft, RASTERCAPS) & RC_BITBLT, 0);
    DeleteDC(draft);
    // A document needs a printer DC; neither 0 nor a canvas DC will do.
    EXPECT_EQ(StartDoc(0, nullptr), SP_ERROR);
    Canvas c(1, 1);
    EXPECT_EQ(StartDoc(c.dc(), nullptr), SP_ERROR);
}

TEST_F(Printers, PdfPagesMatchTheSameCallsOnA300DpiBitmapAndKeepTheirText) {
    HDC dc = printer_dc("PDF Printer");
    ASSERT_NE(dc, 0);
    HBITMAP picture = checker_picture(dc);
    DOCINFO info { sizeof(DOCINFO), "Book", nullptr };
    ASSERT_GT(StartDoc(dc, &info), 0);
    for (int page = 1; page <= 2; ++page) {
        ASSERT_GT(StartPage(dc), 0);
        draw_page(dc, page, picture);
        ASSERT_GT(EndPage(dc), 0);
    }
    ASSERT_GT(EndDoc(dc), 0);
    // The DOCINFO names no output file, so the job goes to the SPOOL directory, numbered 1 as the
    // first job here.
    std::string pdf = drive_c() + "/SPOOL/PRN00001.PDF";
    ASSERT_EQ(read_host_file("SPOOL/PRN00001.PDF").substr(0, 5), "%PDF-");

    EXPECT_EQ(page_count(pdf), 2);
    std::string text = run("pdftotext '" + pdf + "' - 2>/dev/null");
    EXPECT_NE(text.find("Page 1 of the printed book"), std::string::npos) << text;
    EXPECT_NE(text.find("Page 2 of the printed book"), std::string::npos) << text;

    ASSERT_EQ(std::system(("pdftoppm -r 300 -gray '" + pdf + "' '" + root() + "/page'").c_str()), 0);
    for (int page = 1; page <= 2; ++page) {
        // The canvas covers only the printable area. The full page is 2550 by 3300 pixels with a
        // margin of 75 on each side, which leaves 2400 by 3150.
        gditest::Canvas expect(2400, 3150, dc);
        draw_page(expect.dc(), page, picture);
        int w = 0, h = 0;
        auto rows = read_pgm(root() + "/page-" + std::to_string(page) + ".pgm", w, h);
        ASSERT_EQ(w, 2550);
        ASSERT_EQ(h, 3300);
        // Every second pixel in both directions is compared, 1,890,000 samples a page, of which 1
        // percent may differ. The ink ratio divides pixels dark in both images by those dark in
        // either, so the large white area can't hide shifted text or rules.
        long equal = 0, total = 0, ink_both = 0, ink_any = 0;
        for (int y = 0; y < 3150; y += 2)
            for (int x = 0; x < 2400; x += 2) {
                bool want = GetRValue(expect.at(x, y)) < 128;
                // Adding 75 skips the margin. Without the cast a light byte could be negative as a
                // char and would pass for dark.
                bool got = static_cast<unsigned char>(rows[static_cast<std::size_t>(y + 75)][static_cast<std::size_t>(x + 75)]) < 128;
                equal += want == got;
                ++total;
                ink_both += want && got;
                ink_any += want || got;
            }
        EXPECT_GE(equal * 100, total * 99) << "page " << page;
        EXPECT_GE(ink_both * 100, ink_any * 90) << "page " << page;
    }
    DeleteObject(picture);
    DeleteDC(dc);
}

TEST_F(Printers, CharacterStreamPrinterWritesTheTextAsADosFile) {
    HDC dc = printer_dc("Text Printer");
    DOCINFO info { sizeof(DOCINFO), "Notes", "C:\\OUT.TXT" };
    ASSERT_GT(StartDoc(dc, &info), 0);
    StartPage(dc);
    SelectObject(dc, GetStockObject(DEVICE_DEFAULT_FONT));
    TextOut(dc, 0, 0, "First line", 10);
    // The byte 0xE9 is an accented e in the Windows code page and 0x82 in the OEM one, so the
    // expected file shows the conversion.
    TextOut(dc, 0, 100, "Second caf\xe9", 11);
    EndPage(dc);
    StartPage(dc);
    TextOut(dc, 0, 0, "Next page", 9);
    EndPage(dc);
    ASSERT_GT(EndDoc(dc), 0);
    // The text in the OEM code page, lines ending CR LF, pages parted by form feeds.
    EXPECT_EQ(read_host_file("OUT.TXT"), "First line\r\nSecond caf\x82\r\n\fNext page\r\n");
    DeleteDC(dc);
}

namespace {
// The callback receives no pointer of the test's own, so its counters live outside the test and
// are reset before each job.
int g_abort_calls = 0;
int g_abort_after = 0;
// Returns FALSE from call number g_abort_after on: with 2, the first call gives 1 < 2 and goes on,
// the second gives 2 < 2 and cancels.
BOOL counting_abort(HDC, int) { return ++g_abort_calls < g_abort_after; }
} // namespace

TEST_F(Printers, AbortProcedureRunsEachPageAndCanCancel) {
    HDC dc = printer_dc("PDF Printer");
    g_abort_calls = 0;
    g_abort_after = 100;
    SetAbortProc(dc, counting_abort);
    DOCINFO info { sizeof(DOCINFO), "Doc", "C:\\KEEP.PDF" };
    StartDoc(dc, &info);
    for (int i = 0; i < 3; ++i) {
        StartPage(dc);
        EXPECT_GT(EndPage(dc), 0);
    }
    EXPECT_GT(EndDoc(dc), 0);
    // Three pages give three calls, so StartPage and EndDoc add none.
    EXPECT_EQ(g_abort_calls, 3);
    EXPECT_EQ(page_count(drive_c() + "/KEEP.PDF"), 3);

    g_abort_calls = 0;
    // The procedure set earlier stays with the DC for this second job.
    g_abort_after = 2;
    DOCINFO gone { sizeof(DOCINFO), "Doc", "C:\\GONE.PDF" };
    StartDoc(dc, &gone);
    StartPage(dc);
    EXPECT_GT(EndPage(dc), 0);
    StartPage(dc);
    EXPECT_EQ(EndPage(dc), SP_APPABORT);
    // The abort ended the whole document, so no further page can start, and no output is left to
    // read.
    EXPECT_EQ(StartPage(dc), SP_ERROR);
    EXPECT_TRUE(read_host_file("GONE.PDF").empty());
    DeleteDC(dc);
}

TEST_F(Printers, EscapesOfThePrintingFramework) {
    HDC dc = printer_dc("PDF Printer");
    int code = GETPHYSPAGESIZE;
    // The query takes the escape's number through the input pointer and answers 1 if it is
    // supported, 0 if not.
    EXPECT_EQ(Escape(dc, QUERYESCSUPPORT, sizeof code, reinterpret_cast<LPCSTR>(&code), nullptr), 1);
    code = 4242;
    EXPECT_EQ(Escape(dc, QUERYESCSUPPORT, sizeof code, reinterpret_cast<LPCSTR>(&code), nullptr), 0);
    POINT size {}, offset {};
    Escape(dc, GETPHYSPAGESIZE, 0, nullptr, &size);
    Escape(dc, GETPRINTINGOFFSET, 0, nullptr, &offset);
    // This is 8.5 by 11 inches at 300 dpi. The offset of 75 is the quarter-inch margin used when
    // the PDF pages are compared.
    EXPECT_EQ(size.x, 2550);
    EXPECT_EQ(size.y, 3300);
    EXPECT_EQ(offset.x, 75);
    EXPECT_EQ(Escape(dc, 4242, 0, nullptr, nullptr), 0);
    DeleteDC(dc);
}
