// PNG pictures of bitmaps and DCs, for tests, screenshots and the test
// driver.
#pragma once

#include "gdi/framebuffer.h"
#include "win/gdi.h"

#include <string>

namespace gdi {

// The encoded PNG of the pixels; empty on failure.
std::string encode_png(const Framebuffer& pixels, const RECT& area);
// Saves a bitmap, or the pixels a DC draws into, to a host file.
bool save_png(HGDIOBJ bitmap_or_dc, const std::string& host_path);

} // namespace gdi
