// The colour dialog's boxes: the 48 basic colours and the 16 custom ones,
// where each box lies (in dialog units) and which box a colour is.
#pragma once

#include "win/gdi.h"
#include "win/types.h"

#include <array>
#include <optional>

namespace commdlg {

constexpr int COLOR_COLUMNS = 8;
constexpr int BASIC_COLORS = 48;
constexpr int CUSTOM_COLORS = 16;

const std::array<COLORREF, BASIC_COLORS>& basic_colors();

// Boxes are numbered basic ones 0..47, then custom ones 48..63.
// A box's rectangle in dialog units.
RECT color_box_rect(int index);
// The first box (basic, then custom) showing the colour.
std::optional<int> color_box_of(COLORREF color, const COLORREF* custom);
} // namespace commdlg
