// The record formatter: reads the records at a view's document position and
// turns the next line-bearing one into a formatted line, applying the font,
// link and hit records in front of it. In reflow mode (view flag 0x20) it
// reports paragraph directives, empty records and menu headings as
// BKRC_BREAK instead of making lines of them.
#pragma once

#include "engine_objects.h"

#include <cstdint>

// Line flags.
constexpr std::uint8_t BKFMT_PARAGRAPH = 0x01;   // a directive was consumed before this line
constexpr std::uint8_t BKFMT_PICTURE = 0x04;     // the line is wholly one picture link's text
// Style of a line whose marker is a search hit.
constexpr std::uint8_t BKFMT_MARKER_HIT = 0x40;

// A formatted line whose text is book units (`Unit` 16 bits), or the same
// units one a byte as the library's narrow read gives them.
template <typename Unit>
struct BasicRecordLine {
    std::uint16_t marker { ' ' };
    std::uint8_t style { 0 };
    std::uint8_t flags { 0 };
    std::uint16_t text_length { 0 };
    std::uint16_t ordinal { 0 };
    Unit* text { nullptr };                  // 256 units, NUL-terminated by the formatter
    // Units one a byte: not null, the records are read into these
    // LBR_RECORD_UNITS + 1 units, and a text record's text is left there
    // (`text` then points into it).
    Unit* record { nullptr };
    std::uint8_t* attributes { nullptr };    // 256 bytes, cleared by the caller
    bool attributes_raised { false };        // some attribute may have been raised from 0
    // Units one a byte: the line is a text record's text as it stands, ASCII
    // without NUL (no case mapping), so that it is its own ANSI text where
    // the session's conversion keeps ASCII.
    bool plain { false };
    // False when the caller needs no ordinal (a record joined to the text
    // of a paragraph): `ordinal` is then 0, and the look-up is saved.
    bool ordinal_wanted { true };
};
using BKRECORDLINE = BasicRecordLine<std::uint16_t>;
// Record-mode lines, converted to ANSI in place.
using BKRECORDCHARS = BasicRecordLine<std::uint8_t>;

struct BKLAYOUTSTATE {
    std::uint16_t mode { 0 };   // 0 lines as they come, 1 flowing paragraphs
    std::uint16_t first_indent { 0 };
    std::uint16_t other_indent { 0 };
};

struct BKREADSTATE {
    std::uint32_t record { 0 };   // the record a break leaves to be read again
    std::int16_t replay { 0 };   // -1: the directive just reported is read again
};

constexpr std::size_t BK_LINE_UNITS = 256;

BKRC BkFormatRecord(ViewObject& view, BKRECORDLINE& line, BKLAYOUTSTATE& layout, BKREADSTATE& read);
// The same from records read one byte a unit; the same line, its units one
// a byte.
BKRC BkFormatRecord(ViewObject& view, BKRECORDCHARS& line, BKLAYOUTSTATE& layout, BKREADSTATE& read);
// Clears a line's BK_LINE_UNITS attributes before it is formatted.
void BkClearLineAttributes(std::uint8_t* attributes);
// The face of heading lines for a "CHDLEVEL" value.
std::uint8_t BkGetHeadingFace(const ViewObject& view, const std::uint16_t* level);
