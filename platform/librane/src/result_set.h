// The results of one search: the matching topics in result order with their
// hit records and hit columns, walked by the hit calls.
#pragma once

#include "librane.h"

#include <cstdint>
#include <span>
#include <vector>

namespace librane {

struct HitSpan {
    std::uint8_t start { 0 };   // unit index in the record, from 1
    std::uint8_t length { 0 };
};

struct Hit {
    std::uint32_t record { 0 };  // record number in its topic
    HitSpan span;
};

struct TopicHits {
    std::uint32_t topic { 0 };
    std::uint32_t hits { 0 };
    bool title_hit { false };
    std::vector<Hit> list;       // any order; the result set sorts it
};

class ResultSet {
public:
    ResultSet(LBRDOC doc, std::vector<TopicHits> topics, std::uint8_t order);

    LBRDOC document() const { return m_doc; }
    std::size_t size() const { return m_topics.size(); }

    struct Topic {
        std::uint32_t topic;
        std::uint32_t hits;
        bool title_hit;
        std::uint32_t first_record; // 0 when the topic holds no hit (a negated request)
    };
    const Topic& at(std::size_t i) const { return m_topics[i]; }

    // The result walk of LbrGoToHit: index of the result gone to.
    std::size_t cursor() const { return m_cursor; }
    void set_cursor(std::size_t i) { m_cursor = i; }
    static constexpr std::size_t NONE = static_cast<std::size_t>(-1);

    // Hit records in book order, for the next and previous hit.
    struct RecordHits {
        std::uint32_t topic, record;
        std::uint32_t first, count; // into the spans
    };
    const std::vector<RecordHits>& book_order() const { return m_book_order; }
    // The spans of one record (empty when it holds no hit).
    std::span<const HitSpan> spans(std::uint32_t topic, std::uint32_t record) const;

private:
    LBRDOC m_doc;
    std::vector<Topic> m_topics;
    std::size_t m_cursor { NONE };
    std::vector<RecordHits> m_book_order;
    std::vector<HitSpan> m_spans;
};

} // namespace librane
