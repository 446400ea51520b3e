// Draws a window's frame in the layer's look: borders, sizing and dialog
// frames, the caption in the active or inactive colours with its boxes,
// and the window scroll bars.
#pragma once

#include "user/window_manager.h"

namespace user {

// Draws the whole non-client area of a shown window into its framebuffer.
void paint_frame(Window& w);
// Draws one scroll bar only, with `pressed` (a hit-test code of the bar's
// parts, 0 for none) drawn pushed in.
void paint_scroll_bar(Window& w, bool vertical, int pressed = 0);

} // namespace user
