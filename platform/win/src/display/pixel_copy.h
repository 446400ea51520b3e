// Copying a rectangle of a 32-bit framebuffer into a packed image, each
// pixel replicated into a scale-by-scale block; shared by both backends.
#pragma once

#include "display/display_backend.h"

namespace display {

// `rect` clipped to both the framebuffer and the target's size (in the
// framebuffer's pixels); empty when nothing is left.
Rect clip_to(const Rect& rect, int width, int height);

// Copies `rect` (already clipped) of `frame` to `target`, whose rows are
// `target_stride` bytes apart and which is `scale` times the frame's size.
void copy_scaled(const Framebuffer& frame, const Rect& rect, int scale, std::uint32_t* target,
                 std::size_t target_stride);

} // namespace display
