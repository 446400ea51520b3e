// Lines drawn with the DC's pen: the pixels Bresenham's rule picks from the
// first point up to, not including, the last.
#pragma once

#include "gdi/device_context.h"

namespace gdi {

// Device units.
void pen_line(DeviceContext& dc, POINT a, POINT b);

} // namespace gdi
