// The record formatter: reads the records at a view's document position and
// turns the next line-bearing one into a formatted line, applying the font,
// link and hit records in front of it. In reflow mode (view flag 0x20) it
// reports paragraph directives, empty records and menu headings as
// BKRC_BREAK instead of making lines of them.
#pragma once

#include "engine_objects.h"

#include <cstddef>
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

// Records the library read ahead in one run (without a result set) from
// where the document stood, taken in their order before any is read at the
// document's place. The document stands after the run's last record; it is
// put where taking the records has got to (`LbrSetReadPosition`) before
// anything that depends on its place (a heading's tags, a break's seek),
// and the records left untaken are then dropped.
struct BKRECORDRUN {
    std::uint8_t* next { nullptr };                // the first record left: count, units one a byte, NUL
    const std::int32_t* ordinals { nullptr };      // the ordinal after each record left
    std::uint16_t left { 0 };                      // records left
    std::uint16_t topic { 0 };                     // the document's topic
    std::uint32_t record { 0 };                    // the record taken last
    std::int32_t ordinal { 0 };                    // the ordinal after it
    // True once the document stands where taking the records has got to:
    // records are then read there, and the place asked of the library.
    bool at_document { true };
    std::uint8_t* spare { nullptr };               // LBR_RECORD_UNITS + 1 bytes for a record read there

    // Takes the next record left (there must be one).
    std::uint8_t* take() {
        std::uint8_t* const r = next;
        next += std::size_t { r[0] } + 2;
        --left;
        ++record;
        ordinal = *ordinals++;
        return r;
    }
};

BKRC BkFormatRecord(ViewObject& view, BKRECORDLINE& line, BKLAYOUTSTATE& layout, BKREADSTATE& read);
// The same from records read one byte a unit; the same line, its units one
// a byte.
BKRC BkFormatRecord(ViewObject& view, BKRECORDCHARS& line, BKLAYOUTSTATE& layout, BKREADSTATE& read);
// The same, taking the records from the run first; `line.record` is set to
// each record taken (its text left there) or read (into `run.spare`).
BKRC BkFormatRecord(ViewObject& view, BKRECORDCHARS& line, BKLAYOUTSTATE& layout, BKREADSTATE& read,
                    BKRECORDRUN& run);
// Whether a record read one byte a unit is a paragraph directive ("CZ").
bool BkIsParagraphDirective(const ViewObject& view, const std::uint8_t* record);
// Puts the document where taking the run's records has got to, dropping
// those left (nothing when it stands there already).
BKRC BkPlaceAfterRun(const ViewObject& view, BKRECORDRUN& run);
// Clears a line's BK_LINE_UNITS attributes before it is formatted.
void BkClearLineAttributes(std::uint8_t* attributes);
// The face of heading lines for a "CHDLEVEL" value.
std::uint8_t BkGetHeadingFace(const ViewObject& view, const std::uint16_t* level);
