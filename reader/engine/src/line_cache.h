// The reflow state of a view: the paragraph accumulator, the cached
// reflowed lines and the cache of the last 50 of them.
#pragma once

#include "book_view.h"
#include "record_formatter.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

// Where a character of a reflowed line came from: records after the line's
// start record, and the text index in that record. Wider than the 8-bit
// fields of old so that long paragraphs and records never wrap.
struct BKCHARPOSITION {
    std::uint32_t delta { 0 };
    std::uint16_t index { 0 };
};

struct BKCACHEDLINE {
    char marker[5] { ' ', 0, 0, 0, 0 };
    std::uint8_t style { 0 };
    std::uint16_t kind { 0 };   // 2 broken from a flowing paragraph
    std::uint16_t start_ordinal { 0 };
    std::uint16_t start_column { 0 };
    std::string text;
    std::vector<std::uint8_t> attributes;
    std::vector<BKCHARPOSITION> positions;
};

// The paragraph accumulator. Its text grows as needed: a line as wide as
// the window may hold more characters than any fixed buffer would.
struct BKREFLOW {
    std::uint16_t mode { 0 };   // 0 lines as they come, 1 flowing
    bool first_pending { false };
    std::uint16_t first_indent { 0 };
    std::uint16_t other_indent { 0 };
    std::uint16_t start_ordinal { 0 };
    std::uint16_t start_column { 0 };
    std::uint16_t kind { 0 };
    char marker[5] { ' ', 0, 0, 0, 0 };
    std::uint8_t style { 0 };
    std::uint32_t record_counter { 0 };
    // Other-lines indent still owed to the next record when a line broke
    // exactly at the end of the text held.
    std::uint16_t pending_indent { 0 };
    std::size_t scan_position { 0 };
    std::uint32_t scan_width { 0 };
    std::string text;
    std::vector<std::uint8_t> attributes;
    std::vector<BKCHARPOSITION> positions;
};

constexpr std::size_t BK_CACHE_LINES = 50;
constexpr std::int32_t BK_CACHE_EMPTY = -32767;

struct BKLINECACHE {
    std::int32_t first_line { BK_CACHE_EMPTY };
    BKREADSTATE read;
    BKREFLOW reflow;
    std::deque<std::unique_ptr<BKCACHEDLINE>> lines;
    std::size_t count() const { return lines.size(); }
};

LineCachePtr BkCreateLineCache();
void BkResetLineCache(BKLINECACHE& cache);
// The line object to fill for the next line: the oldest line of a full
// cache, taken out of it, or a new one. Reusing it keeps its buffers.
std::unique_ptr<BKCACHEDLINE> BkSpareCachedLine(BKLINECACHE& cache);
// Appends a line; a full cache drops its oldest line first.
void BkAddCachedLine(BKLINECACHE& cache, std::int32_t line, std::unique_ptr<BKCACHEDLINE> record);
// BKRC_ABSENT when line n is not cached.
BKRC BkGetCachedLine(const BKLINECACHE& cache, std::int32_t n, const BKCACHEDLINE** out);
void BkSetCacheFirstLine(BKLINECACHE& cache, std::int32_t line);
