// Block transfers in device units, shared by BitBlt, PatBlt, the metafile
// player and the text and DIB paths.
#pragma once

#include "gdi/device_context.h"

namespace gdi {

// `dest` in the destination's device units; the source's device point
// src_at lands on dest's top left. False when the code needs a source DC
// without pixels.
bool blit(DeviceContext& dst, const RECT& dest, DeviceContext* src, POINT src_at, BYTE rop);
// A source row in the destination's format.
void convert_row(const DeviceContext& src, const DeviceContext& dst, const std::uint32_t* in, std::uint32_t* out, int count);
// A BitBlt on a metafile DC: the source's bits go into the record as a DIB.
bool record_bitblt(DeviceContext& dc, int x, int y, int width, int height, DeviceContext* src, int src_x, int src_y, DWORD rop);

} // namespace gdi
