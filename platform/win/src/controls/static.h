// The STATIC class: texts aligned left, centred or right, rectangles and
// frames in the system colours, and icons.
#pragma once

#include "win/user.h"

namespace controls {

LRESULT static_proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

} // namespace controls
