// Where a window may draw in its top-level window's framebuffer: its area
// cut by its parents' client areas, by the siblings above it where
// WS_CLIPSIBLINGS is set and by its own children under WS_CLIPCHILDREN.
#pragma once

#include "region/region.h"
#include "user/window_manager.h"

namespace user {

// The top-level window a window lies in (itself for a top-level window).
Window* top_level_of(Window& w);
// Whether the window and every parent have WS_VISIBLE and none is going away.
bool shown(const Window& w);
// Where the client area (client) or the window rectangle's top left lies in
// the top-level window's framebuffer.
POINT surface_offset(const Window& w, bool client);
// The pixels of the client area or the whole window that are the window's
// own, in framebuffer coordinates; empty while it is not shown.
win::Region visible_region(const Window& w, bool client);

} // namespace user
