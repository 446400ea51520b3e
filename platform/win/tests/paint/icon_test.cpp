// Icons: an .ICO resource's 32x32 image drawn through its mask, the system
// application icon, damaged bytes refused, and a class icon reaching the
// window's surface on the display.
#include "paint_fixture.h"

#include "display/headless_backend.h"
#include "user/display_link.h"
#include "win/resources.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace w16test {
namespace {

// The colour of a pixel of a memory DC's bitmap.
std::uint32_t pixel(HDC dc, int x, int y) {
    COLORREF c = GetPixel(dc, x, y);
    return static_cast<std::uint32_t>(GetRValue(c)) << 16 | static_cast<std::uint32_t>(GetGValue(c)) << 8 | GetBValue(c);
}

// A 40x40 memory DC filled with blue, for drawing icons on.
struct Canvas {
    HDC dc { CreateCompatibleDC(0) };
    HBITMAP bitmap { CreateBitmap(40, 40, 1, 32, nullptr) };
    HGDIOBJ old { SelectObject(dc, bitmap) };
    Canvas() {
        RECT all { 0, 0, 40, 40 };
        HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
        FillRect(dc, &all, blue);
        DeleteObject(blue);
    }
    ~Canvas() {
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
};

using IconTest = PaintTest;

// The test program's own instance, whose resources hold the icons.
const int k_here = 0;
HINSTANCE self() { return res::module_of(&k_here); }

TEST_F(IconTest, ResourceIconDrawsItsLargeImageThroughItsMask) {
    HICON icon = LoadIcon(self(), MAKEINTRESOURCE(1));
    ASSERT_NE(icon, 0);
    EXPECT_EQ(LoadIcon(self(), MAKEINTRESOURCE(1)), icon) << "the same icon, the same handle";
    Canvas c;
    ASSERT_TRUE(DrawIcon(c.dc, 4, 3, icon));
    EXPECT_EQ(pixel(c.dc, 4, 3), k_red) << "the 32x32 image, not the green 16x16 one";
    EXPECT_EQ(pixel(c.dc, 4 + 15, 3 + 31), k_red);
    EXPECT_EQ(pixel(c.dc, 4 + 16, 3), k_blue) << "the mask leaves the right half alone";
    EXPECT_EQ(pixel(c.dc, 4 + 31, 3 + 31), k_blue);
    EXPECT_EQ(pixel(c.dc, 3, 3), k_blue) << "nothing drawn outside the icon";
    EXPECT_FALSE(DeleteObject(icon)) << "an icon is no drawing object";
    EXPECT_TRUE(DestroyIcon(icon));
}

TEST_F(IconTest, SystemApplicationIconAndBadInput) {
    HICON app = LoadIcon(0, IDI_APPLICATION);
    ASSERT_NE(app, 0);
    Canvas c;
    ASSERT_TRUE(DrawIcon(c.dc, 0, 0, app));
    EXPECT_EQ(pixel(c.dc, 2, 4), k_black) << "the window's border";
    EXPECT_EQ(pixel(c.dc, 10, 6), 0x000080u) << "its caption";
    EXPECT_EQ(pixel(c.dc, 10, 20), k_white) << "its client area";
    EXPECT_EQ(pixel(c.dc, 0, 0), k_blue) << "around it, what was there";

    EXPECT_EQ(LoadIcon(self(), MAKEINTRESOURCE(2)), 0) << "an icon cut short inside its mask";
    EXPECT_EQ(LoadIcon(self(), MAKEINTRESOURCE(99)), 0) << "no such icon";
    EXPECT_EQ(LoadIcon(0, nullptr), 0);
    EXPECT_FALSE(DrawIcon(c.dc, 0, 0, 0));
    EXPECT_FALSE(DrawIcon(c.dc, 0, 0, static_cast<HICON>(GetStockObject(WHITE_BRUSH))));
    EXPECT_FALSE(DestroyIcon(0));
}

TEST_F(IconTest, ClassIconReachesTheWindowsSurface) {
    ::setenv("W16_DISPLAY", "headless", 1);
    WNDCLASS wc {};
    wc.lpfnWndProc = DefWindowProc;
    wc.hIcon = LoadIcon(self(), MAKEINTRESOURCE(1));
    wc.lpszClassName = "WithIcon";
    ASSERT_TRUE(RegisterClass(&wc));
    HWND hwnd = CreateWindow("WithIcon", "icon", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 120, 80, 0, 0, 0, nullptr);
    ASSERT_NE(hwnd, 0);
    auto* b = dynamic_cast<display::HeadlessBackend*>(user::display_backend());
    ASSERT_NE(b, nullptr);
    const display::HeadlessSurface* s = b->surface(hwnd);
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->icon.width, 32);
    ASSERT_EQ(s->icon.height, 32);
    EXPECT_EQ(s->icon.pixels[0], 0xFFFF0000u) << "red, drawn";
    EXPECT_EQ(s->icon.pixels[31] >> 24, 0u) << "the see-through half has no alpha";
}

} // namespace
} // namespace w16test
