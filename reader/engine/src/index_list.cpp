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
// separated by the delimiter. The item's text (the term, the delimiter, then
// ", ref" for each reference) is put together in one pass over the record
// and added to `texts` at once.
void read_term(std::string_view record, char delimiter, BKNAVITEM& item, std::string& texts) {
    const char* at = record.data() + std::min<std::size_t>(7, record.size());
    const char* const end = record.data() + record.size();
    // A reference gives one character more than it takes with its delimiter,
    // so twice a record is room enough.
    std::array<char, 2 * LBR_RECORD_UNITS> text;
    char* to = text.data();
    const void* const term_end = std::memchr(at, delimiter, static_cast<std::size_t>(end - at));
    const char* const stop = term_end == nullptr ? end : static_cast<const char*>(term_end);
    to = std::copy(at, stop, to);
    at = stop;
    *to++ = delimiter;
    if (at != end) {
        ++at;
        while (at != end && *at == ' ')
            ++at;
        if (at != end && *at != delimiter) {
            std::uint32_t level = 0;
            for (; at != end && *at >= '0' && *at <= '9'; ++at)
                level = std::min<std::uint32_t>(level * 10 + static_cast<std::uint32_t>(*at - '0'), 65535);
            item.level = static_cast<std::uint16_t>(level);
            while (at != end && *at != delimiter)
                ++at;
        }
        // Each reference with its leading blanks dropped; an empty one counts for nothing.
        while (at != end) {
            ++at;
            while (at != end && *at == ' ')
                ++at;
            if (at == end || *at == delimiter)
                continue;
            *to++ = ',';
            *to++ = ' ';
            do
                *to++ = *at++;
            while (at != end && *at != delimiter);
            ++item.number;
        }
    }
    texts.append(text.data(), to);
}

std::string_view item_text(const BKLIST& list, const BKNAVITEM& item) {
    return std::string_view(list.texts).substr(item.text_at, item.text_length);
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
    // A text is at most twice its record, so its length fits the item.
    item.text_at = static_cast<std::uint32_t>(list.texts.size());
    if (starts_with(text, "CITERM"))
        read_term(text, list.delimiter[0], item, list.texts);
    else if (starts_with(text, "CGPSEP")) {
        list.texts += text.size() > 8 ? text.substr(8) : std::string_view();
        item.flags |= BKITEM_SPECIAL;
    }
    item.text_length = static_cast<std::uint16_t>(list.texts.size() - item.text_at);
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
    const std::string_view text = item_text(*set.index, *found);
    if ((found->flags & BKITEM_SPECIAL) != 0) {
        put(" - ");
        put(text);
        put(" -");
    } else {
        // The term runs to the first delimiter, the references follow it.
        const std::size_t split = std::min(text.find(set.index->delimiter[0]), text.size());
        const std::size_t levels = std::min<std::uint16_t>(found->level, max_indent_level);
        for (std::size_t i = 1; i < levels; ++i)
            put("  ");
        put(text.substr(0, split));
        entry->level = static_cast<std::uint16_t>(at);
        put(text.substr(std::min(split + 1, text.size())));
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
    // The references part: ", a, b" after the delimiter.
    const std::string_view text = item_text(*set.index, *found);
    const std::size_t split = text.find(set.index->delimiter[0]);
    const std::string_view refs = split == std::string_view::npos ? std::string_view() : text.substr(split + 1);
    std::vector<std::string> tokens;
    for (std::size_t at = 0; at < refs.size();) {
        const std::size_t start = refs.find_first_not_of(", ", at);
        if (start == std::string_view::npos)
            break;
        const std::size_t end = refs.find_first_of(", ", start);
        tokens.emplace_back(refs.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        at = end == std::string_view::npos ? refs.size() : end;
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
