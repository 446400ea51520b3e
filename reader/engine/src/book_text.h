// Book text (NUL-terminated 16-bit units) and its conversions to and from
// the engine's single-byte text, with every output bounded by its field.
#pragma once

#include "short_copy.h"

#include <librane.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

using BookText = std::vector<std::uint16_t>;   // always ends with a 0 unit

std::size_t book_length(const std::uint16_t* text);
// ANSI to book text; 0 or the library's result.
LBRRC to_book_text(LBRSESSION session, std::string_view ansi, BookText& out);
// Book text to ANSI; 0 or the library's result.
LBRRC from_book_text(LBRSESSION session, const std::uint16_t* text, std::string& out);
// Book text to ANSI into a fixed field of `size` bytes, cut at size - 1.
// false when the conversion fails (the field is then empty).
bool book_to_field(LBRSESSION session, const std::uint16_t* text, char* field, std::size_t size);
// Copies a NUL-terminated book text into a buffer of `size` units, cut.
void copy_book_text(std::uint16_t* dst, std::size_t size, const std::uint16_t* src);
// Copies ANSI text into a fixed field, cut at size - 1.
void copy_field(char* field, std::size_t size, std::string_view text);
// True when units [0, n) of text equal the ANSI tag converted to book text.
bool book_starts_with(LBRSESSION session, const std::uint16_t* text, std::string_view tag);

// Book text eight units a step (the compiler does not make such loops wide
// by itself at the project's optimisation level).
namespace book_units {
using Lanes = std::uint16_t __attribute__((vector_size(16)));

inline Lanes load(const std::uint16_t* text) {
    Lanes lanes;
    std::memcpy(&lanes, text, sizeof lanes);
    return lanes;
}
// Units OR-ed with themselves less one: the bits from 0x80 up are set in a
// lane exactly when it holds NUL (which wraps round) or a unit past ASCII.
// OR-ed over a whole text they are tested once at the end.
inline Lanes odd_bits(Lanes units) {
    return units | static_cast<Lanes>(units - 1);
}
inline std::uint16_t odd_bits(std::uint16_t unit) {
    return static_cast<std::uint16_t>(unit | static_cast<std::uint16_t>(unit - 1));
}
inline bool any_odd(Lanes bits) {
    std::uint64_t words[2];
    std::memcpy(words, &bits, sizeof words);
    return ((words[0] | words[1]) & 0xFF80FF80FF80FF80) != 0;
}
inline bool any_odd(std::uint16_t bits) { return (bits & 0xFF80) != 0; }
// The low byte of each lane, as eight characters at `out`.
inline void store_chars(Lanes units, char* out) {
    using Chars = char __attribute__((vector_size(8)));
    const Chars chars = __builtin_convertvector(units, Chars);
    std::memcpy(out, &chars, sizeof chars);
}
// Of lanes all ones or all zeros: byte i all ones when lane i is, so that
// the first such lane is the lowest set bit divided by 8.
inline std::uint64_t lane_bytes(Lanes mask) {
    std::uint64_t bytes;
    store_chars(mask, reinterpret_cast<char*>(&bytes));
    return bytes;
}
// Copies `count` units in place.
inline void copy_units(std::uint16_t* to, const std::uint16_t* from, std::size_t count) {
    copy_short(to, from, count * sizeof *from);
}
} // namespace book_units

// A session's conversion of book-text units 1 to 255 to ANSI, asked of the
// library once, so that converting a line costs a table look-up a unit, or
// a plain copy when the text is ASCII that the conversion keeps.
class AnsiTable {
public:
    explicit AnsiTable(LBRSESSION session);
    // Converts `count` units of book text into `out` (room for count + 1)
    // as the library does: the text ends at the first NUL among them or
    // that the conversion gives, a unit past 255 fails the whole text. The
    // ANSI length, or npos on failure (`out` is then empty).
    std::size_t convert(const std::uint16_t* text, std::size_t count, char* out) const;
    // True when these units are their own ANSI text: ASCII that the
    // conversion keeps, and no NUL among them.
    bool keeps(const std::uint16_t* text, std::size_t count) const;
    // One unit's character; `fallback` for a unit with none. (Inline: it
    // runs for every display line's marker.)
    char character(std::uint16_t unit, char fallback) const {
        if (m_made && unit > 0 && unit < m_table.size())
            return m_table[unit] != 0 ? m_table[unit] : fallback;
        return character_by_library(unit, fallback);
    }

private:
    // Out of the way of the common path, which then needs few registers.
    [[gnu::cold, gnu::noinline]] std::size_t convert_by_library(const std::uint16_t* text, std::size_t count,
                                                                char* out) const;
    [[gnu::cold, gnu::noinline]] char character_by_library(std::uint16_t unit, char fallback) const;

    LBRSESSION m_session;
    bool m_made { false };
    bool m_ascii_kept { false };   // every unit below 0x80 converts to itself
    std::array<char, 256> m_table {};
};
