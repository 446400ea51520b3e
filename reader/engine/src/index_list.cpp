// The index list: one item per group heading or term of the index topic,
// the first 300 built at once and the rest on first need.
#include "book_text.h"
#include "navigator_lists.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

constexpr std::uint16_t first_batch = 300;
// Deeper levels than this are shown at this indent.
constexpr std::uint16_t max_indent_level = 10;

// One "CITERM" record from unit 8: term, level, then the references, all
// separated by the delimiter. The item's text (", ref" for each reference,
// the delimiter, the term) is put together first so that it is allocated once.
void read_term(std::string_view record, char delimiter, BKNAVITEM& item) {
    const char* at = record.data() + std::min<std::size_t>(7, record.size());
    const char* const end = record.data() + record.size();
    bool more = false;   // a delimiter ended the last piece
    auto piece = [&at, end, delimiter, &more]() {
        const char* const start = at;
        while (at != end && *at != delimiter)
            ++at;
        const std::string_view p(start, static_cast<std::size_t>(at - start));
        more = at != end;
        if (more)
            ++at;
        return p;
    };
    // A reference gives one character more than it takes with its delimiter,
    // so twice a record is room enough.
    std::array<char, 2 * LBR_RECORD_UNITS> text;
    std::size_t n = 0;
    const std::string_view term = piece();
    if (more) {
        const std::string_view level = piece();
        std::size_t digit = level.find_first_not_of(' ');
        if (digit != std::string_view::npos)
            item.level = static_cast<std::uint16_t>(read_digits(level, digit));
        while (more) {
            std::string_view ref = piece();
            ref.remove_prefix(std::min(ref.size(), ref.find_first_not_of(' ')));
            if (!ref.empty()) {
                text[n++] = ',';
                text[n++] = ' ';
                n += ref.copy(text.data() + n, ref.size());
                ++item.number;
            }
        }
    }
    text[n++] = delimiter;
    n += term.copy(text.data() + n, term.size());
    item.text.assign(text.data(), n);
}

// 1 at "CENDINDEX" or the end of the topic: no item.
LBRRC BkReadIndexItem(BKLIST& list, BKNAVITEM& item, AnsiRecordReader& records) {
    std::string_view text;
    const LBRRC rc = records.read(text);
    if (rc != 0)
        return rc;
    // Reading moves the document on by one record from where the batch sought.
    ++list.next_record;
    if (text == "CENDINDEX")
        return 1;
    if (starts_with(text, "CITERM"))
        read_term(text, list.delimiter[0], item);
    else if (starts_with(text, "CGPSEP")) {
        item.text.assign(text.size() > 8 ? text.substr(8) : std::string_view());
        item.flags |= BKITEM_SPECIAL;
    }
    item.record = static_cast<std::uint16_t>(list.next_record - 1);
    return 0;
}

// The first batch is small so that the list opens at once; the next one
// makes all the rest.
void BkFillIndexList(BKLIST& list, std::uint16_t topic) {
    AnsiRecordReader records(*list.cursor);
    fill_records(list, topic, list.built == 0 ? first_batch : list.total,
                 [&records](BKLIST& l, BKNAVITEM& item) { return BkReadIndexItem(l, item, records); });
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
    const BKRC result = new_list(set, set.index);
    if (result != BKRC_OK)
        return result;
    BKLIST& list = *set.index;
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
    // The line is written straight into the entry, cut to its field.
    std::size_t at = 0;
    auto put = [entry, &at](std::string_view text) {
        const std::size_t n = std::min(text.size(), sizeof entry->text - 1 - at);
        text.copy(entry->text + at, n);
        at += n;
    };
    const std::string_view text = found->text;
    if ((found->flags & BKITEM_SPECIAL) != 0) {
        put(" - ");
        put(text);
        put(" -");
    } else {
        // The term follows the last delimiter (the whole text when there is none).
        const char delimiter = set.index->delimiter[0];
        const auto* last = static_cast<const char*>(memrchr(text.data(), delimiter, text.size()));
        const std::size_t split =
            last == nullptr ? std::string_view::npos : static_cast<std::size_t>(last - text.data());
        const std::size_t levels = std::min<std::uint16_t>(found->level, max_indent_level);
        for (std::size_t i = 1; i < levels; ++i)
            put("  ");
        put(text.substr(split + 1));
        entry->level = static_cast<std::uint16_t>(at);
        put(text.substr(0, split));
    }
    entry->text[at] = 0;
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
