// Prefix-code lookup tables of the facsimile run-length codes (white and
// black terminating, make-up and extended make-up codes) and of the
// two-dimensional mode codes, indexed by the next bits of the stream.
#pragma once

#include <cstdint>

namespace bilevel {

enum class CodeKind : std::uint8_t {
    Invalid,
    Terminating,    // run length 0-63, ends the run
    MakeUp,         // run length 64-2560, the run goes on
    Uncompressed,   // extension code that enters uncompressed mode
    Pass,
    Horizontal,
    Vertical,       // value: offset from b1 + 3 (0..6)
};

struct CodeEntry {
    std::uint16_t value { 0 };
    std::uint8_t length { 0 }; // bits, 0 for an invalid entry
    CodeKind kind { CodeKind::Invalid };
};

constexpr unsigned RUN_CODE_BITS = 13;
constexpr unsigned MODE_CODE_BITS = 10;

// Indexed by the next RUN_CODE_BITS bits, most significant first.
const CodeEntry* white_run_table();
const CodeEntry* black_run_table();
// Indexed by the next MODE_CODE_BITS bits.
const CodeEntry* mode_table();

} // namespace bilevel
