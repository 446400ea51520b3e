// Book text (NUL-terminated 16-bit units) and its conversions to and from
// the engine's single-byte text, with every output bounded by its field.
#pragma once

#include <librane.h>

#include <array>
#include <cstddef>
#include <cstdint>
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
    // One unit's character; `fallback` for a unit with none.
    char character(std::uint16_t unit, char fallback) const;

private:
    // Out of the way of the common path, which then needs few registers.
    [[gnu::cold, gnu::noinline]] std::size_t convert_by_library(const std::uint16_t* text, std::size_t count,
                                                                char* out) const;

    LBRSESSION m_session;
    bool m_made { false };
    bool m_ascii_kept { false };   // every unit below 0x80 converts to itself
    std::array<char, 256> m_table {};
};
