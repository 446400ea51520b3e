// The index list: one item per group heading or term of the index topic,
// the first 300 built at once and the rest on first need.
#include "book_text.h"
#include "navigator_lists.h"

#include <algorithm>
#include <new>

namespace {

constexpr std::uint16_t first_batch = 300;
// Deeper levels than this are shown at this indent.
constexpr std::uint16_t max_indent_level = 10;

std::string trim_left(std::string_view text) {
    const std::size_t at = text.find_first_not_of(' ');
    return at == std::string_view::npos ? std::string() : std::string(text.substr(at));
}

// One "CITERM" record from unit 8: term, level, then the references, all
// separated by the delimiter.
void read_term(const std::string& record, char delimiter, BKNAVITEM& item) {
    std::vector<std::string> pieces;
    std::size_t at = std::min<std::size_t>(7, record.size());
    for (;;) {
        const std::size_t end = record.find(delimiter, at);
        pieces.push_back(record.substr(at, end == std::string::npos ? std::string::npos : end - at));
        if (end == std::string::npos)
            break;
        at = end + 1;
    }
    const std::string term = pieces[0];
    std::size_t digit = 0;
    const std::string level = pieces.size() > 1 ? trim_left(pieces[1]) : std::string();
    item.level = static_cast<std::uint16_t>(read_digits(level, digit));
    std::string refs;
    for (std::size_t i = 2; i < pieces.size(); ++i) {
        const std::string ref = trim_left(pieces[i]);
        if (ref.empty())
            continue;
        refs += ", " + ref;
        ++item.number;
    }
    item.text = refs + delimiter + term;
}

// 1 at "CENDINDEX" or the end of the topic: no item.
LBRRC BkReadIndexItem(BKLIST& list, BKNAVITEM& item) {
    std::string text;
    const LBRRC rc = read_ansi_record(*list.cursor, 0, text);
    if (rc != 0)
        return rc;
    list.next_record = static_cast<std::uint16_t>(LbrGetRecordNumber(list.cursor->document));
    if (text == "CENDINDEX")
        return 1;
    if (starts_with(text, "CITERM"))
        read_term(text, list.delimiter[0], item);
    else if (starts_with(text, "CGPSEP")) {
        item.text = text.size() > 8 ? text.substr(8) : std::string();
        item.flags |= BKITEM_SPECIAL;
    }
    item.record = static_cast<std::uint16_t>(list.next_record - 1);
    return 0;
}

void BkFillIndexList(BKLIST& list, std::uint16_t topic) {
    const BKCURSOR& cursor = *list.cursor;
    SavedPosition saved(cursor);
    if (BkCursorGoToTopic(cursor, topic) != 0 || BkCursorSeekRecord(cursor, list.next_record) != 0)
        return;
    const std::uint16_t batch = list.built == 0 ? first_batch : list.total;
    for (std::uint16_t made = 0; made < batch && list.built < list.total; ++made) {
        auto item = std::unique_ptr<BKNAVITEM>(new (std::nothrow) BKNAVITEM());
        if (item == nullptr || BkReadIndexItem(list, *item) != 0)
            return;
        list.items.push_back(item.get());
        list.records.push_back(std::move(item));
        ++list.built;
    }
}

BKNAVITEM* index_item(BKNAVSET& set, std::uint32_t item) {
    if (set.index == nullptr)
        return nullptr;
    const std::uint16_t topic = set.parts.index;
    const std::uint32_t n = item & 0xFFFF;
    if (!ensure_items(*set.index, n, [topic](BKLIST& l) { BkFillIndexList(l, topic); }))
        return nullptr;
    return set.index->items[n - 1];
}

} // namespace

