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

// Book text sixteen bytes a step: eight 16-bit units, or sixteen units held
// one a byte (the compiler does not make such loops wide by itself at the
// project's optimisation level).
namespace book_units {
template <typename Unit>
struct LanesOf;
template <>
struct LanesOf<std::uint16_t> {
    using type = std::uint16_t __attribute__((vector_size(16)));
    static constexpr std::size_t units = 8;
    static constexpr std::uint64_t past_ascii = 0xFF80FF80FF80FF80;   // bits 0x80 up of each lane
};
template <>
struct LanesOf<std::uint8_t> {
    using type = std::uint8_t __attribute__((vector_size(16)));
    static constexpr std::size_t units = 16;
    static constexpr std::uint64_t past_ascii = 0x8080808080808080;
};
using Lanes = LanesOf<std::uint16_t>::type;
using ByteLanes = LanesOf<std::uint8_t>::type;

template <typename Unit>
inline typename LanesOf<Unit>::type load(const Unit* text) {
    typename LanesOf<Unit>::type lanes;
    std::memcpy(&lanes, text, sizeof lanes);
    return lanes;
}
// Units OR-ed with themselves less one: the bits from 0x80 up are set in a
// lane exactly when it holds NUL (which wraps round) or a unit past ASCII.
// OR-ed over a whole text they are tested once at the end. (Of one unit or
// of a step's lanes.)
template <typename Units>
inline Units odd_bits(Units units) {
    return static_cast<Units>(units | static_cast<Units>(units - 1));
}
template <typename Unit>
inline bool any_odd(typename LanesOf<Unit>::type bits) {
    std::uint64_t words[2];
    std::memcpy(words, &bits, sizeof words);
    return ((words[0] | words[1]) & LanesOf<Unit>::past_ascii) != 0;
}
inline bool any_odd(Lanes bits) { return any_odd<std::uint16_t>(bits); }
inline bool any_odd(ByteLanes bits) { return any_odd<std::uint8_t>(bits); }
inline bool any_odd(std::uint16_t bits) { return (bits & 0xFF80) != 0; }
inline bool any_odd(std::uint8_t bits) { return (bits & 0x80) != 0; }
// The low byte of each lane, as eight characters at `out`.
inline void store_chars(Lanes units, char* out) {
    using Chars = char __attribute__((vector_size(8)));
    const Chars chars = __builtin_convertvector(units, Chars);
    std::memcpy(out, &chars, sizeof chars);
}
// Sixteen bytes as sixteen characters.
inline void store_chars(ByteLanes units, char* out) { std::memcpy(out, &units, sizeof units); }
// Of lanes all ones or all zeros: byte i all ones when lane i is, so that
// the first such lane is the lowest set bit divided by 8.
inline std::uint64_t lane_bytes(Lanes mask) {
    std::uint64_t bytes;
    store_chars(mask, reinterpret_cast<char*>(&bytes));
    return bytes;
}
// Whether `count` units are ASCII without a NUL, looked at a step at a time
// (the last step ends at the text's end, going over units already seen),
// each step's units handed to `step` with where they start; a text shorter
// than a step goes unit by unit to `unit`.
template <typename Unit, typename StepFn, typename UnitFn>
bool scan_plain(const Unit* text, std::size_t count, StepFn step, UnitFn unit) {
    using namespace book_units;
    constexpr std::size_t width = LanesOf<Unit>::units;
    if (count < width) {
        Unit odd = 0;
        for (std::size_t at = 0; at < count; ++at) {
            odd = static_cast<Unit>(odd | odd_bits(text[at]));
            unit(at);
        }
        return !any_odd(odd);
    }
    typename LanesOf<Unit>::type odd {};
    const auto look = [&](std::size_t at) {
        const auto units = load(text + at);
        odd |= odd_bits(units);
        step(units, at);
    };
    for (std::size_t at = 0; at + width <= count; at += width)
        look(at);
    if (count % width != 0)
        look(count - width);
    return !any_odd(odd);
}
// The same look at `count` units held one a byte, copying nothing: each
// unit must be a signed byte above 0, thirty-two looked at a step (the
// last step ends at the text's end), the steps' results ANDed and tested
// once at the end.
inline bool plain_bytes(const std::uint8_t* text, std::size_t count) {
    constexpr std::size_t width = LanesOf<std::uint8_t>::units;
    if (count < width)
        return scan_plain(text, count, [](auto, std::size_t) {}, [](std::size_t) {});
    using Signed = std::int8_t __attribute__((vector_size(16)));
    Signed kept = ~Signed {};
    const auto look = [&](std::size_t at) {
        Signed units;
        std::memcpy(&units, text + at, sizeof units);
        kept &= units > 0;
    };
    std::size_t at = 0;
    for (; at + 2 * width <= count; at += 2 * width) {
        look(at);
        look(at + width);
    }
    if (at + width <= count)
        look(at);
    if (count % width != 0)
        look(count - width);
    std::uint64_t words[2];
    std::memcpy(words, &kept, sizeof words);
    return (words[0] & words[1]) == ~std::uint64_t { 0 };
}
} // namespace book_units

// Copies `count` units held one a byte; true when they are ASCII without a
// NUL (what AnsiTable::keeps_ascii keeps as it is). Inline: once a line.
inline bool copy_plain_units(std::uint8_t* to, const std::uint8_t* from, std::size_t count) {
    return book_units::scan_plain(
        from, count,
        [to](book_units::ByteLanes units, std::size_t at) {
            book_units::store_chars(units, reinterpret_cast<char*>(to + at));
        },
        [to, from](std::size_t at) { to[at] = from[at]; });
}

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
    // The same of units held one a byte, as the narrow read gives them.
    std::size_t convert(const std::uint8_t* text, std::size_t count, char* out) const;
    // True when these units are their own ANSI text: ASCII that the
    // conversion keeps, and no NUL among them.
    bool keeps(const std::uint16_t* text, std::size_t count) const;
    // True when every unit below 0x80 converts to itself: units that are
    // ASCII without NUL are then their own ANSI text.
    bool keeps_ascii() const { return m_made && m_ascii_kept; }
    // One unit's character; `fallback` for a unit with none. (Inline: it
    // runs for every display line's marker.)
    char character(std::uint16_t unit, char fallback) const {
        if (m_made && unit > 0 && unit < m_table.size())
            return m_table[unit] != 0 ? m_table[unit] : fallback;
        return character_by_library(unit, fallback);
    }

private:
    // Out of the way of the common path, which then needs few registers.
    template <typename Unit>
    [[gnu::cold, gnu::noinline]] std::size_t convert_by_library(const Unit* text, std::size_t count,
                                                                char* out) const;
    template <typename Unit>
    std::size_t convert_units(const Unit* text, std::size_t count, char* out) const;
    [[gnu::cold, gnu::noinline]] char character_by_library(std::uint16_t unit, char fallback) const;

    LBRSESSION m_session;
    bool m_made { false };
    bool m_ascii_kept { false };   // every unit below 0x80 converts to itself
    std::array<char, 256> m_table {};
};
