// Ordering of search results and the record look-ups of the hit calls.
#include "result_set.h"

#include <algorithm>

namespace librane {

ResultSet::ResultSet(LBRDOC doc, std::vector<TopicHits> topics, std::uint8_t order) : m_doc(doc) {
    // Searches mostly deliver topics and hits in order already.
    auto by_topic = [](const TopicHits& a, const TopicHits& b) { return a.topic < b.topic; };
    if (!std::is_sorted(topics.begin(), topics.end(), by_topic))
        std::sort(topics.begin(), topics.end(), by_topic);
    std::size_t hits = 0;
    for (const TopicHits& t : topics)
        hits += t.list.size();
    m_topics.reserve(topics.size());
    m_spans.reserve(hits);
    m_book_order.reserve(hits);
    for (TopicHits& t : topics) {
        auto in_record_order = [](const Hit& a, const Hit& b) {
            return a.record != b.record ? a.record < b.record : a.span.start < b.span.start;
        };
        if (!std::is_sorted(t.list.begin(), t.list.end(), in_record_order))
            std::sort(t.list.begin(), t.list.end(), in_record_order);
        for (const Hit& h : t.list) {
            if (m_book_order.empty() || m_book_order.back().topic != t.topic || m_book_order.back().record != h.record)
                m_book_order.push_back({ t.topic, h.record, static_cast<std::uint32_t>(m_spans.size()), 0 });
            m_spans.push_back(h.span);
            ++m_book_order.back().count;
        }
        m_topics.push_back({ t.topic, t.hits, t.title_hit, t.list.empty() ? 0 : t.list.front().record });
    }
    if (order == LBR_ORDER_IMPORTANCE)
        std::stable_sort(m_topics.begin(), m_topics.end(), [](const Topic& a, const Topic& b) { return a.hits > b.hits; });
}

std::span<const HitSpan> ResultSet::spans(std::uint32_t topic, std::uint32_t record) const {
    auto it = std::lower_bound(m_book_order.begin(), m_book_order.end(), std::make_pair(topic, record),
                               [](const RecordHits& r, const std::pair<std::uint32_t, std::uint32_t>& key) {
                                   return std::make_pair(r.topic, r.record) < key;
                               });
    if (it == m_book_order.end() || it->topic != topic || it->record != record)
        return {};
    return { m_spans.data() + it->first, it->count };
}

} // namespace librane
