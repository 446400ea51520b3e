// The combo-box window procedure ("COMBOBOX"): a field (an edit, or a
// static field for CBS_DROPDOWNLIST) over a list that drops down.
#pragma once

#include "win/user.h"

namespace controls {

LRESULT combobox_proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

} // namespace controls
