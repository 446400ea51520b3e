// Looking through text eight characters at a time: the words of reflowed
// text and the separators of index entries. Most words and fields are
// shorter than that, so that one costs a few bit operations rather than a
// step per character.
#pragma once

#include <bit>
#include <cstdint>

// The eight characters from `p`, character i in byte i counted from the
// low end whatever the machine's byte order (the compiler makes it one
// load), so that the first character found is the lowest set bit.
inline std::uint64_t text_chunk(const char* p) {
    const auto* b = reinterpret_cast<const unsigned char*>(p);
    return std::uint64_t { b[0] } | std::uint64_t { b[1] } << 8 | std::uint64_t { b[2] } << 16 |
           std::uint64_t { b[3] } << 24 | std::uint64_t { b[4] } << 32 | std::uint64_t { b[5] } << 40 |
           std::uint64_t { b[6] } << 48 | std::uint64_t { b[7] } << 56;
}

// The top bit of each byte of `chunk` that equals `c`, and of no other byte
// (the byte becomes zero, and no borrow runs into the byte above).
inline std::uint64_t bytes_equal(std::uint64_t chunk, char c) {
    constexpr std::uint64_t ones = 0x0101010101010101, low7 = ones * 0x7F;
    const std::uint64_t x = chunk ^ (ones * static_cast<unsigned char>(c));
    return ~(((x & low7) + low7) | x | low7);
}

// The top bit of byte i set when p[i] is a blank (exactly then), for the
// eight characters from `p`.
inline std::uint64_t blank_bytes(const char* p) { return bytes_equal(text_chunk(p), ' '); }

// The first character from `p` on that is not a blank, or `end`.
inline const char* skip_blanks(const char* p, const char* end) {
    while (p < end && *p == ' ')
        ++p;
    return p;
}

// Past the word at `p` and the blanks after it, no further than `end`: one
// measured run.
inline const char* skip_word_and_blanks(const char* p, const char* end) {
    constexpr std::uint64_t tops = 0x8080808080808080;
    for (; end - p >= 8; p += 8) {
        const std::uint64_t blanks = blank_bytes(p);
        if (blanks == 0)
            continue;
        // The characters after the word's end that are not blanks.
        const std::uint64_t after = ~blanks & tops & (~std::uint64_t { 0 } << std::countr_zero(blanks));
        if (after != 0)
            return p + static_cast<unsigned>(std::countr_zero(after)) / 8;
        return skip_blanks(p + 8, end);
    }
    while (p < end && *p != ' ')
        ++p;
    return skip_blanks(p, end);
}
