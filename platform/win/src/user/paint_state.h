// Update regions and the paint requests made from them.
#pragma once

#include "region/region.h"
#include "user/window_manager.h"

namespace user {

// The first window, parents before children, that is shown, has a non-empty
// update region or a frame to draw, and passes the filter; 0 when none.
HWND window_needing_paint(HWND filter);
// Adds an area (client coordinates) to a window's update region and to the
// children under it, unless WS_CLIPCHILDREN keeps them out and all_children
// is not set.
void invalidate(Window& w, win::Region area, bool erase, bool all_children);
// Takes an area (or all, when null) out of the update region.
void validate(Window& w, const win::Region* area);

} // namespace user