BKRC BkBuildIndexList(BKNAVSET& set) {
    if (set.index != nullptr)
        return BKRC_OK;
    set.index = BkAllocList();
    if (set.index == nullptr)
        return BKRC_NOMEMORY;
    BKLIST& list = *set.index;
    BKRC result = open_list_view(set, list);
    if (result != BKRC_OK)
        return result;
    const BKCURSOR& cursor = *list.cursor;
    SavedPosition saved(cursor);
    LBRRC rc = BkCursorGoToTopic(cursor, set.parts.index);
    std::uint16_t value[LBR_VALUE_UNITS] {};
    if (rc == 0)
        rc = BkCursorFindTag(cursor, 0, "CIDELM", value, 1);
    if (rc != 0)
        return rc == 1 ? BKRC_ABSENT : BkMapLibraryError(rc);
    const std::string delimiter = ansi_of(cursor, value);
    list.delimiter[0] = delimiter.empty() ? ';' : delimiter[0];

    rc = BkCursorFindTag(cursor, 0, "CGPSEP", value, 1);
    if (rc == 1)
        rc = BkCursorFindTag(cursor, 0, "CITERM", value, 1);
    if (rc != 0)
        return rc == 1 ? BKRC_OK : BkMapLibraryError(rc);
    list.base_record = static_cast<std::uint16_t>(LbrGetRecordNumber(cursor.document) - 1);
    list.next_record = list.base_record;
    // The entries run from the first heading or term to "CENDINDEX".
    const std::uint16_t end = find_last_record(cursor, "CENDINDEX", list.base_record);
    if (end == 0)
        return BKRC_FORMAT;
    list.total = static_cast<std::uint16_t>(end - list.base_record - 1);
    list.reported = list.total;
    try {
        list.items.reserve(list.total);
    } catch (const std::bad_alloc&) {
        return BKRC_NOMEMORY;
    }
    BkFillIndexList(list, set.parts.index);
    return BKRC_OK;
}

std::uint16_t BkGetIndexCount(const BKNAVSET& set) {
    return set.index == nullptr ? 0 : set.index->reported;
}

BKRC BkGetIndexItem(BKNAVSET& set, std::uint32_t item, BKNAVENTRY* entry) {
    const BKNAVITEM* found = index_item(set, item);
    if (found == nullptr)
        return BKRC_END;
    entry->count = found->number;
    std::string line;
    if ((found->flags & BKITEM_SPECIAL) != 0) {
        line = " - " + found->text + " -";
    } else {
        const std::size_t split = found->text.rfind(set.index->delimiter[0]);
        const std::string refs = found->text.substr(0, split);
        const std::size_t levels = std::min<std::uint16_t>(found->level, max_indent_level);
        line.assign(levels > 1 ? 2 * (levels - 1) : 0, ' ');
        line += found->text.substr(split + 1);
        entry->level = static_cast<std::uint16_t>(std::min<std::size_t>(line.size(), sizeof entry->text - 1));
        line += refs;
    }
    copy_field(entry->text, sizeof entry->text, line);
    return BKRC_OK;
}

BKRC BkGetIndexTarget(BKNAVSET& set, std::uint32_t item, std::uint32_t reference,
                      std::uint32_t* topic, std::uint16_t) {
    *topic = 0;
    BKNAVITEM* found = index_item(set, item);
    if (found == nullptr)
        return BKRC_END;
    const std::uint32_t n = reference & 0xFFFF;
    if ((found->flags & BKITEM_SPECIAL) != 0 || found->number == 0)
        return 1;
    // The references part: ", a, b" before the delimiter.
    const std::string refs = found->text.substr(0, found->text.rfind(set.index->delimiter[0]));
    std::vector<std::string> tokens;
    for (std::size_t at = 0; at < refs.size();) {
        const std::size_t start = refs.find_first_not_of(", ", at);
        if (start == std::string::npos)
            break;
        const std::size_t end = refs.find_first_of(", ", start);
        tokens.push_back(refs.substr(start, end == std::string::npos ? std::string::npos : end - start));
        at = end == std::string::npos ? refs.size() : end;
    }
    if (found->number == 1 || n < 2) {
        if (!found->target_known) {
            found->target = tokens.empty() ? 0 : BkGetLabelTopic(tokens[0].c_str(), *set.index->cursor);
            found->target_known = true;
        }
        *topic = found->target;
        return BKRC_OK;
    }
    if (n > found->number || n > tokens.size())
        return 1;
    *topic = BkGetLabelTopic(tokens[n - 1].c_str(), *set.index->cursor);
    return BKRC_OK;
}
