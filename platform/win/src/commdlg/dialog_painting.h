// The small pictures the common dialogs draw themselves: colour swatches in
// their sunken frames, the folders of the directories list, the drive of the
// drives box and the page of the print set-up's orientation.
#pragma once

#include "win/gdi.h"
#include "win/user.h"

#include <string>

namespace commdlg {

// A colour filling the rectangle inside a sunken one-pixel edge.
void draw_swatch(HDC hdc, const RECT& r, COLORREF color);
// A frame of `width` pixels in a colour around the rectangle, outside it.
void draw_outline(HDC hdc, const RECT& r, int width, COLORREF color);
// A folder 16 x 13 at (x, y); open folders show their front flap lowered.
void draw_folder(HDC hdc, int x, int y, bool open);
// A hard-disk drive 16 x 11 at (x, y).
void draw_drive(HDC hdc, int x, int y);
// An owner-drawn list item's text at `text_x` in the list's colours (the
// selection's when selected) and its focus rectangle; what draws beside it
// is the caller's.
void draw_item_text(const DRAWITEMSTRUCT& item, int text_x, const std::string& text);
// The height of owner-drawn rows that hold a 16-pixel picture.
constexpr UINT PICTURE_ROW_HEIGHT = 16;

// An upright (portrait) page with a large "A", centred in the rectangle.
void draw_page(HDC hdc, const RECT& r);

} // namespace commdlg
