// The index list: one item per group heading or term of the index topic,
// the first 300 built at once and the rest on first need.
#include "book_text.h"
#include "navigator_lists.h"
#include "word_scan.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace {

constexpr std::uint16_t first_batch = 300;
// Deeper levels than this are shown at this indent.
constexpr std::uint16_t max_indent_level = 10;
// The room an item's line is given at first: a term with a few references.
constexpr std::size_t typical_text = 32;
// A line copied into its entry in one step.
constexpr std::size_t short_line = 32;

// Copies `from` into `to` up to the first `stop` character or the NUL that
// ends the text, a word at a time, and gives the number of characters before
// it. Both have room for sixteen characters past where it stops.
std::size_t copy_until(const char* from, char* to, char stop) {
    for (std::size_t n = 0;; n += 8) {
        const std::uint64_t chunk = text_chunk(from + n);
        std::memcpy(to + n, from + n, 8);
        const std::uint64_t found = bytes_equal(chunk, '\0') | bytes_equal(chunk, stop);
        if (found != 0)
            return n + static_cast<std::size_t>(std::countr_zero(found)) / 8;
    }
}

// The same of units that are their own ANSI text, sixteen a step: terms
// and references are shorter than that as a rule, so that the loop is left
// where it is foreseen.
std::size_t copy_until(const std::uint16_t* from, char* to, std::uint16_t stop) {
    using namespace book_units;
    for (std::size_t n = 0;; n += 16) {
        const Lanes low = load(from + n), high = load(from + n + 8);
        store_chars(low, to + n);
        store_chars(high, to + n + 8);
        const std::uint64_t found_low = lane_bytes(static_cast<Lanes>(low == 0) | static_cast<Lanes>(low == stop));
        const std::uint64_t found_high = lane_bytes(static_cast<Lanes>(high == 0) | static_cast<Lanes>(high == stop));
        if ((found_low | found_high) != 0)
            return n + static_cast<std::size_t>(found_low != 0 ? std::countr_zero(found_low)
                                                               : 64 + std::countr_zero(found_high)) / 8;
    }
}

// A record's text as the index reads it: its ANSI text, or its units where
// those are their own ANSI text (then nothing is converted but what is kept).
template <typename Char>
struct IndexRecord {
    const Char* text;   // ends with a NUL, sixteen more readable after it
    std::size_t size;

    bool starts_with(std::string_view tag) const {
        if (size < tag.size())
            return false;
        for (std::size_t k = 0; k < tag.size(); ++k)
            if (text[k] != static_cast<unsigned char>(tag[k]))
                return false;
        return true;
    }
    bool is(std::string_view tag) const { return size == tag.size() && starts_with(tag); }
};

// One "CITERM" record from unit 8: term, level, then the references, all
// separated by the delimiter. The item's text is its line as shown, without
// the indent: the term, then ", ref" for each reference, written at `to` in
// one pass over the record. Its length.
template <typename Char>
std::size_t read_term(IndexRecord<Char> record, Char delimiter, BKNAVITEM& item, char* to) {
    const Char* at = record.text + std::min<std::size_t>(7, record.size);
    std::size_t n = copy_until(at, to, delimiter);
    item.term_length = static_cast<std::uint16_t>(n);
    at += n;
    if (*at != 0) {
        ++at;
        while (*at == ' ')
            ++at;
        if (*at != 0 && *at != delimiter) {
            std::uint32_t level = 0;
            for (; *at >= '0' && *at <= '9'; ++at)
                level = std::min<std::uint32_t>(level * 10 + static_cast<std::uint32_t>(*at - '0'), 65535);
            item.level = static_cast<std::uint16_t>(level);
            while (*at != 0 && *at != delimiter)
                ++at;
        }
        // Each reference with its leading blanks dropped; an empty one counts for nothing.
        while (*at != 0) {
            ++at;
            while (*at == ' ')
                ++at;
            if (*at == 0 || *at == delimiter)
                continue;
            to[n++] = ',';
            to[n++] = ' ';
            const std::size_t length = copy_until(at, to + n, delimiter);
            at += length;
            n += length;
            ++item.number;
        }
    }
    return n;
}

// The item of one index record at `to`: 1 at "CENDINDEX", else 0 with the
// length of its text.
template <typename Char>
LBRRC read_item(IndexRecord<Char> record, Char delimiter, BKNAVITEM& item, char* to, std::size_t& n) {
    n = 0;
    if (record.is("CENDINDEX"))
        return 1;
    if (record.starts_with("CITERM")) {
        n = read_term(record, delimiter, item, to);
    } else if (record.starts_with("CGPSEP")) {
        std::memcpy(to, " - ", 3);
        n = 3;
        for (std::size_t k = 8; k < record.size; ++k)
            to[n++] = static_cast<char>(record.text[k]);
        std::memcpy(to + n, " -", 2);
        n += 2;
        item.flags |= BKITEM_SPECIAL;
    }
    return 0;
}

std::string_view item_text(const BKLIST& list, const BKNAVITEM& item) {
    return std::string_view(list.texts.get() + item.text_at, item.text_length);
}

