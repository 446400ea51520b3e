// Drawing a button in the Windows 3.1 look: push buttons with their bevel
// and default border, check boxes, radio buttons, group boxes; owner-drawn
// buttons through WM_DRAWITEM to the parent.
#pragma once

#include "controls/button.h"

namespace controls {

// Draws the whole button into dc (its client area); `action` is the
// ODA_ value an owner-drawn button's parent is told.
void paint_button(HWND hwnd, HDC dc, const ButtonState& state, UINT action);

} // namespace controls
