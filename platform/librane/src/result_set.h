// The results of one search: the matching topics in result order with their
// hit counts, and their hit records and columns, which are decoded from the
// book's postings only when a hit call needs a topic's hits.
#pragma once

#include "librane.h"
#include "postings.h"

#include <cstdint>
#include <functional>
#include <optional>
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

// A word's hits in one topic, left in the postings. The references of one
// topic are chained through next, in an arena of the search.
constexpr std::uint32_t NO_REF = 0xFFFFFFFFu;
struct PostingRef {
    PostingGroup group;
    std::uint8_t length { 0 };   // the word's length
    std::uint32_t next { NO_REF };
};

struct TopicHits {
    std::uint32_t topic { 0 };
    std::uint32_t hits { 0 };
    bool title_hit { false };
    std::vector<Hit> list;       // hits found already, any order
    std::uint32_t refs { NO_REF }, last_ref { NO_REF }; // hits still in the postings
};

// Joins the hits of from to those of into (counts, lists and references).
void merge_hits(TopicHits& into, TopicHits& from, std::vector<PostingRef>& refs);

struct SearchStorage;

class ResultSet {
public:
    // Appends the hits of one reference; false when its postings are damaged.
    using Expand = std::function<bool(const PostingRef&, std::vector<Hit>&)>;
    // topics in ascending topic order.
    ResultSet(LBRDOC doc, std::vector<TopicHits> topics, std::vector<PostingRef> refs, std::uint8_t order,
              Expand expand);

    LBRDOC document() const { return m_doc; }
    // Hands the set's vectors to the next search of its document; the set
    // is freed next.
    void give_back(SearchStorage& storage);
    std::size_t size() const { return m_order.size(); }

    // Result i (in result order): its topic, hits and title hit.
    const TopicHits& at(std::size_t i) const { return m_topics[m_order[i]]; }
    // The first hit record of result i: 0 when it holds no hit (a negated
    // request), nothing when the book's postings are damaged.
    std::optional<std::uint32_t> first_record(std::size_t i);

    // The result walk of LbrGoToHit: index of the result gone to.
    std::size_t cursor() const { return m_cursor; }
    void set_cursor(std::size_t i) { m_cursor = i; }
    static constexpr std::size_t NONE = static_cast<std::size_t>(-1);

    enum class Walk { Found, None, Damaged };
    struct Place {
        std::uint32_t topic, record;
    };
    // The first hit record after the gap (topic, gap), in book order.
    Walk next_hit(std::uint32_t topic, std::uint32_t gap, Place& found);
    // The last hit record at or before the gap.
    Walk previous_hit(std::uint32_t topic, std::uint32_t gap, Place& found);
    // The hits of one record in column order (empty when it holds none);
    // nothing when the book's postings are damaged.
    std::optional<std::span<const Hit>> hits_in(std::uint32_t topic, std::uint32_t record);

private:
    // The hits of entry k in record order, decoded on first use.
    const std::vector<Hit>* hits_of(std::size_t k);

    LBRDOC m_doc;
    std::vector<TopicHits> m_topics;   // topic order
    std::vector<std::uint32_t> m_order; // result order, into m_topics
    std::vector<bool> m_decoded;
    std::vector<PostingRef> m_refs;
    Expand m_expand;
    std::size_t m_cursor { NONE };
};

} // namespace librane
