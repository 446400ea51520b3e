// Draws a window's frame in the layer's look: borders, sizing and dialog
// frames, the caption in the active or inactive colours with its boxes,
// and the scroll bars (the window's, and the parts of scroll-bar controls).
#pragma once

#include "user/frame_layout.h"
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
// Draws a bar's parts into any DC (a scroll-bar control's client area): the
// track with `track`, or the scroll-bar colour when it is 0.
void paint_scroll_bar_parts(HDC dc, const ScrollParts& parts, bool vertical, const ScrollBarState& s, int pressed,
                            HBRUSH track);

} // namespace user
