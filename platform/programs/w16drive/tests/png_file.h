// Reading a PNG file back into 0xRRGGBB pixels, for the tests that compare
// the driver's pictures with what was drawn.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace w16test {

struct PngPicture {
    int width { 0 };
    int height { 0 };
    std::vector<std::uint32_t> pixels; // rows packed
};

// An empty picture when the file cannot be read as PNG.
PngPicture read_png(const std::string& path);

} // namespace w16test
