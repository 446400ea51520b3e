// Views: an engine view shows one topic of an open book as numbered display
// lines. Each view keeps its own place in the book's library document, so
// several views of one book may be used in turn.
#pragma once

#include "book_engine.h"

#include <cstdint>

struct BKNOTES;

// One display line. text and attributes point into the view (or its line
// cache): they stay valid only until the next call on the same view.
struct BKLINE {
    const char* text { nullptr };
    const std::uint8_t* attributes { nullptr };
    char marker[2] { ' ', 0 };
    std::uint8_t style { 0 };
    std::uint16_t notes { 0 };
    std::uint16_t text_length { 0 };
    std::uint16_t source_length { 0 };
    std::int32_t line_count { 0 };
    std::int32_t line_number { 0 };
    std::uint16_t kind { 0 };   // 0 text, 1 picture line, 2 reflowed
};

// Attribute bits of a display line's characters.
constexpr std::uint8_t BK_ATTR_FACE = 0x1F;
constexpr std::uint8_t BK_ATTR_LINK = 0x20;
constexpr std::uint8_t BK_ATTR_HIT = 0x40;
constexpr std::uint8_t BK_ATTR_MARKED = 0x80;

// `unused` is ignored (callers pass 20000). A failure leaves nothing
// allocated and writes the null handle.
BKRC BkCreateView(BKBOOK book, BKNOTES* notes, std::uint16_t unused, BKVIEW* view);
BKRC BkDestroyView(BKVIEW view);
BKRC BkGetDisplayLine(BKVIEW view, std::int32_t line, BKLINE* out);

// Record ordinal and text index of a display position. In record mode the
// ordinal is the display line and the column the caller's. On failure the
// position is 0, 0.
struct BKBOOKPOSITION {
    std::uint16_t line { 0 };
    std::uint16_t column { 0 };
};
struct BKDISPLAYPOSITION {
    std::int32_t line { 0 };
    std::uint16_t column { 0 };
};
BKRC BkMapDisplayPosition(BKVIEW view, const BKDISPLAYPOSITION& display, BKBOOKPOSITION* book);
