// The drawing layer against what a library does with the same bits, each
// ratio printed beside its anchor, measured in the same run:
//   BitBlt SRCCOPY of 1024x768: within 1.5x of pixman's composite;
//   PATINVERT and DSTINVERT: within 2x of that composite;
//   TextOut of 80 characters at 10 points, glyphs cached: within 1.5x of
//   cairo drawing the same text with the same font on an image surface;
//   CreateDIBitmap of a 1-bit 2550x3300 page: within 2x of a plain loop
//   expanding the same bits to 32-bit pixels.
// Counter x_of_anchor: this benchmark's time over its anchor's.
#include "gdi/font_faces.h"

#include <windows.h>

#include <benchmark/benchmark.h>
#include <cairo-ft.h>
#include <cairo.h>
#include <pixman.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int W = 1024, H = 768;
constexpr int PAGE_W = 2550, PAGE_H = 3300;
const char LINE[] = "The quick brown fox jumps over the lazy dog while the printer warms up; 0123456789";

std::map<std::string, double>& seconds() {
    static std::map<std::string, double> s;
    return s;
}

// Times the loop body and, for a measured benchmark, sets its ratio to the anchor.
template <typename Body>
void timed(benchmark::State& state, const std::string& name, const char* anchor, Body body) {
    double total = 0;
    long n = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        body();
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ++n;
    }
    seconds()[name] = total / static_cast<double>(n ? n : 1);
    if (anchor && seconds().count(anchor))
        state.counters["x_of_anchor"] = seconds()[name] / seconds()[anchor];
}

struct Dcs {
    HDC src, dst;
    HBITMAP sb, db;
    Dcs() {
        src = CreateCompatibleDC(0);
        dst = CreateCompatibleDC(0);
        sb = CreateBitmap(W, H, 1, 24, nullptr);
        db = CreateBitmap(W, H, 1, 24, nullptr);
        SelectObject(src, sb);
        SelectObject(dst, db);
        PatBlt(src, 0, 0, W, H, WHITENESS);
    }
};

Dcs& dcs() {
    static Dcs d;
    return d;
}

void anchor_pixman_composite(benchmark::State& state) {
    std::vector<std::uint32_t> a(W * H, 0xFFFFFF), b(W * H);
    pixman_image_t* ia = pixman_image_create_bits(PIXMAN_x8r8g8b8, W, H, a.data(), W * 4);
    pixman_image_t* ib = pixman_image_create_bits(PIXMAN_x8r8g8b8, W, H, b.data(), W * 4);
    timed(state, "composite", nullptr, [&] { pixman_image_composite32(PIXMAN_OP_SRC, ia, nullptr, ib, 0, 0, 0, 0, 0, 0, W, H); });
    benchmark::DoNotOptimize(b.data());
    pixman_image_unref(ia);
    pixman_image_unref(ib);
}

void bitblt_srccopy(benchmark::State& state) {
    timed(state, "srccopy", "composite", [] { BitBlt(dcs().dst, 0, 0, W, H, dcs().src, 0, 0, SRCCOPY); });
}

void patblt_patinvert(benchmark::State& state) {
    SelectObject(dcs().dst, GetStockObject(GRAY_BRUSH));
    timed(state, "patinvert", "composite", [] { PatBlt(dcs().dst, 0, 0, W, H, PATINVERT); });
}

void patblt_dstinvert(benchmark::State& state) {
    timed(state, "dstinvert", "composite", [] { PatBlt(dcs().dst, 0, 0, W, H, DSTINVERT); });
}

void anchor_cairo_text(benchmark::State& state) {
    const gdi::FontFace* face = gdi::open_face("Liberation Sans", false, false);
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 800, 40);
    cairo_t* cr = cairo_create(s);
    cairo_font_face_t* f = cairo_ft_font_face_create_for_ft_face(face->face, 0);
    cairo_set_font_face(cr, f);
    cairo_set_font_size(cr, 13); // 10 points on the 96-dpi screen
    cairo_set_source_rgb(cr, 0, 0, 0);
    timed(state, "cairo_text", nullptr, [&] {
        cairo_move_to(cr, 0, 20);
        cairo_show_text(cr, LINE);
    });
    cairo_destroy(cr);
    cairo_font_face_destroy(f);
    cairo_surface_destroy(s);
}

