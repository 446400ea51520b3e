// The window layer's view of icons: the object behind a handle and its
// pixels with their mask as alpha, for a display that shows a window's icon.
#pragma once

#include "gdi/objects.h"
#include "win/user.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace user {

const gdi::Icon* find_icon(HICON icon);

// 0xAARRGGBB, alpha 0xFF where the icon draws and 0 elsewhere; rows packed.
struct IconPixels {
    int width { 0 };
    int height { 0 };
    std::vector<std::uint32_t> pixels;
};
std::optional<IconPixels> icon_argb(HICON icon);

} // namespace user
