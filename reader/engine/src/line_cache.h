// The reflow state of a view: the paragraph accumulator, the cached
// reflowed lines and the cache of the last 50 of them.
#pragma once

#include "book_view.h"
#include "char_positions.h"
#include "line_buffer.h"
#include "record_formatter.h"

#include <array>
#include <cstdint>

// Attributes that are all 0 are not kept: an empty attribute buffer beside
// a text of this many characters or fewer stands for zeros, read from here
// (with the zero after them and the 64 a scan may read past them).
constexpr std::size_t BK_ZERO_ATTRIBUTES = 4096;
inline constexpr std::array<std::uint8_t, BK_ZERO_ATTRIBUTES + 1 + 64> bk_zero_attributes {};

struct BKCACHEDLINE {
    char marker[5] { ' ', 0, 0, 0, 0 };
    std::uint8_t style { 0 };
    std::uint16_t kind { 0 };   // 2 broken from a flowing paragraph
    std::uint16_t start_ordinal { 0 };
    std::uint16_t start_column { 0 };
    LineBuffer<char> text;
    LineBuffer<std::uint8_t> attributes;   // empty when all are 0
    CharPositions positions;
};

// The attributes of a cached line's characters.
inline const std::uint8_t* BkCachedLineAttributes(const BKCACHEDLINE& line) {
    return line.attributes.empty() ? bk_zero_attributes.data() : line.attributes.data();
}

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
    LineBuffer<char> text;
    LineBuffer<std::uint8_t> attributes;   // empty when all are 0 (and the text fits the zeros)
    CharPositions positions;
    // The record formatter's attribute buffer, kept between records.
    std::array<std::uint8_t, BK_LINE_UNITS> format_attributes {};
    bool format_attributes_raised { false };
};

constexpr std::size_t BK_CACHE_LINES = 50;
constexpr std::int32_t BK_CACHE_EMPTY = -32767;

struct BKLINECACHE {
    std::int32_t first_line { BK_CACHE_EMPTY };
    BKREADSTATE read;
    BKREFLOW reflow;
    // The lines from first_line on, the oldest in slot `oldest`. A full
    // ring puts its next line in the oldest one's slot, whose buffers serve
    // again.
    std::array<BKCACHEDLINE, BK_CACHE_LINES> ring;
    std::size_t oldest { 0 };
    std::size_t lines { 0 };
    // The layout began at a paragraph start, the topic's start or a
    // checkpoint, so that its line starts may serve as checkpoints.
    bool checkpoints_allowed { false };
    std::uint32_t lines_since_checkpoint { 0 };
    // A line laid out ahead that did not come: the line and its result,
    // handed once to the next call that needs that line.
    bool failed_ahead { false };
    std::int32_t failed_ahead_line { 0 };
    BKRC failed_ahead_rc { BKRC_OK };
    std::size_t count() const { return lines; }
    // Of a cache that holds lines.
    const BKCACHEDLINE& first() const { return ring[oldest]; }
    const BKCACHEDLINE& last() const { return ring[slot(lines - 1)]; }
    // The ring slot of the line `offset` lines after the oldest.
    std::size_t slot(std::size_t offset) const {
        const std::size_t at = oldest + offset;
        return at < BK_CACHE_LINES ? at : at - BK_CACHE_LINES;
    }
};

LineCachePtr BkCreateLineCache();
void BkResetLineCache(BKLINECACHE& cache);
// Appends display line `line` and returns it to be filled; a full cache
// drops its oldest line first. (Inline, as the next one, for they run
// for every display line.)
inline BKCACHEDLINE& BkAddCachedLine(BKLINECACHE& cache, std::int32_t line) {
    if (cache.lines == 0)
        cache.first_line = line;
    const std::size_t slot = cache.slot(cache.lines);
    if (cache.lines < BK_CACHE_LINES) {
        ++cache.lines;
    } else {
        cache.oldest = cache.slot(1);
        ++cache.first_line;
    }
    return cache.ring[slot];
}

// BKRC_ABSENT when line n is not cached.
inline BKRC BkGetCachedLine(const BKLINECACHE& cache, std::int32_t n, const BKCACHEDLINE** out) {
    *out = nullptr;
    const std::int64_t offset = std::int64_t { n } - cache.first_line;
    if (offset < 0 || offset >= static_cast<std::int64_t>(cache.lines))
        return BKRC_ABSENT;
    *out = &cache.ring[cache.slot(static_cast<std::size_t>(offset))];
    return BKRC_OK;
}
void BkSetCacheFirstLine(BKLINECACHE& cache, std::int32_t line);
