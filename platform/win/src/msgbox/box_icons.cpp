// The message-box icons as little pictures made from shapes and letter
// patterns, painted pixel by pixel over what is behind them.
#include "msgbox/box_icons.h"

#include "win/user_msgbox.h"

#include <array>
#include <cmath>
#include <string_view>

namespace msgbox {
namespace {

// Picks one of four pictures from the icon bits of a message box style and sets its pixels
// straight into the caller's device context. A ground shape goes down first, decided pixel by
// pixel with a distance test, and the letter pattern is written over it; in the other order the
// ground would cover the letters. No state is kept between calls.
constexpr int k_size = 32;

// The letters: '#' is ink.
constexpr std::array<std::string_view, 16> k_question = {
    "..######..", ".########.", "###....###", "##......##", "........##", ".......###", "......###.", ".....###..",
    "....###...", "....##....", "....##....", "..........", "..........", "....##....", "....##....", "..........",
};
constexpr std::array<std::string_view, 16> k_exclamation = {
    "....##....", "...####...", "...####...", "...####...", "...####...", "....##....", "....##....", "....##....",
    "....##....", "....##....", "..........", "..........", "....##....", "...####...", "....##....", "..........",
};
constexpr std::array<std::string_view, 16> k_information = {
    "....##....", "...####...", "....##....", "..........", "..........", "..####....", "...###....", "....##....",
    "....##....", "....##....", "....##....", "....##....", "....##....", "...####...", "..######..", "..........",
};
constexpr std::array<std::array<std::string_view, 7>, 4> k_stop = { {
    { ".###.", "#...#", "#....", ".###.", "....#", "#...#", ".###." },
    { "#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.." },
    { ".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###." },
    { "####.", "#...#", "#...#", "####.", "#....", "#....", "#...." },
} };

constexpr COLORREF k_black = RGB(0, 0, 0);
constexpr COLORREF k_white = RGB(255, 255, 255);

// Distance-based shapes centred in the icon: a disc and an octagon (a
// square with its corners cut).
double centre_offset(int v) { return v + 0.5 - k_size / 2.0; }

// Pixels are tested at their centres: columns 15 and 16 lie at -0.5 and 0.5, which keeps the shape
// symmetric. With radius 13 the middle rows run from column 3 (offset -12.5) to column 28.
bool in_disc(int x, int y, double radius) {
    double dx = centre_offset(x), dy = centre_offset(y);
    return dx * dx + dy * dy <= radius * radius;
}

// The sum test cuts the corners. For a half width of 15.5 its limit is 22.01, so column 0 is
// inside just for vertical offsets up to 6.5, rows 9 to 22.
bool in_octagon(int x, int y, double half) {
    double dx = std::abs(centre_offset(x)), dy = std::abs(centre_offset(y));
    return dx <= half && dy <= half && dx + dy <= half * 1.42;
}

template <std::size_t N>
void draw_glyph(HDC hdc, int x, int y, const std::array<std::string_view, N>& glyph, COLORREF ink) {
    for (std::size_t row = 0; row < N; ++row)
        for (std::size_t col = 0; col < glyph[row].size(); ++col)
            if (glyph[row][col] == '#')
                SetPixel(hdc, x + static_cast<int>(col), y + static_cast<int>(row), ink);
}

// A disc with a black outline and a shadow to its lower right, filled with
// the face colour.
void draw_round(HDC hdc, int x, int y, COLORREF face) {
    for (int py = 0; py < k_size; ++py)
        for (int px = 0; px < k_size; ++px) {
            // The disc is tested before the shadow, so grey shows just where the shifted disc
            // sticks out, as far as column 30.
            if (in_disc(px, py, 13.0))
                SetPixel(hdc, x + px, y + py, in_disc(px, py, 12.0) ? face : k_black);
            else if (in_disc(px - 2, py - 2, 13.0))
                SetPixel(hdc, x + px, y + py, RGB(128, 128, 128));
        }
}

void draw_stop(HDC hdc, int x, int y) {
    for (int py = 0; py < k_size; ++py)
        for (int px = 0; px < k_size; ++px) {
            if (!in_octagon(px, py, 15.5))
                continue;
            // On a middle row, column 0 ends up black, column 1 white and column 2 red, because
            // the half widths shrink by one pixel.
            COLORREF c = RGB(255, 0, 0);
            if (!in_octagon(px, py, 14.5))
                c = k_black;
            else if (!in_octagon(px, py, 13.5))
                c = k_white;
            SetPixel(hdc, x + px, y + py, c);
        }
    // The letters start at columns 4, 10, 16 and 22; being five wide, they stay one column apart.
    for (int letter = 0; letter < 4; ++letter)
        draw_glyph(hdc, x + 4 + letter * 6, y + 12, k_stop[static_cast<std::size_t>(letter)], k_white);
}

} // namespace

void draw_box_icon(HDC hdc, int x, int y, UINT icon) {
    // The box's paint handler passes its whole style, so the button and mode bits are masked off
    // here.
    switch (icon & MB_ICONMASK) {
    case MB_ICONHAND: draw_stop(hdc, x, y); break;
    case MB_ICONQUESTION:
        draw_round(hdc, x, y, k_white);
        draw_glyph(hdc, x + 11, y + 8, k_question, RGB(0, 128, 0));
        break;
    case MB_ICONEXCLAMATION:
        draw_round(hdc, x, y, RGB(255, 255, 0));
        draw_glyph(hdc, x + 11, y + 8, k_exclamation, k_black);
        break;
    case MB_ICONASTERISK:
        draw_round(hdc, x, y, k_white);
        draw_glyph(hdc, x + 11, y + 8, k_information, RGB(0, 0, 255));
        break;
    default: break;
    }
}

} // namespace msgbox
