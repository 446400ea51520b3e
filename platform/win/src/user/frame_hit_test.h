// The default answer to WM_NCHITTEST: which part of the frame, the client
// area or nothing lies under a screen point.
#pragma once

#include "user/window_manager.h"

namespace user {

LRESULT frame_hit_test(const Window& w, POINT screen);

} // namespace user
