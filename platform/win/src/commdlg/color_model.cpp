// The 3.1 palette of basic colours, row by row, and the geometry of the two
// grids of boxes under their labels.
#include "commdlg/color_model.h"

namespace commdlg {

namespace {
// Grid origins and box pitch, in dialog units; the box is the pitch less a
// gap of 2 so that the selection frame fits between boxes.
constexpr int GRID_X = 6;
constexpr int BASIC_Y = 16;
constexpr int CUSTOM_Y = 108;
constexpr int PITCH_X = 17;
constexpr int PITCH_Y = 13;
constexpr int GAP = 3;
} // namespace

const std::array<COLORREF, BASIC_COLORS>& basic_colors() {
    static const std::array<COLORREF, BASIC_COLORS> colors = {
        RGB(255, 128, 128), RGB(255, 255, 128), RGB(128, 255, 128), RGB(0, 255, 128),
        RGB(128, 255, 255), RGB(0, 128, 255),   RGB(255, 128, 192), RGB(255, 128, 255),
        RGB(255, 0, 0),     RGB(255, 255, 0),   RGB(128, 255, 0),   RGB(0, 255, 64),
        RGB(0, 255, 255),   RGB(0, 128, 192),   RGB(128, 128, 192), RGB(255, 0, 255),
        RGB(128, 64, 64),   RGB(255, 128, 64),  RGB(0, 255, 0),     RGB(0, 128, 128),
        RGB(0, 64, 128),    RGB(128, 128, 255), RGB(128, 0, 64),    RGB(255, 0, 128),
        RGB(128, 0, 0),     RGB(255, 128, 0),   RGB(0, 128, 0),     RGB(0, 128, 64),
        RGB(0, 0, 255),     RGB(0, 0, 160),     RGB(128, 0, 128),   RGB(128, 0, 255),
        RGB(64, 0, 0),      RGB(128, 64, 0),    RGB(0, 64, 0),      RGB(0, 64, 64),
        RGB(0, 0, 128),     RGB(0, 0, 64),      RGB(64, 0, 64),     RGB(64, 0, 128),
        RGB(0, 0, 0),       RGB(128, 128, 0),   RGB(128, 128, 64),  RGB(128, 128, 128),
        RGB(64, 128, 128),  RGB(192, 192, 192), RGB(64, 0, 64),     RGB(255, 255, 255),
    };
    return colors;
}

RECT color_box_rect(int index) {
    bool custom = index >= BASIC_COLORS;
    int i = custom ? index - BASIC_COLORS : index;
    int x = GRID_X + (i % COLOR_COLUMNS) * PITCH_X;
    int y = (custom ? CUSTOM_Y : BASIC_Y) + (i / COLOR_COLUMNS) * PITCH_Y;
    return { x, y, x + PITCH_X - GAP, y + PITCH_Y - GAP };
}

std::optional<int> color_box_of(COLORREF color, const COLORREF* custom) {
    for (int i = 0; i < BASIC_COLORS; ++i)
        if (basic_colors()[static_cast<std::size_t>(i)] == color)
            return i;
    for (int i = 0; custom && i < CUSTOM_COLORS; ++i)
        if (custom[i] == color)
            return BASIC_COLORS + i;
    return std::nullopt;
}

} // namespace commdlg
