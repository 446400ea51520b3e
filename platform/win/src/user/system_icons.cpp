// The system icons, drawn by the layer: the application icon is a white
// window with a black border and a caption in the active caption colour;
// the hand, question, exclamation and asterisk are the message boxes'
// pictures.
#include "user/system_icons.h"

#include "msgbox/box_icons.h"
#include "win/gdi.h"

namespace user {
namespace {

constexpr int SIZE = 32;

Icon application_icon() {
    Icon icon { SIZE, SIZE, std::vector<std::uint32_t>(SIZE * SIZE, 0u), std::vector<bool>(SIZE * SIZE, true) };
    const RECT frame { 2, 4, 30, 28 };
    for (int y = frame.top; y < frame.bottom; ++y)
        for (int x = frame.left; x < frame.right; ++x) {
            bool border = x == frame.left || x == frame.right - 1 || y == frame.top || y == frame.bottom - 1;
            bool caption = y > frame.top && y < frame.top + 5;
            std::size_t i = static_cast<std::size_t>(y * SIZE + x);
            icon.colors[i] = border ? 0x000000u : caption ? 0x000080u : 0xFFFFFFu;
            icon.masked[i] = false;
        }
    return icon;
}

// A message box's picture as an icon: drawn once over black and once over
// white, a pixel that differs between the two is one it leaves alone.
Icon box_icon(UINT style) {
    Icon icon { SIZE, SIZE, std::vector<std::uint32_t>(SIZE * SIZE, 0u), std::vector<bool>(SIZE * SIZE, true) };
    HDC dc = CreateCompatibleDC(0);
    HBITMAP bitmap = CreateBitmap(SIZE, SIZE, 1, 32, nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    std::vector<COLORREF> over_black;
    for (int pass = 0; pass < 2; ++pass) {
        RECT all { 0, 0, SIZE, SIZE };
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(pass ? WHITE_BRUSH : BLACK_BRUSH)));
        msgbox::draw_box_icon(dc, 0, 0, style);
        for (int y = 0; y < SIZE; ++y)
            for (int x = 0; x < SIZE; ++x) {
                COLORREF c = GetPixel(dc, x, y);
                if (!pass) {
                    over_black.push_back(c);
                } else if (c == over_black[static_cast<std::size_t>(y * SIZE + x)]) {
                    std::size_t i = static_cast<std::size_t>(y * SIZE + x);
                    icon.colors[i] = static_cast<std::uint32_t>(GetRValue(c)) << 16 |
                                     static_cast<std::uint32_t>(GetGValue(c)) << 8 | GetBValue(c);
                    icon.masked[i] = false;
                }
            }
    }
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return icon;
}

} // namespace

std::optional<Icon> system_icon(WORD number) {
    switch (number) {
    case 32512: return application_icon();     // IDI_APPLICATION
    case 32513: return box_icon(MB_ICONHAND);  // IDI_HAND
    case 32514: return box_icon(MB_ICONQUESTION);
    case 32515: return box_icon(MB_ICONEXCLAMATION);
    case 32516: return box_icon(MB_ICONASTERISK);
    default: return std::nullopt;
    }
}

} // namespace user
