// Rectangle copies from the layer's framebuffers to the screen's images,
// replicating pixels for an integer scale.
#include "display/pixel_copy.h"

#include <algorithm>
#include <cstring>

namespace display {

namespace {

// A rectangle is first cut to size by clip_to and then copied by copy_scaled, which checks no
// bounds itself and relies on that. Row addresses are worked out in bytes because strides are in
// bytes and need not equal the row's pixels. Source coordinates times the scale give the place in
// the target.
const std::uint32_t* source_row(const Framebuffer& frame, int y) {
    return reinterpret_cast<const std::uint32_t*>(reinterpret_cast<const char*>(frame.pixels) +
                                                  frame.stride * static_cast<std::size_t>(y));
}

std::uint32_t* target_row(std::uint32_t* target, std::size_t stride, int y) {
    return reinterpret_cast<std::uint32_t*>(reinterpret_cast<char*>(target) + stride * static_cast<std::size_t>(y));
}

} // namespace

// Edges are clipped, not sizes: -5,0 20x10 within 12x8 becomes 0,0 12x8. When nothing is left the
// result is all zero, so a caller can test the width alone.
Rect clip_to(const Rect& rect, int width, int height) {
    int left = std::max(rect.x, 0);
    int top = std::max(rect.y, 0);
    int right = std::min(rect.x + rect.width, width);
    int bottom = std::min(rect.y + rect.height, height);
    if (right <= left || bottom <= top)
        return Rect {};
    return Rect { left, top, right - left, bottom - top };
}

void copy_scaled(const Framebuffer& frame, const Rect& rect, int scale, std::uint32_t* target,
                 std::size_t target_stride) {
    for (int y = rect.y; y < rect.y + rect.height; ++y) {
        const std::uint32_t* src = source_row(frame, y) + rect.x;
        std::uint32_t* first = target_row(target, target_stride, y * scale) + rect.x * scale;
        if (scale == 1) {
            std::memcpy(first, src, static_cast<std::size_t>(rect.width) * sizeof *src);
            continue;
        }
        for (int x = 0; x < rect.width; ++x)
            std::fill_n(first + x * scale, scale, src[x]);
        // The finished first row is repeated scale - 1 times: at scale 3, source row 2 fills
        // target row 6 and is copied to 7 and 8.
        for (int copy = 1; copy < scale; ++copy)
            std::memcpy(target_row(target, target_stride, y * scale + copy) + rect.x * scale, first,
                        static_cast<std::size_t>(rect.width * scale) * sizeof *first);
    }
}

} // namespace display