// At least `room` characters free after the list's texts, the buffer grown
// to twice its size when they are not; false when there is no memory. The
// room is left as it is: every character is written before it is read.
bool make_room(BKLIST& list, std::size_t room) {
    if (list.texts_size - list.texts_used >= room)
        return true;
    const std::size_t size = std::max(2 * list.texts_size, list.texts_used + room);
    std::unique_ptr<char[]> grown(new (std::nothrow) char[size]);
    if (grown == nullptr)
        return false;
    if (list.texts_used != 0)
        std::memcpy(grown.get(), list.texts.get(), list.texts_used);
    list.texts = std::move(grown);
    list.texts_size = size;
    return true;
}

// 1 at "CENDINDEX" or the end of the topic: no item.
LBRRC BkReadIndexItem(BKLIST& list, BKNAVITEM& item, AnsiRecordReader& records) {
    // A reference gives one character more than it takes with its delimiter,
    // so a line is at most twice its record, and fits the item's length;
    // the slack takes what a step writes past its end, and a short line's copy
    // reads on past its end. Without the room the record is left for the
    // next batch.
    if (!make_room(list, 2 * LBR_RECORD_UNITS + std::max(AnsiRecordReader::slack, short_line)))
        return LBR_E_NOMEMORY;
    AnsiRecordReader::Units units;
    LBRRC rc = records.read_units(units);
    if (rc != 0)
        return rc;
    // Reading moves the document on by one record from where the batch sought.
    ++list.next_record;
    char* const to = list.texts.get() + list.texts_used;
    const char delimiter = list.delimiter[0];
    std::size_t n = 0;
    if (units.plain) {
        rc = read_item(IndexRecord<std::uint16_t> { units.text, units.size }, static_cast<std::uint16_t>(delimiter),
                       item, to, n);
    } else {
        const std::string_view text = records.ansi();
        rc = read_item(IndexRecord<char> { text.data(), text.size() }, delimiter, item, to, n);
    }
    if (rc != 0)
        return rc;
    item.text_at = static_cast<std::uint32_t>(list.texts_used);
    item.text_length = static_cast<std::uint16_t>(n);
    list.texts_used += n;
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
    if (book_closed(set))
        return BKRC_BADHANDLE;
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
    // Longer lines than the typical make the buffer grow.
    if (!make_room(list, std::size_t { list.total } * typical_text))
        return BKRC_NOMEMORY;
    BkFillIndexList(list, set.parts.index);
    return BKRC_OK;
}

std::uint16_t BkGetIndexCount(const BKNAVSET& set) {
    return set.index == nullptr ? 0 : set.index->reported;
}

BKRC BkGetIndexItem(BKNAVSET& set, std::uint32_t item, BKNAVENTRY* entry) {
    if (book_closed(set))
        return BKRC_BADHANDLE;
    const BKNAVITEM* found = index_item(set, item);
    if (found == nullptr)
        return BKRC_END;
    entry->count = found->number;
    // The line is its indent and then the item's text, cut to the field.
    constexpr std::size_t room = sizeof entry->text - 1;
    std::size_t at = 0;
    if ((found->flags & BKITEM_SPECIAL) == 0) {
        const std::size_t levels = std::min<std::uint16_t>(found->level, max_indent_level);
        at = levels > 1 ? 2 * (levels - 1) : 0;
        // The widest indent, the text then written over what it does not take.
        std::memset(entry->text, ' ', 2 * (max_indent_level - 1));
        // The references start after the term.
        entry->level = static_cast<std::uint16_t>(at + std::min<std::size_t>(found->term_length, room - at));
    }
    // Most lines are short and are copied whole in one step, with what
    // follows them in the list's texts (which have room to read that far).
    const std::size_t n = std::min<std::size_t>(found->text_length, room - at);
    const char* const text = set.index->texts.get() + found->text_at;
    if (n <= short_line && at + short_line <= room)
        std::memcpy(entry->text + at, text, short_line);
    else
        std::memcpy(entry->text + at, text, n);
    entry->text[at + n] = '\0';
    return BKRC_OK;
}

BKRC BkGetIndexTarget(BKNAVSET& set, std::uint32_t item, std::uint32_t reference,
                      std::uint32_t* topic, std::uint16_t) {
    *topic = 0;
    if (book_closed(set))
        return BKRC_BADHANDLE;
    BKNAVITEM* found = index_item(set, item);
    if (found == nullptr)
        return BKRC_END;
    const std::uint32_t n = reference & 0xFFFF;
    if ((found->flags & BKITEM_SPECIAL) != 0 || found->number == 0)
        return 1;
    // The references part: ", a, b" after the term.
    const std::string_view refs = item_text(*set.index, *found).substr(found->term_length);
    if (found->number == 1 || n < 2) {
        if (!found->target_known) {
            // The first reference runs from the part's third character to
            // its first comma.
            const std::string_view first = refs.size() > 2 ? refs.substr(2, refs.find(',', 2) - 2) : std::string_view {};
            found->target = first.empty() ? 0 : BkGetLabelTopic(std::string(first).c_str(), *set.index->cursor);
            found->target_known = true;
        }
        *topic = found->target;
        return BKRC_OK;
    }
    std::vector<std::string> tokens;
    for (std::size_t at = 0; at < refs.size();) {
        const std::size_t start = refs.find_first_not_of(", ", at);
        if (start == std::string_view::npos)
            break;
        const std::size_t end = refs.find_first_of(", ", start);
        tokens.emplace_back(refs.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        at = end == std::string_view::npos ? refs.size() : end;
    }
    if (n > found->number || n > tokens.size())
        return 1;
    *topic = BkGetLabelTopic(tokens[n - 1].c_str(), *set.index->cursor);
    return BKRC_OK;
}
