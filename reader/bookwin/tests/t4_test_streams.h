// Test streams for the bi-level decoder: known bitmaps coded by libtiff's
// facsimile encoder (an encoder independent of the decoder), and a bit-string
// builder for hand-made broken streams.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace t4test {

// One byte per pixel, 1 = black, row after row.
struct Bitmap {
    int width { 0 };
    int height { 0 };
    std::vector<std::uint8_t> pixels;

    std::uint8_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

Bitmap blank_bitmap(int width, int height);
// Text-like page: lines of glyph strokes on white, deterministic for a seed.
Bitmap page_bitmap(int width, int height, unsigned seed);
// Runs of every length from 0 to max_run in both colours, row after row.
Bitmap run_ladder_bitmap(int width, int max_run);
// Pixels black with the given probability (in percent), deterministic.
Bitmap noise_bitmap(int width, int height, int black_percent, unsigned seed);

enum class Coding {
    OneDimensional, // rows coded one-dimensionally, a tag bit after each EOL
    TwoDimensional, // libtiff's mix of one- and two-dimensional rows
};

struct EncodeOptions {
    Coding coding { Coding::TwoDimensional };
    bool fill_bits { false }; // EOL codes end on a byte boundary
    int k_factor { 4 };       // 2 or 4: one 1-D row every k rows (2-D only)
};

// The coded strip of a one-strip TIFF file written by libtiff, followed by
// the return-to-control sequence that libtiff leaves out.
std::vector<std::uint8_t> encode_t4(const Bitmap& bitmap, const EncodeOptions& options);
// The whole TIFF file, for decoding it with libtiff.
std::vector<std::uint8_t> encode_t4_tiff(const Bitmap& bitmap, const EncodeOptions& options);
// "0001 1 011" -> bytes, most significant bit first, zero-padded; blanks are
// ignored.
std::vector<std::uint8_t> bits(std::string_view text);

} // namespace t4test
