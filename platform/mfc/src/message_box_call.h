// The one place the framework's message boxes reach the window layer, so
// switching to the layer's own message box is one line.
#pragma once

#include "win/types.h"

namespace mfc::detail {

int show_message_box(HWND hWndOwner, LPCSTR lpszText, LPCSTR lpszCaption, UINT nType);

} // namespace mfc::detail
