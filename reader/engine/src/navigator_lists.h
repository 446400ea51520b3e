// Helpers shared by the navigator lists: the list's own view, saving the
// library document's place around a list operation, records read as ANSI.
#pragma once

#include "book_navigator.h"
#include "engine_objects.h"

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

// Checks the set's book and gives the list a view of its own.
BKRC open_list_view(const BKNAVSET& set, BKLIST& list);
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
// Fills the entry's title and number text for a topic from the topics list.
void fill_topic_texts(BKNAVSET& set, std::uint32_t topic, BKNAVENTRY& entry);
