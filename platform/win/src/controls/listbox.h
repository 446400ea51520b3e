// The list-box window procedure ("LISTBOX", and "ComboLBox" for the lists
// of combo boxes), and the way a combo box makes a list it owns.
#pragma once

#include "controls/listbox_state.h"

namespace controls {

LRESULT listbox_proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// Makes a "ComboLBox" list whose notifications and owner-draw messages go
// as `owner` says from its creation on (WM_MEASUREITEM comes then).
HWND create_owned_list(const ListOwner& owner, DWORD style, int x, int y, int cx, int cy, HWND parent);

} // namespace controls
