// The table of a topic's paragraph starts and the look-up of the start
// before a line.
#include "paragraph_starts.h"

#include <algorithm>

void ParagraphStarts::build(LBRDOC document, std::int32_t topic) {
    m_topic = topic;
    m_gaps.clear();
    if (LbrSeekRecord(document, 0) != 0)
        return;
    // Starts with no line between them are one start, the first: a layout
    // that began at a later one would miss what the earlier ones set (a
    // hanging indent after a layout record that makes the text flow).
    std::int32_t last_ordinal = -1;
    while (LbrAdvance(document) == 0) {
        const auto gap = static_cast<std::uint16_t>(LbrGetRecordNumber(document));
        const std::int32_t ordinal = LbrGetOrdinal(document);
        if (m_gaps.empty() || ordinal != last_ordinal)
            m_gaps.push_back(gap);
        last_ordinal = ordinal;
    }
    m_gaps.shrink_to_fit();
}

std::int32_t ParagraphStarts::ordinal_at(LBRDOC document, std::uint16_t at) {
    LbrSeekRecord(document, at);
    return LbrGetOrdinal(document);
}

LBRRC ParagraphStarts::find(LBRDOC document, std::int32_t& ordinal) {
    const std::int32_t o0 = LbrGetOrdinal(document);
    if (const std::int32_t topic = LbrGetTopicNumber(document); topic != m_topic)
        build(document, topic);
    // Near the line: the first start after a place 1, 4, ... 16 lines back
    // (as a step on from that place finds it) that is not beyond the line.
    for (std::int32_t k = 1; k <= 16 && o0 - k >= 1; k += 3) {
        if (LbrGoToOrdinal(document, static_cast<std::uint16_t>(o0 - k)) != 0)
            continue;
        const auto next = std::upper_bound(m_gaps.begin(), m_gaps.end(), LbrGetRecordNumber(document));
        if (next != m_gaps.end() && ordinal_at(document, *next) <= o0) {
            ordinal = LbrGetOrdinal(document);
            return 0;
        }
    }
    // Farther back: the latest start not beyond the line (ordinals grow
    // with the gaps).
    const auto after = std::partition_point(m_gaps.begin(), m_gaps.end(),
                                            [&](std::uint16_t gap) { return ordinal_at(document, gap) <= o0; });
    if (after != m_gaps.begin()) {
        LbrSeekRecord(document, *(after - 1));
        ordinal = LbrGetOrdinal(document);
        return 0;
    }
    const LBRRC rc = LbrSeekRecord(document, 1);
    ordinal = LbrGetOrdinal(document);
    return rc;
}
