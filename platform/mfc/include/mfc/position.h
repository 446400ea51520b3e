// POSITION: the opaque place of an element in a list or map, and the faults
// of a bad index or an empty collection.
#pragma once

struct MfcPosition;
using POSITION = MfcPosition*;

// The position before a map's first association.
#define BEFORE_START_POSITION (reinterpret_cast<POSITION>(-1L))

namespace mfc::detail {

// An index outside the collection, or the head of an empty one: a fault of
// the calling program, reported as std::out_of_range rather than memory
// read at random.
[[noreturn]] void collection_fault(const char* what);

} // namespace mfc::detail
