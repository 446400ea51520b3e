// Where a menu's items lie: the bar's items in rows that wrap when the
// window is narrow, and a popup's items in columns, each item's text and
// accelerator text measured in the system font.
#pragma once

#include "menus/menu_store.h"

#include <vector>

namespace menus {

// One row of the bar is SM_CYMENU - 1 high; a black line closes the bar.
int bar_row_height();
// The height of the bar for a window whose bar is `width` wide; 0 for no such menu.
int bar_height(HMENU menu, int width);
// Each item's rectangle, in the coordinates of `bar` (the bar's place in
// the window): rows from its top, MF_HELP items at the right end of their row.
std::vector<RECT> bar_item_rects(const Menu& menu, const RECT& bar);

// A popup item's text starts this far in, right of its check mark's room.
constexpr int k_popup_text_left = 16;

struct PopupLayout {
    int width { 0 };            // the client area, inside the border
    int height { 0 };
    std::vector<RECT> items;    // client coordinates
    std::vector<int> text_right; // where each item's accelerator text ends (its column's right margin)
};
PopupLayout popup_layout(const Menu& menu);

// The system font's metrics for menus.
int menu_text_height();
int menu_char_width();
// The text's width in the system font, '&' marks not counted.
int text_width(const std::string& label);

// Splits an item's text at its tab: the label and the accelerator text.
std::pair<std::string, std::string> split_label(const std::string& text);

} // namespace menus
