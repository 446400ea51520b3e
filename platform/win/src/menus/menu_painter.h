// Drawing menus in the Windows 3.1 look: the white bar with black texts
// and a closing black line, popups with check marks, greyed items, separators,
// right-aligned accelerator texts and underlined mnemonics; the selected
// item in the highlight colours.
#pragma once

#include "menus/menu_store.h"

namespace menus {

// The bar of `menu` into `bar` (the DC's coordinates), `selected` its
// highlighted item or -1.
void paint_bar(HDC dc, HMENU menu, const RECT& bar, int selected);
// A popup's items into its client area.
void paint_popup(HDC dc, HMENU menu, int selected);

} // namespace menus
