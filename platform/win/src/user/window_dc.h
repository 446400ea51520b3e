// Device contexts of windows over their top-level window's framebuffer,
// clipped to what the window may draw, and returned with the damage done.
#pragma once

#include "gdi/framebuffer.h"
#include "region/region.h"
#include "user/window_manager.h"

namespace user {

// A DC over the client area (client) or the whole window, its drawing
// limited to the visible region and, when given, to limit (framebuffer
// coordinates). 0 for a window with no top-level window.
HDC open_window_dc(Window& w, bool client, const win::Region* limit = nullptr);
// Ends a DC of open_window_dc: what it could reach counts as damage.
// False for a DC that is not a window DC.
bool close_window_dc(HDC hdc);
// A top-level window's framebuffer was made anew (resized): its open DCs
// draw into the new one. With null (the window is gone) they draw nowhere.
void retarget_window_dcs(HWND top, gdi::Framebuffer* pixels);
// Forgets every window DC (their pixels are gone with the windows).
void reset_window_dcs();

} // namespace user
