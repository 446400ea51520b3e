// The search-results list: one item per topic of a library result set,
// shown as one row per result or as a topic row and a context row (the
// line of the result's first hit). The result set is borrowed.
#include "book_text.h"
#include "book_view.h"
#include "navigator_lists.h"

#include <algorithm>
#include <cstring>

namespace {

BKRC BkAddSearchItem(BKLIST& list, std::uint32_t topic, std::uint16_t record, std::uint16_t location) {
    const BKCURSOR& cursor = *list.cursor;
    BKNAVITEM item;
    if (location == 1)
        item.flags |= BKITEM_SPECIAL;
    item.marker = ' ';
    item.record = record;
    item.level = location;
    item.target = topic;
    item.number = static_cast<std::uint16_t>(list.built + 1);
    {
        SavedPosition saved(cursor);
        std::uint16_t value[LBR_VALUE_UNITS] {};
        // The heading lies at the topic's start, before the hit.
        if (BkCursorFindTag(cursor, list.search_results, "SH", value, 1) == 0)
            item.text = ansi_of(cursor, value);
    }
    return append_node(list, item);
}

BKRC BkFillSearchList(BKNAVSET& set, LBRRESULTS results, std::uint16_t count) {
    BKRC result = new_list(set, set.search);
    if (result != BKRC_OK)
        return result;
    BKLIST& list = *set.search;
    const BKCURSOR& cursor = *list.cursor;
    SavedPosition saved(cursor);
    list.total = count;
    list.reported = count;
    list.search_results = results;
    list.items.reserve(count);
    for (std::uint16_t k = 0; k < count; ++k) {
        const LBRRC rc = BkCursorGoToHit(cursor, results, k == 0 ? 1 : 0, 1);
        if (rc != 0)
            return rc == 1 ? BKRC_END : BkMapLibraryError(rc);
        const std::int32_t record = LbrGetRecordNumber(cursor.document);
        std::uint16_t location = 0, hits = 0;
        LbrGetHitLocation(cursor.document, results, 0, &location, &hits);
        const std::int32_t topic = LbrGetTopicNumber(cursor.document);
        result = BkAddSearchItem(list, static_cast<std::uint32_t>(std::max(topic, 0)),
                                 static_cast<std::uint16_t>(std::max(record, 0)), location);
        if (result != BKRC_OK)
            return result;
    }
    return BKRC_OK;
}

// The result a row belongs to, or null.
const BKNAVITEM* row_item(const BKNAVSET& set, std::uint32_t row, std::uint16_t twoRows) {
    if (set.search == nullptr)
        return nullptr;
    row &= 0xFFFF;
    const std::uint32_t k = twoRows != 0 ? (row == 0 ? 0 : (row - 1) / 2 + 1) : row;
    if (k == 0 || k > set.search->built)
        return nullptr;
    return set.search->items[k - 1];
}

// The line of the item's hit, formatted by the list's own view: the hit
// step with the item's record as its direction makes the hit's line (the
// index entry's line for a hit in one) the view's first line.
BKRC context_row(BKLIST& list, const BKNAVITEM& item, BKNAVENTRY& entry) {
    SavedPosition saved(*list.cursor);
    BKVIEWOPTION results;
    results.kind = 1;
    results.value = 1;
    results.results = list.search_results;
    BkSetViewOption(list.view, results);
    std::uint16_t wrapped = 0;
    std::int32_t count = 0, first = 0;
    BKRC rc = BkGoToSearchHit(list.view, static_cast<std::int32_t>(item.target), item.record, &wrapped, &count, &first);
    BKLINE line;
    if (rc == BKRC_OK || rc == BKRC_HITININDEX)
        rc = BkGetDisplayLine(list.view, 0, &line);
    if (rc != BKRC_OK)
        return rc;
    const std::size_t n = std::min<std::size_t>(line.text_length, sizeof entry.text - 1);
    copy_field(entry.text, sizeof entry.text, std::string_view(line.text, n));
    std::memcpy(entry.attributes, line.attributes, n);
    return BKRC_OK;
}

} // namespace

BKRC BkBuildSearchList(BKNAVSET& set, LBRRESULTS results, std::uint16_t count) {
    if (book_closed(set))
        return BKRC_BADHANDLE;
    BkFreeList(set.search);
    const BKRC rc = BkFillSearchList(set, results, count);
    if (rc != BKRC_OK)
        BkFreeList(set.search);
    return rc;
}

std::uint16_t BkGetSearchListCount(const BKNAVSET& set, std::uint16_t twoRows) {
    if (set.search == nullptr)
        return 0;
    return static_cast<std::uint16_t>(twoRows != 0 ? set.search->reported * 2 : set.search->reported);
}

BKRC BkGetSearchListItem(BKNAVSET& set, std::uint32_t row, std::uint16_t twoRows, BKNAVENTRY* entry) {
    if (book_closed(set))
        return BKRC_BADHANDLE;
    const BKNAVITEM* item = row_item(set, row, twoRows);
    if (item == nullptr)
        return BKRC_END;
    if (twoRows != 0 && (row & 1) == 0)
        return context_row(*set.search, *item, *entry);
    fill_topic_texts(set, item->target, *entry);
    return BKRC_OK;
}

BKRC BkGetSearchListTarget(BKNAVSET& set, std::uint32_t row, std::uint16_t twoRows,
                           std::uint32_t* topic, std::uint16_t) {
    *topic = 0;
    if (book_closed(set))
        return BKRC_BADHANDLE;
    const BKNAVITEM* item = row_item(set, row, twoRows);
    if (item == nullptr)
        return BKRC_END;
    *topic = item->target;
    return BKRC_OK;
}
