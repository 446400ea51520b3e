// The drawing steps every call ends in, in device units: fills of
// rectangles and regions by a raster operation, and single pixels, each cut
// to the DC's clip and sent to its framebuffer or printer page.
#pragma once

#include "gdi/device_context.h"

#include <cstdint>

namespace gdi {

// Is the code one a page can draw (a plain fill of black, white or the pattern)?
bool is_plain_fill(BYTE rop);
void fill_region(DeviceContext& dc, const win::Region& area, std::uint32_t pat, BYTE rop);
void fill_rect(DeviceContext& dc, const RECT& r, std::uint32_t pat, BYTE rop);
// A run of pixels on one row, [x0, x1), after clipping.
void fill_span(DeviceContext& dc, int y, int x0, int x1, std::uint32_t pat, BYTE rop);
void plot(DeviceContext& dc, int x, int y, std::uint32_t color, BYTE rop);

// The brush's colour, or nothing for a null brush.
bool brush_color(const DeviceContext& dc, const Brush& b, std::uint32_t& color);

} // namespace gdi
