// Text runs in device units: widths from the realized font, and drawing
// with the background, clipping, underline and strike-out Windows applies.
#pragma once

#include "gdi/device_context.h"
#include "gdi/realized_font.h"

#include <string_view>
#include <vector>

namespace gdi {

// Device pixels of each character.
std::vector<int> advances(const RealizedFont& font, std::string_view text);
int run_width(const RealizedFont& font, std::string_view text);

// Draws the characters from `origin` (device units; the reference point of
// the DC's text alignment), returning the device width drawn. `clip` (device
// units) cuts the glyphs; `opaque` is filled with the background colour first.
int draw_run(DeviceContext& dc, POINT origin, std::string_view text, const std::vector<int>& adv, const RECT* clip,
             const RECT* opaque);

} // namespace gdi
