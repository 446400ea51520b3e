// The framework's map from window handles to CWnd objects, and the object
// whose window is being made (reached by its first message).
#pragma once

#include "handle_map.h"
#include "mfc/wnd.h"

namespace mfc::detail {

using WindowMap = HandleMap<CWnd, HWND, &CWnd::m_hWnd>;
WindowMap& window_map();

} // namespace mfc::detail
