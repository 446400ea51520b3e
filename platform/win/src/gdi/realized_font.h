// A font at one device size: its metrics and the 256 character widths in
// device pixels, and the cached glyph bitmaps of its characters.
#pragma once

#include "gdi/font_faces.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace gdi {

struct DeviceContext;

struct Glyph {
    int left { 0 };   // from the pen position to the first column
    int top { 0 };    // from the baseline up to the first row
    int width { 0 };
    int rows { 0 };
    std::vector<std::uint8_t> bits; // one byte per pixel, 1 = ink
};

struct RealizedFont {
    const FontFace* face { nullptr };
    std::string windows_name;
    int pixel_size { 0 }; // em in device pixels
    TEXTMETRIC metrics {}; // device units
    std::array<int, 256> widths {};
    std::array<std::uint32_t, 256> code_points {};
    bool underline { false };
    bool strike_out { false };
    int underline_offset { 1 }; // below the baseline
    int strike_offset { 1 };    // above the baseline
    int line_thickness { 1 };

    // The glyph of a character code, rendered on first use.
    const Glyph& glyph(unsigned char c) const;

private:
    mutable std::array<std::unique_ptr<Glyph>, 256> m_glyphs;
};

// The font selected into the DC at the DC's current scale.
const RealizedFont& realized_font(const DeviceContext& dc);
// A LOGFONT at a height already in device pixels (the LOGFONT's sign rule).
const RealizedFont& realize(const LOGFONT& lf, int device_height, int logpixels_y);

} // namespace gdi
