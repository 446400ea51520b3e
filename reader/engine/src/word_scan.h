// Looking through text many characters at a time: the words of reflowed
// text and the separators of index entries, found with a few bit operations
// rather than a step per character.
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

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

// The first character from `p` on that is not a blank, or `end`.
inline const char* skip_blanks(const char* p, const char* end) {
    while (p < end && *p == ' ')
        ++p;
    return p;
}

// Bit i set when p[i] is a blank, for the sixteen characters from `p`:
// one comparison of all sixteen, whose bytes are then gathered eight at a
// time by a multiplication (each byte's top bit lands on a bit of its own).
inline std::uint64_t blank_bits16(const char* p) {
    using Chars = char __attribute__((vector_size(16)));
    Chars chars;
    std::memcpy(&chars, p, sizeof chars);
    const Chars blanks = chars == ' ';
    std::uint64_t halves[2];
    std::memcpy(halves, &blanks, sizeof halves);
    const auto gather = [](std::uint64_t bytes) {
        constexpr std::uint64_t tops = 0x8080808080808080, spread = 0x0102040810204080;
        return (((bytes & tops) >> 7) * spread) >> 56;
    };
    return gather(halves[0]) | gather(halves[1]) << 8;
}

// The runs of a text one after another, each a word and the blanks after
// it: where every next word starts is read off the blanks of 64
// characters at a time, so that finding a run costs a bit operation or two
// and does not wait for the run before it to be found. The 64 characters
// after the text's end may be read (whatever they hold), so that a block is
// always looked at whole.
class Runs {
public:
    // Runs from `from`, which is where the first one starts.
    Runs(const char* from, const char* end) : m_base(from), m_end(end) { look(0); }
    // The end of the next run: where the word after it starts, or the end.
    const char* next() {
        while (m_starts == 0) {
            if (m_end - m_base <= block)
                return m_end;
            m_base += block;
            look(m_blanks >> (block - 1));
        }
        const auto at = static_cast<unsigned>(std::countr_zero(m_starts));
        m_starts &= m_starts - 1;
        return m_base + at;
    }

private:
    static constexpr std::ptrdiff_t block = 64;

    // The word starts among the characters from m_base: a character that is
    // not a blank after one that is (`blankBefore` 1 when the character
    // before m_base is one).
    void look(std::uint64_t blankBefore) {
        const std::ptrdiff_t n = std::min(m_end - m_base, block);
        if (n <= 0) {
            m_starts = 0;
            return;
        }
        m_blanks = blank_bits16(m_base) | blank_bits16(m_base + 16) << 16 | blank_bits16(m_base + 32) << 32 |
                   blank_bits16(m_base + 48) << 48;
        const std::uint64_t present = n == block ? ~std::uint64_t { 0 } : (std::uint64_t { 1 } << n) - 1;
        m_starts = ~m_blanks & present & (m_blanks << 1 | blankBefore);
    }

    const char* m_base;
    const char* m_end;
    std::uint64_t m_blanks { 0 };
    std::uint64_t m_starts { 0 };
};
