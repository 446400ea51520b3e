// Finding the words of reflowed text. A word and the blanks after it are
// looked for eight characters at a time, as a mask of their blanks: most
// words are shorter than that, so that a word costs a few bit operations
// rather than a step per character.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>

// Bit i set when p[i] is a blank, for the eight characters from `p`.
inline unsigned blank_mask(const char* p) {
    const auto* b = reinterpret_cast<const unsigned char*>(p);
    // Put together in the text's order whatever the machine's byte order
    // (the compiler makes it one load).
    const std::uint64_t chunk = std::uint64_t { b[0] } | std::uint64_t { b[1] } << 8 | std::uint64_t { b[2] } << 16 |
                                std::uint64_t { b[3] } << 24 | std::uint64_t { b[4] } << 32 |
                                std::uint64_t { b[5] } << 40 | std::uint64_t { b[6] } << 48 |
                                std::uint64_t { b[7] } << 56;
    constexpr std::uint64_t ones = 0x0101010101010101, low7 = ones * 0x7F;
    // A blank becomes a zero byte, and each zero byte (exactly those) a set
    // top bit, which the multiplication gathers into the top byte.
    const std::uint64_t x = chunk ^ (ones * ' ');
    const std::uint64_t tops = ~(((x & low7) + low7) | x | low7);
    return static_cast<unsigned>(((tops >> 7) * 0x0102040810204080) >> 56);
}

// The first character from `at` on that is not a blank, or the text's end.
inline std::size_t skip_blanks(std::string_view text, std::size_t at) {
    while (at < text.size() && text[at] == ' ')
        ++at;
    return at;
}

// Past the word at `at` and the blanks after it: one measured run.
inline std::size_t skip_word_and_blanks(std::string_view text, std::size_t at) {
    for (; at + 8 <= text.size(); at += 8) {
        const unsigned blanks = blank_mask(text.data() + at);
        if (blanks == 0)
            continue;
        // The characters after the word's end that are not blanks.
        const unsigned after = ~blanks & (0xFFu << std::countr_zero(blanks)) & 0xFFu;
        if (after != 0)
            return at + static_cast<std::size_t>(std::countr_zero(after));
        return skip_blanks(text, at + 8);
    }
    while (at < text.size() && text[at] != ' ')
        ++at;
    return skip_blanks(text, at);
}
