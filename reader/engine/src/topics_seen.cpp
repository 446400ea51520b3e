// The ring of topics seen, kept with the topics list: the last 51 topics
// gone to, of which the 50 most recent are shown, the newest first.
#include "navigator_lists.h"

namespace {

// Remembers visited topics in a ring inside the navigation set's topics list. Adding advances
// seen_index and writes there, seen_count limits how far back reads may go, and a read turns n, 1
// for the newest, into a slot. A negative seen_index means an empty ring.
constexpr std::int32_t ring_slots = 51;
constexpr std::uint16_t shown = 50;

// The slot of the n-th most recent topic, or -1.
std::int32_t seen_slot(BKLIST& list, std::uint32_t n) {
    n &= 0xFFFF;
    if (list.seen_count > shown)
        list.seen_count = shown;
    if (list.seen_index < 0 || n < 1 || n > list.seen_count)
        return -1;
    // C++ keeps the sign of a remainder, hence the second step: with seen_index 2 and n 5, -2 % 51
    // stays -2, and adding 51 gives slot 49.
    return ((list.seen_index - static_cast<std::int32_t>(n) + 1) % ring_slots + ring_slots) % ring_slots;
}

} // namespace

BKRC BkAddTopicSeen(BKNAVSET& set, std::uint16_t topic) {
    if (book_closed(set))
        return BKRC_BADHANDLE;
    if (set.topics == nullptr)
        return BKRC_END;
    BKLIST& list = *set.topics;
    // Only the newest entry is compared, so going to A, B and A again takes three slots.
    if (list.seen_index >= 0 && list.seen[static_cast<std::size_t>(list.seen_index)] == topic)
        return 22;
    list.seen_index = static_cast<std::int16_t>((list.seen_index + 1) % ring_slots);
    list.seen[static_cast<std::size_t>(list.seen_index)] = topic;
    if (list.seen_count < shown)
        ++list.seen_count;
    // This slot is the spare one beyond the 50 readable, so clearing it loses no shown topic.
    list.seen[static_cast<std::size_t>((list.seen_index + 1) % ring_slots)] = 0;
    return BKRC_OK;
}

BKRC BkResetTopicsSeen(BKNAVSET& set) {
    if (book_closed(set))
        return BKRC_BADHANDLE;
    if (set.topics == nullptr)
        return BKRC_END;
    // The newest topic stays readable; older slots keep their values but fall outside the count.
    if (set.topics->seen_index >= 0)
        set.topics->seen_count = 1;
    return BKRC_OK;
}

std::uint16_t BkGetTopicsSeenCount(BKNAVSET& set) {
    return set.topics == nullptr ? 0 : std::min(set.topics->seen_count, shown);
}

BKRC BkGetTopicSeenTarget(BKNAVSET& set, std::uint32_t n, std::uint32_t* topic, std::uint16_t) {
    *topic = 0;
    if (book_closed(set))
        return BKRC_BADHANDLE;
    const std::int32_t slot = set.topics == nullptr ? -1 : seen_slot(*set.topics, n);
    if (slot < 0)
        return BKRC_END;
    *topic = set.topics->seen[static_cast<std::size_t>(slot)];
    return BKRC_OK;
}

BKRC BkGetTopicSeenItem(BKNAVSET& set, std::uint32_t n, BKNAVENTRY* entry) {
    std::uint32_t topic = 0;
    const BKRC rc = BkGetTopicSeenTarget(set, n, &topic, 0);
    if (rc != BKRC_OK)
        return rc;
    entry->marker = 0;
    entry->count = 0;
    fill_topic_texts(set, topic, *entry);
    return BKRC_OK;
}
