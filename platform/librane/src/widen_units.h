// The copy of a record's stored bytes into book units, one unit a byte (or
// into bytes for the narrow read), the step every record read ends in.
#pragma once

#include "librane.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace librane {

// Writes to[i] = from[i] for i < count (at most 254) and nothing else;
// LBR_OK, so that a read can end in it.
LBRRC widen_units(const unsigned char* from, std::size_t count, std::uint16_t* to);
// The same one byte a unit: to[i] = from[i] for i < count and nothing else.
// (Inline: a run of reads copies record after record.)
inline LBRRC copy_record_bytes(const unsigned char* from, std::size_t count, std::uint8_t* to) {
    // Sixteen bytes a step, the last ending at the last byte; shorter runs
    // in two overlapping halves (a call of memcpy costs more than the copy).
    if (count >= 16) {
        for (std::size_t i = 0; i + 16 < count; i += 16)
            std::memcpy(to + i, from + i, 16);
        std::memcpy(to + count - 16, from + count - 16, 16);
    } else if (count >= 8) {
        std::memcpy(to, from, 8);
        std::memcpy(to + count - 8, from + count - 8, 8);
    } else if (count >= 4) {
        std::memcpy(to, from, 4);
        std::memcpy(to + count - 4, from + count - 4, 4);
    } else {
        for (std::size_t i = 0; i < count; ++i)
            to[i] = from[i];
    }
    return LBR_OK;
}

} // namespace librane
