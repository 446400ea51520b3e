// Bitmap objects: making them within the size limits and finding them.
#pragma once

#include "gdi/objects.h"

namespace gdi {

// 0 when the size is zero, negative or past the limits.
HBITMAP new_bitmap(int width, int height, bool monochrome, std::uint32_t fill);
// A colour bitmap whose pixels the caller sets next.
HBITMAP new_unset_bitmap(int width, int height);
Bitmap* find_bitmap(HBITMAP h);

} // namespace gdi
