// The list-box window procedure ("LISTBOX", and "ComboLBox" for the lists
// of combo boxes), and the way a combo box makes a list it owns.
#pragma once

#include "controls/listbox_state.h"
#include "win/gdi.h"

namespace controls {

LRESULT listbox_proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// The metrics of a control's font (WM_SETFONT's, or the system font).
TEXTMETRIC font_metrics(HWND control);

// Makes a "ComboLBox" list whose notifications and owner-draw messages go
// as `owner` says from its creation on (WM_MEASUREITEM comes then).
HWND create_owned_list(const ListOwner& owner, DWORD style, int x, int y, int cx, int cy, HWND parent);

} // namespace controls
