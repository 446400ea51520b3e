// Device-independent bitmaps: reading a BITMAPINFO and its bits with every
// size checked, converting them to 32-bit pixels, and writing pixels back
// out as a 24-bit DIB.
#pragma once

#include "gdi/device_context.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace gdi {

struct DibLayout {
    int width { 0 };
    int height { 0 };       // rows, always positive
    bool bottom_up { true };
    int bits_pixel { 0 };   // 1, 4, 8 or 24
    std::size_t stride { 0 }; // bytes per row, whole 32-bit words
    std::size_t header_bytes { 0 }; // the header and its colour table
    std::vector<std::uint32_t> colors; // 0x00RRGGBB
};

// The header's layout and colour table, from `info_bytes` bytes at `info`;
// nothing when a field is out of range or the table runs past the bytes.
// DIB_PAL_COLORS indices are looked up in the DC's palette.
// Without `with_table` only the header is read (its colour table is elsewhere).
std::optional<DibLayout> read_dib_header(const void* info, std::size_t info_bytes, UINT usage, const DeviceContext* dc,
                                         bool with_table = true);
std::size_t dib_bits_size(const DibLayout& layout);
// Rows of `bits` (at least dib_bits_size bytes) into the framebuffer.
void expand_dib(const DibLayout& layout, const BYTE* bits, Framebuffer& out);
// A header, its colour table and its bits in one block (a packed DIB, as a
// metafile record or a resource file holds it); 0 on bad input.
HBITMAP bitmap_from_packed_dib(std::span<const BYTE> bytes);
// A 24-bit packed DIB of a part of a framebuffer.
std::string packed_dib(const Framebuffer& pixels, const RECT& area);

} // namespace gdi
