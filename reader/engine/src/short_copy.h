// Copying the short texts that every display line is made of in place: a
// call into the C library for each costs more than the copy itself.
#pragma once

#include <cstddef>
#include <cstring>

// Copies `n` bytes sixteen a step, the last step ending at the end (over
// bytes already copied); a shorter copy in two overlapping halves. The two
// ranges do not overlap.
inline void copy_short(void* to, const void* from, std::size_t n) {
    auto* const out = static_cast<unsigned char*>(to);
    const auto* const in = static_cast<const unsigned char*>(from);
    if (n >= 16) {
        for (std::size_t at = 0; at + 16 < n; at += 16)
            std::memcpy(out + at, in + at, 16);
        std::memcpy(out + n - 16, in + n - 16, 16);
    } else if (n >= 8) {
        std::memcpy(out, in, 8);
        std::memcpy(out + n - 8, in + n - 8, 8);
    } else if (n >= 4) {
        std::memcpy(out, in, 4);
        std::memcpy(out + n - 4, in + n - 4, 4);
    } else {
        for (std::size_t at = 0; at < n; ++at)
            out[at] = in[at];
    }
}
