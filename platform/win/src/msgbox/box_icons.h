// The four icons of message boxes (stop, question, exclamation,
// information), 32 by 32 pixels, drawn by the layer itself.
#pragma once

#include "win/gdi.h"

namespace msgbox {

// Draws the icon of an MB_ICON value with its top left at x, y; nothing for
// 0 or an unknown value.
void draw_box_icon(HDC hdc, int x, int y, UINT icon);

} // namespace msgbox
