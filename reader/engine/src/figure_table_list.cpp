// The figures and tables lists: one item per caption of the list topic, with
// the link its "CSELECT" record gives, built in batches of 700.
#include "book_text.h"
#include "navigator_lists.h"

#include <algorithm>

namespace {

// Builds and serves the lists of a book's figures and tables, which differ only in their topic and
// their slot in the set. The build takes the count from the "CSUMMARY" record, finds the first
// item and reads one batch; asking for a later item reads more. An item keeps its link and its
// caption's record number, so the caption text is read from the topic at each request. Until a
// list is built its count is 0 and its items are not found.
constexpr std::uint16_t batch_size = 700;

std::uint16_t list_topic(const BKNAVSET& set, const std::unique_ptr<BKLIST>& slot) {
    return &slot == &set.figures ? set.parts.figures : set.parts.tables;
}

// The link text of a "CSELECT start length id" record: its last word.
std::string link_text(const std::string& record) {
    // Trailing blanks are stepped over first: "CSELECT 1 20 FIG3 " gives "FIG3".
    const std::size_t end = record.find_last_not_of(' ');
    if (end == std::string::npos)
        return {};
    const std::size_t blank = record.find_last_of(' ', end);
    const std::size_t start = blank == std::string::npos ? 0 : blank + 1;
    return record.substr(start, end - start + 1);
}

// Reads one item: "CFONT" records are skipped, "CSELECT" gives the link and
// any other record is the caption.
LBRRC BkReadListItem(BKLIST& list, BKNAVITEM& item) {
    std::string text;
    for (;;) {
        const LBRRC rc = read_ansi_record(*list.cursor, 0, text);
        if (rc != 0)
            return rc;
        // Reading leaves the document one past the record, and skipped records count too. With
        // "CFONT" at 5, "CSELECT 1 20 FIG3" at 6 and the caption at 7, the item gets link FIG3 and
        // record 7, and next_record ends at 8.
        list.next_record = static_cast<std::uint16_t>(LbrGetRecordNumber(list.cursor->document));
        if (starts_with(text, "CFONT"))
            continue;
        if (starts_with(text, "CSELECT")) {
            item.text = link_text(text);
            continue;
        }
        item.record = static_cast<std::uint16_t>(list.next_record - 1);
        return 0;
    }
}

void BkFillTopicList(BKLIST& list, std::uint16_t topic) {
    // A link taken over is stored in the item, so a run of captions without links all get the last
    // one given.
    fill_records(list, topic, batch_size, [](BKLIST& l, BKNAVITEM& item) {
        const LBRRC rc = BkReadListItem(l, item);
        // A figure without a link of its own takes the one before.
        if (rc == 0 && item.text.empty() && l.built > 0)
            item.text = l.items[l.built - 1]->text;
        return rc;
    });
}

BKRC build_caption_list(BKNAVSET& set, std::unique_ptr<BKLIST>& slot) {
    if (book_closed(set))
        return BKRC_BADHANDLE;
    if (slot != nullptr)
        return BKRC_OK;
    const BKRC result = new_list(set, slot);
    if (result != BKRC_OK)
        return result;
    BKLIST& list = *slot;
    const BKCURSOR& cursor = *list.cursor;
    const std::uint16_t topic = list_topic(set, slot);
    SavedPosition saved(cursor);
    LBRRC rc = BkCursorGoToTopic(cursor, topic);
    std::uint16_t value[LBR_VALUE_UNITS] {};
    if (rc == 0)
        rc = BkCursorFindTagFrom(cursor, 0, "CSUMMARY", value);
    if (rc != 0)
        return rc == 1 ? BKRC_ABSENT : BkMapLibraryError(rc);
    const std::string summary = ansi_of(cursor, value);
    // The number follows the leading blanks; at least one blank is assumed.
    std::size_t at = summary.find_first_not_of(' ');
    if (at == std::string::npos || at == 0)
        at = 1;
    // This is the count the summary states, so it can be reported before the items past the first
    // batch are read.
    list.total = static_cast<std::uint16_t>(read_digits(summary, at));
    list.reported = list.total;

    // A result of 1 means no such record. Without a "CSELECT" the list starts at a record that
    // begins with a blank; with neither, the build still succeeds but reads no items.
    rc = BkCursorFindTagFrom(cursor, 0, "CSELECT", value);
    if (rc == 1)
        rc = BkCursorFindTag(cursor, 0, " ", value, 1);
    if (rc != 0)
        return rc == 1 ? BKRC_OK : BkMapLibraryError(rc);
    // Steps back from the number after the match, as BkReadListItem does, so that reading begins
    // with the matched record and the first link is not lost.
    list.base_record = static_cast<std::uint16_t>(LbrGetRecordNumber(cursor.document) - 1);
    list.next_record = list.base_record;
    try {
        list.items.reserve(list.total);
    } catch (const std::bad_alloc&) {
        return BKRC_NOMEMORY;
    }
    BkFillTopicList(list, topic);
    return BKRC_OK;
}

std::uint16_t caption_count(const std::unique_ptr<BKLIST>& slot) {
    return slot == nullptr ? 0 : slot->reported;
}

// The item, with batches built up to it; null when the list has no such item.
BKNAVITEM* caption_item(BKNAVSET& set, std::unique_ptr<BKLIST>& slot, std::uint32_t item) {
    if (slot == nullptr)
        return nullptr;
    const std::uint16_t topic = list_topic(set, slot);
    // Only the low 16 bits count, and items are numbered from 1: 0x10002 asks for item 2, held in
    // items[1]. Item 701 is the first to need a second batch.
    const std::uint32_t n = item & 0xFFFF;
    if (!ensure_items(*slot, n, [topic](BKLIST& l) { BkFillTopicList(l, topic); }))
        return nullptr;
    return slot->items[n - 1];
}

// The caption text: a text record's text, any other record whole.
BKRC BkReadCaption(BKNAVSET& set, std::unique_ptr<BKLIST>& slot, const BKNAVITEM& item, BKNAVENTRY& entry) {
    const BKCURSOR& cursor = *slot->cursor;
    SavedPosition saved(cursor);
    LBRRC rc = BkCursorGoToTopic(cursor, list_topic(set, slot));
    if (rc == 0)
        rc = BkCursorSeekRecord(cursor, item.record);
    std::string text;
    if (rc == 0)
        rc = read_ansi_record(cursor, 0, text);
    if (rc != 0)
        return rc == 1 ? BKRC_END : BkMapLibraryError(rc);
    // Only the first character is tested: "   Figure 2" becomes "Figure 2", while a text shorter
    // than three characters stays whole.
    if (text.size() >= 3 && text[0] == ' ')
        text.erase(0, 3);
    copy_field(entry.text, sizeof entry.text, text);
    return BKRC_OK;
}

BKRC caption_entry(BKNAVSET& set, std::unique_ptr<BKLIST>& slot, std::uint32_t item, BKNAVENTRY* entry) {
    if (book_closed(set))
        return BKRC_BADHANDLE;
    const BKNAVITEM* found = caption_item(set, slot, item);
    if (found == nullptr)
        return BKRC_END;
    return BkReadCaption(set, slot, *found, *entry);
}

// Answers with a topic number for a "TOP" link and with the link text for any other. Both outputs
// are cleared before the first test, so a failed call leaves no old value in them.
BKRC caption_target(BKNAVSET& set, std::unique_ptr<BKLIST>& slot, std::uint32_t item,
                    std::uint16_t* link, std::size_t linkUnits, std::uint32_t* topic) {
    *topic = 0;
    if (linkUnits > 0)
        link[0] = 0;
    if (book_closed(set))
        return BKRC_BADHANDLE;
    BKNAVITEM* found = caption_item(set, slot, item);
    if (found == nullptr)
        return BKRC_END;
    if (starts_with(found->text, "TOP")) {
        // "TOP12" looks up the label "12". The separate flag lets a result of 0 be remembered too,
        // so the look-up is made once per item.
        if (!found->target_known) {
            found->target = BkGetLabelTopic(found->text.c_str() + 3, *slot->cursor);
            found->target_known = true;
        }
        *topic = found->target;
        return BKRC_OK;
    }
    BookText text;
    if (to_book_text(set.session, found->text, text) != 0)
        return BKRC_CONVERT;
    copy_book_text(link, linkUnits, text.data());
    return BKRC_OK;
}

} // namespace

