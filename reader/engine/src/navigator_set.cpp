// The navigator set: the lists' own views, label look-ups and the helpers
// every list shares.
#include "book_text.h"
#include "navigator_lists.h"

#include <algorithm>

// Holds what the navigator's lists share: a view and cursor for each list, appending items,
// reading records as ANSI text and looking up places. new_list comes first, since a list borrows
// its cursor from the view made there; when it fails, the slot may still hold a list, which goes
// with the slot. find_last_record leaves the cursor where its scan stopped, whereas
// BkGetLabelTopic puts it back.
BKRC new_list(const BKNAVSET& set, std::unique_ptr<BKLIST>& slot) {
    slot = BkAllocList();
    if (slot == nullptr)
        return BKRC_NOMEMORY;
    if (find_masked<BookObject>(set.book) == nullptr)
        return BKRC_BADHANDLE;
    const BKRC rc = BkCreateView(set.book, nullptr, 20000, &slot->view);
    if (rc != BKRC_OK)
        return rc;
    slot->cursor = find_masked<ViewObject>(slot->view)->cursor.get();
    return BKRC_OK;
}

BKRC append_node(BKLIST& list, const BKNAVITEM& item) {
    BkLastNode(list);
    const BKRC rc = list.built == 0 ? BkStartNodes(list, item) : BkInsertNode(list, item);
    if (rc != BKRC_OK)
        return rc;
    try {
        list.items.push_back(&*list.current);
    } catch (const std::bad_alloc&) {
        // The node just added is the last one. Taking it out again keeps nodes, items and the
        // built count in step.
        BkLastNode(list);
        BkRemoveNode(list);
        return BKRC_NOMEMORY;
    }
    return BKRC_OK;
}

LBRRC read_ansi_record(const BKCURSOR& cursor, std::uint32_t context, std::string& out) {
    // The library ends the record and its conversion with a NUL.
    std::uint16_t record[LBR_RECORD_UNITS + 1];
    const LBRRC rc = BkCursorReadRecord(cursor, context, record, 0);
    out.clear();
    if (rc != 0)
        return rc;
    char text[LBR_RECORD_UNITS + 1];
    if (LbrFromBookText(cursor.session, text, record + 1) == 0)
        out.assign(text);
    return 0;
}

std::string ansi_of(const BKCURSOR& cursor, const std::uint16_t* text) {
    std::string out;
    from_book_text(cursor.session, text, out);
    return out;
}

std::uint32_t read_digits(std::string_view text, std::size_t& at) {
    std::uint32_t n = 0;
    // Limiting at each step keeps n from overflowing: 70000 ends as 65535, and more digits leave
    // it there while `at` still moves on.
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at)
        n = std::min<std::uint32_t>(n * 10 + static_cast<std::uint32_t>(text[at] - '0'), 65535);
    return n;
}

std::uint16_t find_last_record(const BKCURSOR& cursor, std::string_view tag, std::uint16_t floor) {
    if (LbrGoToEnd(cursor.document) != 0)
        return 0;
    std::int32_t p = LbrGetRecordNumber(cursor.document);
    std::string text;
    // Each step reads the record before the last one looked at.
    for (; p > floor; --p) {
        // A read delivers the record after the place sought, so p - 1 reads record p; with the end
        // at 12 and a floor of 9 it looks at 12, 11 and 10.
        if (BkCursorSeekRecord(cursor, static_cast<std::uint16_t>(p - 1)) != 0)
            return 0;
        if (read_ansi_record(cursor, 0, text) != 0)
            return 0;
        if (starts_with(text, tag))
            return static_cast<std::uint16_t>(p);
    }
    return 0;
}

std::uint32_t BkGetLabelTopic(const char* label, const BKCURSOR& cursor) {
    SavedPosition saved(cursor);
    BookText text;
    if (to_book_text(cursor.session, label, text) != 0)
        return 0;
    if (BkCursorGoToLabel(cursor, text.data()) != 0)
        return 0;
    const std::int32_t topic = LbrGetTopicNumber(cursor.document);
    return topic > 0 ? static_cast<std::uint32_t>(topic) : 0;
}

void fill_topic_texts(BKNAVSET& set, std::uint32_t topic, BKNAVENTRY& entry) {
    char title[256] {};
    // Topic 0 gives an empty title and leaves number_text as it was; topics count from 1, the
    // texts from 0.
    if (topic >= 1)
        BkGetTopicTexts(set, topic - 1, title, entry.number_text);
    copy_field(entry.text, sizeof entry.text, title);
}

void BkFreeNavigatorLists(BKNAVSET& set) {
    for (std::unique_ptr<BKLIST>* slot : { &set.topics, &set.revisions, &set.figures, &set.tables,
                                           &set.index, &set.search })
        BkFreeList(*slot);
}
