// The small pictures the common dialogs draw themselves: colour swatches in
// their sunken frames, the folders of the directories list, the drive of the
// drives box and the page of the print set-up's orientation.
#pragma once

#include "win/gdi.h"

namespace commdlg {

// A colour filling the rectangle inside a sunken one-pixel edge.
void draw_swatch(HDC hdc, const RECT& r, COLORREF color);
// A frame of `width` pixels in a colour around the rectangle, outside it.
void draw_outline(HDC hdc, const RECT& r, int width, COLORREF color);
// A folder 16 x 13 at (x, y); open folders show their front flap lowered.
void draw_folder(HDC hdc, int x, int y, bool open);
// A hard-disk drive 16 x 11 at (x, y).
void draw_drive(HDC hdc, int x, int y);
// An upright (portrait) page with a large "A", centred in the rectangle.
void draw_page(HDC hdc, const RECT& r);

} // namespace commdlg
