// The frame of an overlapped window with caption, sizing frame, boxes and
// both scroll bars, active and inactive, against the reference picture
// kept beside the tests (W16_WRITE_REFERENCE=1 writes it anew).
#include "paint_fixture.h"

#include "gdi/png.h"

#include <png.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

using w16test::PaintTest;

namespace {

// Used for both writing and reading, so a rewritten picture is the one the next run compares with.
const std::string k_reference = std::string(W16_PAINT_REFERENCES) + "/overlapped_frame.png";

// The picture's pixels as 0x00RRGGBB, or nothing when it cannot be read.
std::vector<std::uint32_t> read_png(const std::string& path, int& width, int& height) {
    // The simplified libpng interface needs a zeroed structure with its version set before the
    // first call.
    png_image image {};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return {};
    // Bytes in the order B, G, R, A read as 0xAARRGGBB in a little-endian 32-bit word, which
    // matches the framebuffer's layout once the alpha is masked off. One word per pixel is also
    // exactly the buffer size this format needs with the default row stride of 0.
    image.format = PNG_FORMAT_BGRA;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(image.width) * image.height);
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr))
        return {};
    // The sizes are set only after a successful read; on failure the caller's values stay as they
    // were and the empty vector is the signal.
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    for (auto& p : pixels)
        p &= 0xFFFFFF;
    return pixels;
}

} // namespace

TEST_F(PaintTest, TheOverlappedFrameMatchesItsReferenceActiveAndInactive) {
    HWND hwnd = make_brushed(static_cast<HBRUSH>(COLOR_WINDOW + 1),
                             WS_OVERLAPPEDWINDOW | WS_HSCROLL | WS_VSCROLL | WS_VISIBLE, 0, 10, 10, 240, 160);
    SetWindowText(hwnd, "Frame");
    w16drive::pump();
    // The first copy has to show the active frame, so the test stops here if another window is
    // active.
    ASSERT_EQ(GetActiveWindow(), hwnd);
    gdi::Framebuffer* fb = user::surface_of(hwnd);
    ASSERT_NE(fb, nullptr);
    int w = fb->width(), h = fb->height();
    // Two pictures side by side with a grey gap of 8 columns. For w = 240 the sheet is 488 wide,
    // the gap covers columns 240 to 247 and the inactive picture begins at 248.
    gdi::Framebuffer both(2 * w + 8, h, 0x808080);
    // Looks the surface up again for each row instead of keeping fb, so the second copy takes
    // whatever surface the window has after the message below.
    auto copy_into = [&](int at) {
        for (int y = 0; y < h; ++y)
            std::copy_n(user::surface_of(hwnd)->row(y), w, both.row(y) + at);
    };
    copy_into(0);
    // Redraws the frame as inactive at once, without making another window active, so no pump is
    // needed before the second copy.
    SendMessage(hwnd, WM_NCACTIVATE, FALSE, 0);
    copy_into(w + 8);

    // What the picture must show, whatever the reference says.
    EXPECT_EQ(both.row(10)[60], 0x000080u) << "active caption";
    // The same point of the frame as in the check above, shifted by the first picture and the gap.
    EXPECT_EQ(both.row(10)[w + 8 + 60], 0xFFFFFFu) << "inactive caption";
    EXPECT_EQ(both.row(0)[60], 0x000000u) << "outer frame line";
    EXPECT_EQ(both.row(1)[60], 0xC0C0C0u) << "active sizing band";
    EXPECT_EQ(both.row(1)[w + 8 + 60], 0xFFFFFFu) << "inactive sizing band";

    std::string png = gdi::encode_png(both, both.bounds());
    ASSERT_FALSE(png.empty());
    // Any value counts, even an empty one. The colour checks above do not end the test when they
    // fail, so the picture is written all the same; skipping keeps the run from passing as a
    // comparison.
    if (std::getenv("W16_WRITE_REFERENCE")) {
        std::ofstream(k_reference, std::ios::binary) << png;
        GTEST_SKIP() << "wrote " << k_reference;
    }
    int rw = 0, rh = 0;
    std::vector<std::uint32_t> reference = read_png(k_reference, rw, rh);
    ASSERT_FALSE(reference.empty()) << "cannot read " << k_reference;
    // Both sizes must agree before the loop, which uses the reference's width and height to index
    // the drawn picture as well.
    ASSERT_EQ(rw, both.width());
    ASSERT_EQ(rh, both.height());
    int differ = 0;
    for (int y = 0; y < rh; ++y)
        for (int x = 0; x < rw; ++x)
            differ += reference[static_cast<std::size_t>(y) * rw + x] != (both.row(y)[x] & 0xFFFFFF);
    EXPECT_EQ(differ, 0) << "pixels unlike the reference";
}
