// Helpers shared by the navigator lists: the list's own view, saving the
// library document's place around a list operation, records read as ANSI.
#pragma once

#include "book_navigator.h"
#include "book_text.h"
#include "engine_objects.h"

#include <algorithm>
#include <array>
#include <new>
#include <string>
#include <string_view>

// Saves the cursor's position now and puts it back when it goes.
class SavedPosition {
public:
    explicit SavedPosition(const BKCURSOR& cursor) : m_cursor(cursor) {
        BkSaveCursorPosition(m_cursor, m_block.data());
    }
    ~SavedPosition() { BkRestoreCursorPosition(m_cursor, m_block.data()); }
    SavedPosition(const SavedPosition&) = delete;
    SavedPosition& operator=(const SavedPosition&) = delete;

private:
    const BKCURSOR& m_cursor;
    PositionBlock m_block {};
};

// Every list reads through a view of the set's book, whose cursor goes
// when the book is closed: a list of a closed book then reads nothing and
// answers BKRC_BADHANDLE.
inline bool book_closed(const BKNAVSET& set) { return find_masked<BookObject>(set.book) == nullptr; }
// Makes a new list in the slot with a view of its own on the set's book.
BKRC new_list(const BKNAVSET& set, std::unique_ptr<BKLIST>& slot);
// Appends an item as the last node of a node list.
BKRC append_node(BKLIST& list, const BKNAVITEM& item);
// Reads the next record and converts its units (without the count) to ANSI:
// character i of `out` is unit i + 1.
LBRRC read_ansi_record(const BKCURSOR& cursor, std::uint32_t context, std::string& out);
// ANSI text of a NUL-terminated book text ("" when it cannot be converted).
std::string ansi_of(const BKCURSOR& cursor, const std::uint16_t* text);
// The decimal digits from `at` up to the first other character, at most
// 65535; `at` is left on that character.
std::uint32_t read_digits(std::string_view text, std::size_t& at);
inline bool starts_with(std::string_view text, std::string_view tag) {
    return text.substr(0, tag.size()) == tag;
}
// The last record of the current topic that starts with `tag`, scanning back
// from the topic's end but not to or past `floor`; its record number, or 0.
std::uint16_t find_last_record(const BKCURSOR& cursor, std::string_view tag, std::uint16_t floor);
// Builds batches with `fill` until the list holds `wanted` items or a batch
// adds nothing; true when the item exists.
template <class Fill>
bool ensure_items(BKLIST& list, std::uint32_t wanted, Fill fill) {
    while (list.built < wanted && list.built < list.total) {
        const std::uint16_t before = list.built;
        fill(list);
        if (list.built == before)
            break;
    }
    return wanted >= 1 && wanted <= list.built;
}
// The book holds fewer items than the list's count said: the list ends here.
inline void end_list(BKLIST& list) {
    list.total = list.built;
    list.reported = std::min(list.reported, list.built);
}
// One batch of a list without nodes: from the list's next record in
// `topic`, up to `batch` items made by `read` (which gives 0 for an item).
template <class Read>
void fill_records(BKLIST& list, std::uint16_t topic, std::uint16_t batch, Read read) {
    const BKCURSOR& cursor = *list.cursor;
    // `items` points into `records`, so the records get room for the whole
    // list at once and never move.
    try {
        list.records.reserve(list.total);
    } catch (const std::bad_alloc&) {
        return;
    }
    SavedPosition saved(cursor);
    if (BkCursorGoToTopic(cursor, topic) != 0 || BkCursorSeekRecord(cursor, list.next_record) != 0)
        return;
    for (std::uint16_t made = 0; made < batch && list.built < list.total; ++made) {
        // Each item is read in its place and taken back if no item comes.
        BKNAVITEM* const item = &list.records.emplace_back();
        if ((list.flags & BKLIST_COPY) != 0)
            item->flags |= BKITEM_COPIED;
        const LBRRC rc = read(list, *item);
        if (rc == 1)
            end_list(list);
        if (rc != 0) {
            list.records.pop_back();
            return;
        }
        try {
            list.items.push_back(item);
        } catch (const std::bad_alloc&) {
            list.records.pop_back();
            return;
        }
        ++list.built;
    }
}
// Fills the entry's title and number text for a topic from the topics list.
void fill_topic_texts(BKNAVSET& set, std::uint32_t topic, BKNAVENTRY& entry);
