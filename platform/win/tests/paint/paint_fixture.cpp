// Brushed classes and framebuffer pixels for the painting tests.
#include "paint_fixture.h"

#include <string>

namespace w16test {

void PaintTest::SetUp() { WindowTest::SetUp(); }

// Registers one class per brush value on first use and reuses it afterwards. COLOR_WINDOW + 1 is
// 6, so its class is Brushed6. Copying the recording class keeps the messages visible to take().
HWND PaintTest::make_brushed(HBRUSH brush, DWORD style, HWND parent, int x, int y, int cx, int cy) {
    std::string name = "Brushed" + std::to_string(brush);
    WNDCLASS rec {};
    GetClassInfo(0, "Rec", &rec);
    WNDCLASS wc {};
    if (!GetClassInfo(0, name.c_str(), &wc)) {
        wc = rec;
        wc.hbrBackground = brush;
        wc.lpszClassName = name.c_str();
        RegisterClass(&wc);
    }
    return CreateWindow(name.c_str(), "title", style, x, y, cx, cy, parent, 0, 0, nullptr);
}

std::uint32_t PaintTest::window_pixel(HWND top, int x, int y) {
    gdi::Framebuffer* fb = user::surface_of(top);
    // Masks off the top byte so that colours compare as 0x00RRGGBB. A window without a surface
    // gives 0xDEAD, which none of the named colours equals. The point must lie inside the
    // framebuffer, as it indexes the row directly.
    return fb ? fb->row(y)[x] & 0xFFFFFF : 0xDEAD;
}

std::uint32_t PaintTest::client_pixel(HWND hwnd, int x, int y) {
    POINT p { x, y };
    ClientToScreen(hwnd, &p);
    HWND top = hwnd;
    // GetParent also returns the owner of a popup, so the climb goes on only from child windows
    // and stops at the top-level window, whose surface holds the pixels.
    while (GetParent(top) && (GetWindowLong(top, GWL_STYLE) & WS_CHILD))
        top = GetParent(top);
    RECT r;
    GetWindowRect(top, &r);
    // The surface starts at the window's outer corner, so subtracting that corner from the screen
    // point accounts for the frame.
    return window_pixel(top, p.x - r.left, p.y - r.top);
}

void PaintTest::fill(HWND hwnd, RECT r, COLORREF color) {
    HDC dc = GetDC(hwnd);
    HBRUSH b = CreateSolidBrush(color);
    FillRect(dc, &r, b);
    DeleteObject(b);
    ReleaseDC(hwnd, dc);
}

} // namespace w16test
