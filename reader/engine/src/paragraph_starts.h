// Where the paragraphs of a view's topic start, found once per topic, so
// that finding the paragraph start before any line costs the same anywhere.
#pragma once

#include "librane.h"

#include <cstdint>
#include <vector>

class ParagraphStarts {
public:
    // Moves the document back to the latest paragraph start at or before
    // its current line (the first one after a place 1, 4, 7, ... 16 lines
    // back that is not beyond it, else the latest one before), or to the
    // topic's start when there is none; the ordinal is where it stands.
    LBRRC find(LBRDOC document, std::int32_t& ordinal);

private:
    // The gaps before the topic's paragraph starts, as the library's step
    // to the next paragraph start finds them one after the other.
    void build(LBRDOC document, std::int32_t topic);
    // The ordinal of gap `at`.
    static std::int32_t ordinal_at(LBRDOC document, std::uint16_t at);

    std::int32_t m_topic { -1 };
    std::vector<std::uint16_t> m_gaps;   // ascending; at most one per record
};