BKRC BkBuildFiguresList(BKNAVSET& set) { return build_caption_list(set, set.figures); }
BKRC BkBuildTablesList(BKNAVSET& set) { return build_caption_list(set, set.tables); }
std::uint16_t BkGetFiguresCount(const BKNAVSET& set) { return caption_count(set.figures); }
std::uint16_t BkGetTablesCount(const BKNAVSET& set) { return caption_count(set.tables); }

BKRC BkGetFiguresItem(BKNAVSET& set, std::uint32_t item, BKNAVENTRY* entry) {
    return caption_entry(set, set.figures, item, entry);
}

BKRC BkGetTablesItem(BKNAVSET& set, std::uint32_t item, BKNAVENTRY* entry) {
    return caption_entry(set, set.tables, item, entry);
}

BKRC BkGetFiguresTarget(BKNAVSET& set, std::uint32_t item, std::uint16_t* link,
                        std::size_t linkUnits, std::uint32_t* topic, std::uint16_t) {
    return caption_target(set, set.figures, item, link, linkUnits, topic);
}

BKRC BkGetTablesTarget(BKNAVSET& set, std::uint32_t item, std::uint16_t* link,
                       std::size_t linkUnits, std::uint32_t* topic, std::uint16_t) {
    return caption_target(set, set.tables, item, link, linkUnits, topic);
}
