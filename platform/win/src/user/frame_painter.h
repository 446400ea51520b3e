// Draws a window's frame in the layer's look: borders, sizing and dialog
// frames, the caption in the active or inactive colours with its boxes,
// and the window scroll bars.
#pragma once

#include "user/window_manager.h"

namespace user {

// A raised button face filling r: light_lines of highlight top and left,
// shadow_lines of shadow bottom and right; pushed in, one line of shadow top
// and left. Caption boxes and scroll arrows have 1 and 2, push buttons more.
void paint_button_face(HDC dc, const RECT& r, bool pushed, int light_lines, int shadow_lines);
// Draws the whole non-client area of a shown window into its framebuffer.
void paint_frame(Window& w);
// Draws one scroll bar only, with `pressed` (a hit-test code of the bar's
// parts, 0 for none) drawn pushed in.
void paint_scroll_bar(Window& w, bool vertical, int pressed = 0);

} // namespace user
