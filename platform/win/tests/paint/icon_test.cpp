// System icons and a class icon reaching the window's surface on the
// display; the icon resources themselves are the static control's tests'.
#include "paint_fixture.h"

#include "display/headless_backend.h"
#include "user/display_link.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace w16test {
namespace {

// The colour of a pixel of a DC.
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

TEST_F(IconTest, SystemApplicationIcon) {
    HICON app = LoadIcon(0, IDI_APPLICATION);
    ASSERT_NE(app, 0);
    EXPECT_EQ(LoadIcon(0, IDI_APPLICATION), app) << "the same icon, the same handle";
    Canvas c;
    ASSERT_TRUE(DrawIcon(c.dc, 0, 0, app));
    EXPECT_EQ(pixel(c.dc, 2, 4), k_black) << "the window's border";
    EXPECT_EQ(pixel(c.dc, 10, 6), 0x000080u) << "its caption";
    EXPECT_EQ(pixel(c.dc, 10, 20), k_white) << "its client area";
    EXPECT_EQ(pixel(c.dc, 0, 0), k_blue) << "around it, what was there";
    EXPECT_FALSE(DeleteObject(app)) << "an icon is no drawing object";
    EXPECT_TRUE(DestroyIcon(app));
    EXPECT_FALSE(DestroyIcon(0));
    EXPECT_EQ(LoadIcon(0, MAKEINTRESOURCE(32000)), 0) << "no such system icon";
}

// The message boxes' pictures: drawn over a blue canvas, each leaves its
// corners blue and draws its middle.
TEST_F(IconTest, SystemIconsOfTheMessageBoxes) {
    for (LPCSTR name : { IDI_HAND, IDI_QUESTION, IDI_EXCLAMATION, IDI_ASTERISK }) {
        HICON icon = LoadIcon(0, name);
        ASSERT_NE(icon, 0) << reinterpret_cast<std::uintptr_t>(name);
        Canvas c;
        ASSERT_TRUE(DrawIcon(c.dc, 4, 4, icon));
        EXPECT_EQ(pixel(c.dc, 4, 4), k_blue) << "a corner shows through";
        EXPECT_NE(pixel(c.dc, 4 + 7, 4 + 16), k_blue) << "the picture is drawn";
    }
    EXPECT_NE(LoadIcon(0, IDI_HAND), LoadIcon(0, IDI_QUESTION));
}

TEST_F(IconTest, ClassIconReachesTheWindowsSurface) {
    ::setenv("W16_DISPLAY", "headless", 1);
    WNDCLASS wc {};
    wc.lpfnWndProc = DefWindowProc;
    wc.hIcon = LoadIcon(0, IDI_APPLICATION);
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
    EXPECT_EQ(s->icon.pixels[4 * 32 + 2], 0xFF000000u) << "the border, drawn";
    EXPECT_EQ(s->icon.pixels[0] >> 24, 0u) << "outside the window picture the screen shows through";
}

} // namespace
} // namespace w16test
