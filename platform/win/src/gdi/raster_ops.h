// Raster operations by their definition: a ternary code's eight result bits
// say, for each combination of pattern, source and destination bits, the
// bit written. One routine serves all 256 ternary and 16 binary codes.
#pragma once

#include "win/types.h"

#include <cstdint>

namespace gdi {

// Writes count pixels of dst from pattern colour pat, the source row (read
// only when the code uses the source) and dst itself.
using RopRow = void (*)(std::uint32_t* dst, const std::uint32_t* src, std::uint32_t pat, int count);

// The 8-bit index of a ternary code is its bits 16-23.
constexpr BYTE rop_index(DWORD rop) { return static_cast<BYTE>((rop >> 16) & 0xFF); }
constexpr bool rop_uses_source(BYTE r) { return ((r >> 2) & 0x33) != (r & 0x33); }
constexpr bool rop_uses_pattern(BYTE r) { return ((r >> 4) & 0x0F) != (r & 0x0F); }
constexpr bool rop_uses_dest(BYTE r) { return ((r >> 1) & 0x55) != (r & 0x55); }

RopRow rop_row(BYTE index);
// One pixel, for the per-pixel paths (lines, SetPixel).
std::uint32_t apply_rop(BYTE index, std::uint32_t pat, std::uint32_t src, std::uint32_t dst);

// A binary (pen) mix mode R2_* as the ternary code that ignores the source,
// with the pen as the pattern; R2_COPYPEN gives PATCOPY's index 0xF0.
BYTE rop2_index(int rop2);

} // namespace gdi
