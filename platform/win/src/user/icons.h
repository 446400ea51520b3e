// The window layer's icons behind their handles, and their pixels with the
// mask as alpha for a display that shows a window's icon.
#pragma once

#include "win/user.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace user {

struct Icon {
    int width { 0 };
    int height { 0 };
    std::vector<std::uint32_t> colors; // 0x00RRGGBB, top row first
    std::vector<bool> masked;          // the AND mask: the screen shows through
};

const Icon* find_icon(HICON icon);

// 0xAARRGGBB, alpha 0xFF where the icon draws and 0 where the mask lets the
// screen through; rows packed.
struct IconPixels {
    int width { 0 };
    int height { 0 };
    std::vector<std::uint32_t> pixels;
};
std::optional<IconPixels> icon_argb(HICON icon);

} // namespace user
