// Views: an engine view shows one topic of an open book as numbered display
// lines. Each view keeps its own place in the book's library document, so
// several views of one book may be used in turn.
#pragma once

#include "book_engine.h"

#include <cstddef>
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

// The window layer's measure of a run of text: its width in pixels with the
// font that the attribute byte selects. Called while a reflowed line is
// filled; it must not call the engine for the same view.
using BKWIDTHCALLBACK = std::uint16_t (*)(void* context, const char* text, std::uint16_t count,
                                          std::uint8_t attribute);

// A point of the book's selection.
struct BKSELECTIONPOINT {
    std::int32_t line { 0 };
    std::uint16_t column { 0 };
};

// One view option. kind 0 hit marking, 1 search results (value 1 attaches
// `results`), 2 reflow (callback, context, width), 3 and 5 stored flags,
// 4 notes, 6 selection point (value 1 sets `point`, else clears).
struct BKVIEWOPTION {
    std::uint16_t kind { 0 };
    std::uint16_t value { 0 };
    LBRRESULTS results { 0 };
    BKWIDTHCALLBACK callback { nullptr };
    void* context { nullptr };
    std::uint16_t width { 0 };
    BKNOTES* notes { nullptr };
    const BKSELECTIONPOINT* point { nullptr };
};

struct BKTOPICHEADING {
    std::uint16_t topic { 0 };
    char title[256] {};
    char number[256] {};
};

// `unused` is ignored (callers pass 20000). A failure leaves nothing
// allocated and writes the null handle.
BKRC BkCreateView(BKBOOK book, BKNOTES* notes, std::uint16_t unused, BKVIEW* view);
BKRC BkDestroyView(BKVIEW view);
BKRC BkSetViewOption(BKVIEW view, const BKVIEWOPTION& option);
// topic -1 keeps the view's topic, -2 the next, -3 the previous one.
BKRC BkPositionView(BKVIEW view, std::int32_t topic, std::int32_t firstLine, std::int32_t* lineCount,
                    std::int32_t* outFirst);
BKRC BkGoToLabel(BKVIEW view, const char* label, std::int32_t* lineCount, std::int32_t* outFirst);
// Formats display line `line` counted from the view's first line. In reflow
// mode the text may be longer than 255 characters.
BKRC BkGetDisplayLine(BKVIEW view, std::int32_t line, BKLINE* out);
// topic -1 is the view's own; heading and security may be null. security
// receives at most securitySize - 1 characters.
BKRC BkGetTopicHeading(BKVIEW view, std::int32_t topic, BKTOPICHEADING* heading, char* security,
                       std::size_t securitySize);
// Switches the view to reflow: lines are broken anew at `width` pixels as
// measured by `callback`. BKRC_ABSENT when the book does not allow it.
BKRC BkSetReflow(BKVIEW view, BKWIDTHCALLBACK callback, void* context, std::uint16_t width);

BKRC BkGetViewTopic(BKVIEW view, std::uint16_t* topic);
BKRC BkGetFormatVersion(BKVIEW view, std::uint16_t* code);
// The book's selection when it belongs to the view's topic, start first:
// BKRC_ABSENT when there is none, BKRC_END when it is another topic's.
BKRC BkGetSelection(BKVIEW view, BKSELECTION* selection);

// Search-hit movement: topic -1 or 0 stays; direction -2 next, -3 previous,
// -4 first, any other value a record number.
constexpr std::int32_t BK_HIT_NEXT = -2;
constexpr std::int32_t BK_HIT_PREVIOUS = -3;
constexpr std::int32_t BK_HIT_FIRST = -4;
BKRC BkGoToSearchHit(BKVIEW view, std::int32_t topic, std::int32_t direction, std::uint16_t* wrapped,
                     std::int32_t* lineCount, std::int32_t* firstLine);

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
// The same; in reflow mode a column past the line's last character is
// shortened to it in `display`.
BKRC BkMapDisplayPosition(BKVIEW view, BKDISPLAYPOSITION& display, BKBOOKPOSITION* book);
