// Update regions and the paint requests made from them.
#pragma once

#include "win/user.h"

namespace user {

// The first window, parents before children, that is shown, has a non-empty
// update region and passes the filter; 0 when none.
HWND window_needing_paint(HWND filter);

} // namespace user
