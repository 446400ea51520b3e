// The copy of a record's stored bytes into book units, one unit a byte (or
// into bytes for the narrow read), the step every record read ends in.
#pragma once

#include "librane.h"

#include <cstddef>
#include <cstdint>

namespace librane {

// Writes to[i] = from[i] for i < count (at most 254) and nothing else;
// LBR_OK, so that a read can end in it.
LBRRC widen_units(const unsigned char* from, std::size_t count, std::uint16_t* to);
// The same one byte a unit: to[i] = from[i] for i < count and nothing else.
LBRRC copy_record_bytes(const unsigned char* from, std::size_t count, std::uint8_t* to);

} // namespace librane
