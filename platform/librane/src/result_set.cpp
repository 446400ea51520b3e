// Ordering of search results, and the hit records of a topic decoded when a
// hit call first needs them.
#include "result_set.h"

#include "search_storage.h"

#include <algorithm>

namespace librane {

// Keeps a search's topics in topic order, ranks them through a separate index, and answers hit
// walks by binary search. Each topic's hits arrive as a ready list, as a chain of references into
// the postings, or both. hits_of turns the chain into list entries on first use and sorts them,
// and the walks and record lookups go through it. Positions in m_topics and positions in result
// order are different numbers; m_order maps the second to the first.
void merge_hits(TopicHits& into, TopicHits& from, std::vector<PostingRef>& refs) {
    into.hits += from.hits;
    into.title_hit |= from.title_hit;
    into.list.insert(into.list.end(), from.list.begin(), from.list.end());
    if (from.refs == NO_REF)
        return;
    // Chains are joined end to start without walking them: with 0, 2 in into and 1, 3 in from,
    // entry 2 gets next 1 and last_ref becomes 3. Both must index the same refs.
    if (into.refs == NO_REF)
        into.refs = from.refs;
    else
        refs[into.last_ref].next = from.refs;
    into.last_ref = from.last_ref;
}

ResultSet::ResultSet(LBRDOC doc, std::vector<TopicHits> topics, std::vector<PostingRef> refs, std::uint8_t order,
                     Expand expand)
    : m_doc(doc), m_topics(std::move(topics)), m_decoded(m_topics.size(), false), m_refs(std::move(refs)),
      m_expand(std::move(expand)) {
    m_order.resize(m_topics.size());
    for (std::uint32_t k = 0; k < m_order.size(); ++k)
        m_order[k] = k;
    // Stable, so topics with equal counts stay in topic order: counts 3, 5, 3 give the order 1, 0,
    // 2.
    if (order == LBR_ORDER_IMPORTANCE)
        std::stable_sort(m_order.begin(), m_order.end(),
                         [&](std::uint32_t a, std::uint32_t b) { return m_topics[a].hits > m_topics[b].hits; });
}

void ResultSet::give_back(SearchStorage& storage) {
    storage.topics.give(std::move(m_topics));
    storage.refs.give(std::move(m_refs));
    m_order.clear();
}

const std::vector<Hit>* ResultSet::hits_of(std::size_t k) {
    TopicHits& t = m_topics[k];
    if (!m_decoded[k]) {
        std::size_t found = t.list.size();
        for (std::uint32_t r = t.refs; r != NO_REF; r = m_refs[r].next)
            if (!m_expand(m_refs[r], t.list)) {
                // Drops what this attempt appended; the references stay, so a later call starts
                // again without doubling hits.
                t.list.resize(found);
                return nullptr;
            }
        auto in_record_order = [](const Hit& a, const Hit& b) {
            return a.record != b.record ? a.record < b.record : a.span.start < b.span.start;
        };
        // Hits joined from several words may be out of order, and the binary searches of the walks
        // need them sorted.
        if (!std::is_sorted(t.list.begin(), t.list.end(), in_record_order))
            std::sort(t.list.begin(), t.list.end(), in_record_order);
        t.refs = t.last_ref = NO_REF;
        m_decoded[k] = true;
    }
    return &t.list;
}

std::optional<std::uint32_t> ResultSet::first_record(std::size_t i) {
    const std::vector<Hit>* hits = hits_of(m_order[i]);
    if (!hits)
        return std::nullopt;
    return hits->empty() ? 0 : hits->front().record;
}

static std::size_t entry_of(const std::vector<TopicHits>& topics, std::uint32_t topic) {
    return static_cast<std::size_t>(
        std::lower_bound(topics.begin(), topics.end(), topic, [](const TopicHits& t, std::uint32_t n) { return t.topic < n; }) -
        topics.begin());
}

ResultSet::Walk ResultSet::next_hit(std::uint32_t topic, std::uint32_t gap, Place& found) {
    for (std::size_t k = entry_of(m_topics, topic); k < m_topics.size(); ++k) {
        const std::vector<Hit>* hits = hits_of(k);
        if (!hits)
            return Walk::Damaged;
        // Records count from 1, so in later topics 0 lets the first hit through. Entries without
        // hits, as a negated request makes, are passed over.
        std::uint32_t after = m_topics[k].topic == topic ? gap : 0;
        auto it = std::partition_point(hits->begin(), hits->end(), [&](const Hit& h) { return h.record <= after; });
        if (it != hits->end()) {
            found = { m_topics[k].topic, it->record };
            return Walk::Found;
        }
    }
    return Walk::None;
}

ResultSet::Walk ResultSet::previous_hit(std::uint32_t topic, std::uint32_t gap, Place& found) {
    // The search for topic + 1 lands just past the last entry at or before topic, and the loop
    // steps down from there.
    for (std::size_t k = entry_of(m_topics, topic + 1); k-- > 0;) {
        const std::vector<Hit>* hits = hits_of(k);
        if (!hits)
            return Walk::Damaged;
        auto it = hits->end();
        // With hits in records 2, 3 and 7 and gap 3, this finds 3, while next_hit finds 7.
        if (m_topics[k].topic == topic)
            it = std::partition_point(hits->begin(), hits->end(), [&](const Hit& h) { return h.record <= gap; });
        if (it != hits->begin()) {
            found = { m_topics[k].topic, std::prev(it)->record };
            return Walk::Found;
        }
    }
    return Walk::None;
}

std::optional<std::span<const Hit>> ResultSet::hits_in(std::uint32_t topic, std::uint32_t record) {
    std::size_t k = entry_of(m_topics, topic);
    if (k == m_topics.size() || m_topics[k].topic != topic)
        return std::span<const Hit> {};
    const std::vector<Hit>* hits = hits_of(k);
    if (!hits)
        return std::nullopt;
    // Compares records only, so the range covers every column of the record. The span points into
    // the topic's list and must not outlive it.
    auto range = std::equal_range(hits->begin(), hits->end(), Hit { record, {} },
                                  [](const Hit& a, const Hit& b) { return a.record < b.record; });
    return std::span<const Hit>(range.first, range.second);
}

} // namespace librane
