// Runs the bi-level decoder over a stream the way its caller does: chunks of
// a given size, the output taken whenever the decoder pauses.
#pragma once

#include "t4_test_streams.h"

#include <cstdint>
#include <vector>

namespace t4test {

struct DecodeRun {
    std::uint16_t status { 0 };             // the last status
    std::vector<std::uint16_t> statuses;    // every status, in order
    std::vector<std::uint8_t> rows;         // every delivered row, packed
    std::uint16_t row_length { 0 };
};

struct DecodeSetup {
    std::uint16_t width { 0 };        // the width the creator is told
    std::uint8_t white_is_one { 0 };
    std::size_t chunk { 65536 };      // bytes per input chunk
    bool one_row_capacity { false };  // as the book window sets it
};

DecodeRun decode(const std::vector<std::uint8_t>& stream, const DecodeSetup& setup);

// The bitmap packed as the decoder paints it (bits beyond the width 0).
std::vector<std::uint8_t> expected_rows(const Bitmap& bitmap, std::uint16_t row_length, bool white_is_one);

} // namespace t4test
