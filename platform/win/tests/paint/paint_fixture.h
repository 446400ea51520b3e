// Windows with class brushes over the recording window class, and a look at
// the pixels of their top-level window's framebuffer.
#pragma once

#include "window_fixture.h"

#include "user/surfaces.h"

#include <cstdint>

namespace w16test {

class PaintTest : public WindowTest {
protected:
    void SetUp() override;
    // A recording window of a class with this background brush.
    HWND make_brushed(HBRUSH brush, DWORD style, HWND parent = 0, int x = 10, int y = 20, int cx = 200, int cy = 100);
    // The pixel (0x00RRGGBB) at a client point of a window.
    std::uint32_t client_pixel(HWND hwnd, int x, int y);
    // The pixel at a point of a top-level window's framebuffer.
    std::uint32_t window_pixel(HWND top, int x, int y);
    // Fills a client rectangle through GetDC.
    void fill(HWND hwnd, RECT r, COLORREF color);
};

constexpr std::uint32_t k_red = 0xFF0000, k_blue = 0x0000FF, k_white = 0xFFFFFF, k_black = 0x000000;

} // namespace w16test
