// The revised-topics list: one item per topic named by the book's "CRC"
// revision records, marked with the revision character.
#include "navigator_lists.h"

namespace {

// Stops at "CEREVISIONS" or the end of the front matter.
template <class Each>
void for_each_revision(const BKCURSOR& cursor, Each each) {
    // Reading starts wherever the cursor stands, so the caller must place it first, and the walk
    // leaves it past the records read.
    std::string text;
    while (read_ansi_record(cursor, 0, text) == 0 && text != "CEREVISIONS") {
        if (!starts_with(text, "CRC"))
            continue;
        // The first character after "CRC" that isn't a space is the mark, and each run of digits
        // after it is a topic: "CRC * 12 15" gives '*' with 12 and 15. A record with nothing but
        // spaces there is skipped.
        std::size_t at = text.find_first_not_of(' ', 3);
        if (at == std::string::npos)
            continue;
        const char mark = text[at++];
        std::vector<std::uint32_t> topics;
        while (at < text.size()) {
            if (text[at] >= '0' && text[at] <= '9')
                topics.push_back(read_digits(text, at));
            else
                ++at;
        }
        each(mark, topics);
    }
}

// BKITEM_SPECIAL marks an item that continues the run of the one before it. Numbers start at 1,
// which BkGetRevisionsTarget relies on when it subtracts 1.
BKRC BkAddRevisionItem(BKLIST& list, char mark, std::uint32_t topic, bool new_run) {
    BKNAVITEM item;
    if ((list.flags & BKLIST_COPY) != 0)
        item.flags |= BKITEM_COPIED;
    if (!new_run)
        item.flags |= BKITEM_SPECIAL;
    item.marker = mark;
    item.target = topic;
    item.number = static_cast<std::uint16_t>(list.built + 1);
    return append_node(list, item);
}

} // namespace

BKRC BkBuildRevisionsList(BKNAVSET& set) {
    if (book_closed(set))
        return BKRC_BADHANDLE;
    // A list that exists is kept as it is, so repeated calls don't add its items twice.
    if (set.revisions != nullptr)
        return BKRC_OK;
    BKRC result = BkBuildTopicsList(set);
    if (result != BKRC_OK)
        return result;
    result = new_list(set, set.revisions);
    if (result != BKRC_OK)
        return result;
    BKLIST& list = *set.revisions;
    const BKCURSOR& cursor = *list.cursor;
    SavedPosition saved(cursor);
    std::uint16_t value[LBR_VALUE_UNITS] {};
    auto go_to_revisions = [&]() -> LBRRC {
        const LBRRC rc = BkCursorGoToTopic(cursor, 0);
        return rc != 0 ? rc : BkCursorFindTagFrom(cursor, 0, "CREVISIONS", value);
    };
    LBRRC rc = go_to_revisions();
    if (rc != 0)
        return rc == 1 ? 1 : BkMapLibraryError(rc);
    // The records are walked twice: this pass only counts topics, to fix the total and reserve
    // room before any item is made. The total is capped at 65535 because the list holds it in 16
    // bits.
    std::uint32_t total = 0;
    for_each_revision(cursor, [&](char, const std::vector<std::uint32_t>& topics) { total += topics.size(); });
    list.total = static_cast<std::uint16_t>(std::min<std::uint32_t>(total, 65535));
    list.reported = list.total;
    list.items.reserve(list.total);
    // The counting pass moved the cursor through the records, so it has to go back to their start.
    rc = go_to_revisions();
    if (rc != 0)
        return BkMapLibraryError(rc);
    char previous = 0;
    for_each_revision(cursor, [&](char mark, const std::vector<std::uint32_t>& topics) {
        // A run can span records: if two records in a row have the mark '*', the first with topics
        // 3 and 5 and the second with 7, only 3 starts a run.
        bool new_run = mark != previous;
        previous = mark;
        for (std::uint32_t topic : topics) {
            // This return leaves only the callback for the current record; the walk itself goes on
            // to the next one.
            if (list.built >= list.total || BkAddRevisionItem(list, mark, topic, new_run) != BKRC_OK)
                return;
            new_run = false;
        }
    });
    return BKRC_OK;
}

std::uint16_t BkGetRevisionsCount(const BKNAVSET& set) {
    return set.revisions == nullptr ? 0 : set.revisions->reported;
}

// Only the low 16 bits of the item count, as a number from 1: 0x10003 means item 3, at index 2.
// The bound is the number of items built, not the count reported, and the topic stays 0 on
// failure.
BKRC BkGetRevisionsTarget(BKNAVSET& set, std::uint32_t item, std::uint32_t* topic, std::uint16_t) {
    *topic = 0;
    if (book_closed(set))
        return BKRC_BADHANDLE;
    const std::uint32_t n = item & 0xFFFF;
    if (set.revisions == nullptr || n == 0 || n > set.revisions->built)
        return BKRC_END;
    *topic = set.revisions->items[n - 1]->target;
    return BKRC_OK;
}

BKRC BkGetRevisionsItem(BKNAVSET& set, std::uint32_t item, BKNAVENTRY* entry) {
    std::uint32_t topic = 0;
    const BKRC rc = BkGetRevisionsTarget(set, item, &topic, 0);
    if (rc != BKRC_OK)
        return rc;
    // The successful call above has already checked the list and the item's range, so the index
    // needs no test of its own.
    entry->revision_mark = set.revisions->items[(item & 0xFFFF) - 1]->marker;
    fill_topic_texts(set, topic, *entry);
    return BKRC_OK;
}