void textout_80(benchmark::State& state) {
    HDC dc = CreateCompatibleDC(0);
    HBITMAP b = CreateBitmap(800, 40, 1, 24, nullptr);
    SelectObject(dc, b);
    LOGFONT lf {};
    lf.lfHeight = -13;
    std::strcpy(lf.lfFaceName, "Arial");
    HFONT font = CreateFontIndirect(&lf);
    SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    TextOut(dc, 0, 0, LINE, 80); // fills the glyph cache
    timed(state, "textout", "cairo_text", [&] { TextOut(dc, 0, 0, LINE, 80); });
    DeleteDC(dc);
    DeleteObject(b);
    DeleteObject(font);
}

struct Page {
    std::vector<BYTE> info;
    std::vector<BYTE> bits;
    Page() : info(sizeof(BITMAPINFOHEADER) + 2 * sizeof(RGBQUAD)), bits(static_cast<std::size_t>((PAGE_W + 31) / 32 * 4) * PAGE_H) {
        auto* h = reinterpret_cast<BITMAPINFOHEADER*>(info.data());
        h->biSize = sizeof(BITMAPINFOHEADER);
        h->biWidth = PAGE_W;
        h->biHeight = PAGE_H;
        h->biPlanes = 1;
        h->biBitCount = 1;
        auto* colors = reinterpret_cast<RGBQUAD*>(info.data() + sizeof(BITMAPINFOHEADER));
        colors[0] = RGBQUAD { 0, 0, 0, 0 };
        colors[1] = RGBQUAD { 255, 255, 255, 0 };
        std::srand(7);
        for (BYTE& v : bits)
            v = static_cast<BYTE>(std::rand());
    }
};

Page& page() {
    static Page p;
    return p;
}

void anchor_expand_loop(benchmark::State& state) {
    const std::size_t stride = (PAGE_W + 31) / 32 * 4;
    std::vector<std::uint32_t> out(static_cast<std::size_t>(PAGE_W) * PAGE_H);
    const std::uint32_t colors[2] = { 0x000000, 0xFFFFFF };
    timed(state, "expand", nullptr, [&] {
        for (int y = 0; y < PAGE_H; ++y) {
            const BYTE* row = page().bits.data() + stride * static_cast<std::size_t>(PAGE_H - 1 - y);
            std::uint32_t* o = out.data() + static_cast<std::size_t>(y) * PAGE_W;
            for (int x = 0; x < PAGE_W; ++x)
                o[x] = colors[(row[x >> 3] >> (7 - (x & 7))) & 1];
        }
        benchmark::DoNotOptimize(out.data());
    });
}

void create_dibitmap_page(benchmark::State& state) {
    HDC screen = CreateCompatibleDC(0);
    auto* info = reinterpret_cast<BITMAPINFO*>(page().info.data());
    timed(state, "dib", "expand", [&] {
        HBITMAP b = CreateDIBitmap(screen, &info->bmiHeader, CBM_INIT, page().bits.data(), info, DIB_RGB_COLORS);
        DeleteObject(b);
    });
    DeleteDC(screen);
}

} // namespace

BENCHMARK(anchor_pixman_composite)->Unit(benchmark::kMicrosecond);
BENCHMARK(bitblt_srccopy)->Unit(benchmark::kMicrosecond);
BENCHMARK(patblt_patinvert)->Unit(benchmark::kMicrosecond);
BENCHMARK(patblt_dstinvert)->Unit(benchmark::kMicrosecond);
BENCHMARK(anchor_cairo_text)->Unit(benchmark::kMicrosecond);
BENCHMARK(textout_80)->Unit(benchmark::kMicrosecond);
BENCHMARK(anchor_expand_loop)->Unit(benchmark::kMillisecond);
BENCHMARK(create_dibitmap_page)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    // A machine root of its own, so the benchmark never touches the user's.
    char dir[] = "/tmp/w16gdi-XXXXXX";
    if (::mkdtemp(dir))
        ::setenv("W16_MACHINE", dir, 1);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::string cleanup = std::string("rm -rf '") + dir + "'";
    return std::system(cleanup.c_str()) == 0 ? 0 : 1;
}
