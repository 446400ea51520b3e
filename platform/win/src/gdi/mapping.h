// Logical to device units and back for the mapping modes, with the
// rounding Windows uses (to nearest, halves away from zero).
#pragma once

#include "gdi/device_context.h"

namespace gdi {

POINT to_device(const DcState& s, POINT p);
POINT to_logical(const DcState& s, POINT p);
// Lengths (no origins), signs kept: a y length flips in MM_LOENGLISH.
int x_to_device(const DcState& s, int length);
int y_to_device(const DcState& s, int length);
int x_to_logical(const DcState& s, int length);
int y_to_logical(const DcState& s, int length);
// A logical rectangle in device units, ordered so left <= right, top <= bottom.
RECT rect_to_device(const DcState& s, const RECT& r);

// a * b / c rounded to nearest; 0 when c is 0.
int scale(long long a, long long b, long long c);

} // namespace gdi
