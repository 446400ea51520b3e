// The index list: one entry per group heading or term of the index topic,
// the first 300 read at once and the rest on first need.
#include "book_text.h"
#include "navigator_lists.h"

#include <algorithm>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr std::uint16_t first_batch = 300;
// Deeper levels than this are shown at this indent.
constexpr std::size_t max_indent_level = 10;
constexpr std::size_t max_indent = 2 * (max_indent_level - 1);
// The room an entry's text is given at first: a term with a few references.
constexpr std::size_t typical_text = 32;
// Sixteen characters may be read past the NUL that ends any entry's text,
// and written past the end of a line being made.
constexpr std::size_t slack = 16;
// The room a record read into the texts takes at most, with the slack.
constexpr std::size_t record_room = LBR_RECORD_UNITS + slack;

using Chars = char __attribute__((vector_size(16)));

Chars load_chars(const char* p) {
    Chars chars;
    std::memcpy(&chars, p, sizeof chars);
    return chars;
}

// Bit i set where the top bit of lane i is set (of lanes all ones or all
// zeros, where the lane is).
std::uint64_t lane_bits(Chars lanes) {
#if defined(__SSE2__)
    return static_cast<std::uint32_t>(_mm_movemask_epi8(reinterpret_cast<__m128i>(lanes)));
#else
    std::uint64_t bits = 0;
    for (int lane = 0; lane < 16; ++lane)
        bits |= std::uint64_t { static_cast<unsigned char>(lanes[lane]) >> 7 } << lane;
    return bits;
#endif
}

// The number of bits set: the processor's count where it has one (it is
// not part of the baseline instruction set, and the library's costs a
// call), else by halves, quarters and bytes.
std::uint16_t bit_count(std::uint64_t bits) {
#if defined(__x86_64__)
    if (__builtin_cpu_supports("popcnt")) {
        std::uint64_t count;
        asm("popcnt %1, %0" : "=r"(count) : "r"(bits) : "cc");
        return static_cast<std::uint16_t>(count);
    }
#endif
    bits -= (bits >> 1) & 0x5555555555555555;
    bits = (bits & 0x3333333333333333) + ((bits >> 2) & 0x3333333333333333);
    bits = (bits + (bits >> 4)) & 0x0F0F0F0F0F0F0F0F;
    return static_cast<std::uint16_t>((bits * 0x0101010101010101) >> 56);
}

// Where the first NUL or `stop` is among the sixteen characters from `p`,
// or 16 when there is none.
std::size_t first_stop(const char* p, char stop) {
    Chars chars;
    std::memcpy(&chars, p, sizeof chars);
    const Chars found = static_cast<Chars>(chars == 0) | static_cast<Chars>(chars == stop);
    std::uint64_t halves[2];
    std::memcpy(halves, &found, sizeof halves);
    if (halves[0] != 0)
        return static_cast<std::size_t>(std::countr_zero(halves[0])) / 8;
    return halves[1] != 0 ? 8 + static_cast<std::size_t>(std::countr_zero(halves[1])) / 8 : 16;
}

// The number of characters from `from` before the first `stop` or NUL.
// Terms and references are shorter than sixteen as a rule, so that the
// loop is left where it is foreseen.
std::size_t span_until(const char* from, char stop) {
    for (std::size_t n = 0;; n += 16) {
        const std::size_t found = first_stop(from + n, stop);
        if (found != 16)
            return n + found;
    }
}

// Copies `from` into `to` up to the first `stop` or NUL, sixteen characters
// a step (both have room for sixteen past where it stops); their number.
std::size_t copy_until(const char* from, char* to, char stop) {
    for (std::size_t n = 0;; n += 16) {
        std::memcpy(to + n, from + n, 16);
        const std::size_t found = first_stop(from + n, stop);
        if (found != 16)
            return n + found;
    }
}

// Copies `n` characters sixteen a step (both have room for sixteen past
// them).
void copy_steps(const char* from, char* to, std::size_t n) {
    for (std::size_t at = 0; at < n; at += 16)
        std::memcpy(to + at, from + at, 16);
}

// An entry's line as the list shows it (small enough to come back in a
// register).
struct IndexLine {
    std::uint16_t length { 0 };     // with the indent
    std::uint16_t term_end { 0 };   // where the references start
    std::uint16_t references { 0 };
    bool heading { false };
};

// A line takes at most twice its text (a reference gives one character more
// than it takes with its delimiter), after the widest indent, and its steps
// write up to the slack past its end.
constexpr std::size_t line_room(std::size_t size) { return max_indent + 2 * size + slack; }

// A term's line from its text (a "CITERM" record's, from its eighth
// character: term, level, then the references, all separated by the
// delimiter; `size` characters, the NUL and the slack readable after them)
// at `to`, which has line_room(size): the term indented by 2 x (level - 1),
// then ", ref" for each reference, each with its leading blanks dropped (an
// empty one counts for nothing). Step by step from one field to the next.
[[gnu::noinline]] IndexLine write_term(const char* text, std::size_t size, char delimiter, char* to) {
    IndexLine line;
    const char* const term = text + std::min<std::size_t>(7, size);
    const std::size_t term_length = span_until(term, delimiter);
    const char* at = term + term_length;
    std::uint32_t level = 0;
    if (*at != 0) {
        ++at;
        while (*at == ' ')
            ++at;
        if (*at != 0 && *at != delimiter) {
            for (; *at >= '0' && *at <= '9'; ++at)
                level = std::min<std::uint32_t>(level * 10 + static_cast<std::uint32_t>(*at - '0'), 65535);
            at += span_until(at, delimiter);
        }
    }
    const std::size_t levels = std::min<std::size_t>(level, max_indent_level);
    const std::size_t indent = levels > 1 ? 2 * (levels - 1) : 0;
    // The widest indent, the term then written over what it does not take.
    std::memset(to, ' ', max_indent);
    copy_steps(term, to + indent, term_length);
    std::size_t n = indent + term_length;
    line.term_end = static_cast<std::uint16_t>(n);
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
        ++line.references;
    }
    line.length = static_cast<std::uint16_t>(n);
    return line;
}

// The same line of a term text of the shape the book compiler writes, found
// at once from where its delimiters and blanks are rather than a field after
// the other; false (nothing written) for a text of another shape, which
// write_term takes. The shape: shorter than 64 characters, the term from
// the eighth, then one digit for its level, then each reference after its
// delimiter and one blank (so that its line is that part with each
// delimiter made a comma). Unless `ansi` (the text is known to be ANSI)
// also false for a text with a unit past ASCII or a NUL, which must be
// converted first.
[[gnu::always_inline]] inline bool write_shaped_term(const char* text, std::size_t size, char delimiter, bool ansi,
                                                     char* to, IndexLine& line) {
    if (size < 8 || size >= 64 || delimiter == ' ')
        return false;
    std::uint64_t delimiters = 0, blanks = 0, odd = 0;
    for (std::size_t at = 0; at <= size; at += 16) {
        const Chars chars = load_chars(text + at);
        delimiters |= lane_bits(static_cast<Chars>(chars == delimiter)) << at;
        blanks |= lane_bits(static_cast<Chars>(chars == ' ')) << at;
        odd |= lane_bits(chars | static_cast<Chars>(chars == 0)) << at;
    }
    const std::uint64_t end = std::uint64_t { 1 } << size;
    if (!ansi && (odd & (end - 1)) != 0)
        return false;
    delimiters &= end - 1;
    blanks &= end - 1;
    const std::uint64_t after_tag = ~std::uint64_t { 0x7F };
    const std::size_t term_end = static_cast<std::size_t>(std::countr_zero((delimiters | end) & after_tag));
    std::size_t level = 1, references_at = size;
    if (term_end < size) {
        // One digit, then a delimiter or the end.
        const char digit = text[term_end + 1];
        references_at = term_end + 2;
        if (digit < '0' || digit > '9' || ((delimiters | end) >> references_at & 1) == 0)
            return false;
        level = static_cast<std::size_t>(digit - '0');
    }
    // Each delimiter of the references is followed by one blank and then by
    // the reference.
    const std::uint64_t marks = delimiters & ~((std::uint64_t { 2 } << term_end) - 1) & (end - 1);
    if (((marks << 1) & ~blanks) != 0 || ((marks << 2) & (blanks | delimiters | end)) != 0)
        return false;
    const std::size_t levels = std::min(level, max_indent_level);
    const std::size_t indent = levels > 1 ? 2 * (levels - 1) : 0;
    std::memset(to, ' ', max_indent);
    copy_steps(text + 7, to + indent, term_end - 7);
    line.term_end = static_cast<std::uint16_t>(indent + term_end - 7);
    const Chars commas = load_chars(",,,,,,,,,,,,,,,,");
    for (std::size_t at = references_at; at < size; at += 16) {
        const Chars chars = load_chars(text + at);
        const Chars found = static_cast<Chars>(chars == delimiter);
        const Chars shown = (chars & ~found) | (commas & found);
        std::memcpy(to + line.term_end + at - references_at, &shown, sizeof shown);
    }
    line.length = static_cast<std::uint16_t>(line.term_end + size - std::min(references_at, size));
    line.references = bit_count(marks);
    return true;
}

// The line of an entry's ANSI text (`size` characters, the NUL and the slack
// readable after them) at `to`, which has line_room(size): a term's line, a
// "CGPSEP" heading as " - heading -", any other text an empty line.
[[gnu::always_inline]] inline IndexLine write_line(const char* text, std::size_t size, char delimiter, char* to) {
    IndexLine line;
    const std::string_view whole(text, size);
    if (starts_with(whole, "CGPSEP")) {
        const std::size_t heading = size > 8 ? size - 8 : 0;
        std::memcpy(to, " - ", 3);
        copy_steps(text + 8, to + 3, heading);
        std::memcpy(to + 3 + heading, " -", 2);
        line.length = static_cast<std::uint16_t>(heading + 5);
        line.heading = true;
        return line;
    }
    if (!starts_with(whole, "CITERM"))
        return line;
    if (write_shaped_term(text, size, delimiter, true, to, line))
        return line;
    return write_term(text, size, delimiter, to);
}

// The line of one entry at `to` (room for the line of the longest text).
[[gnu::always_inline]] inline IndexLine entry_line(const BKLIST& list, const BKINDEXENTRY& entry, char* to) {
    const char* const text = list.texts.get() + entry.text_at;
    return write_line(text + 1, static_cast<unsigned char>(text[0]), list.delimiter[0], to);
}

// The line of an entry that may not fit a field of `size` characters, made
// apart and cut to the field (its NUL left to the caller).
template <std::size_t size>
[[gnu::noinline]] IndexLine cut_line(const BKLIST& list, const BKINDEXENTRY& entry, char (&field)[size]) {
    char whole[line_room(LBR_RECORD_UNITS)];
    const IndexLine line = entry_line(list, entry, whole);
    std::memcpy(field, whole, std::min<std::size_t>(line.length, size - 1));
    return line;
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

// Whether `count` units held one a byte are ASCII without a NUL, sixteen
// looked at a step (sixteen may be read past them).
bool plain_units(const std::uint8_t* units, std::size_t count) {
    std::uint64_t odd = 0;
    for (std::size_t at = 0; at < count; at += 16) {
        const Chars chars = load_chars(reinterpret_cast<const char*>(units + at));
        const std::uint64_t inside = (std::uint64_t { 1 } << std::min<std::size_t>(count - at, 16)) - 1;
        odd |= (lane_bits(chars) | lane_bits(static_cast<Chars>(chars == 0))) & inside;
    }
    return odd == 0;
}

// Converts a record read into the texts (its count, its units one a byte,
// a NUL) to ANSI in its place, its count then the text's length (a text
// may come out shorter than its record).
void convert_in_place(std::uint8_t* record, const AnsiTable& table) {
    char converted[LBR_RECORD_UNITS + 1];
    const std::size_t n = table.convert(record + 1, record[0], converted);
    // A record the library cannot convert reads as an empty text.
    const std::size_t size = n == std::string_view::npos ? 0 : n;
    std::memcpy(record + 1, converted, size);
    record[size + 1] = 0;
    record[0] = static_cast<std::uint8_t>(size);
}

// Makes an entry's text ANSI where it is not known to be: its record's
// units are kept where they are their own ANSI text (ASCII without NUL, as
// nearly every index record is, when the session's conversion keeps
// ASCII: `plain_kept`), else converted in their place.
void make_ansi(BKINDEXENTRY& entry, char* texts, const AnsiTable& table, bool plain_kept) {
    auto* const record = reinterpret_cast<std::uint8_t*>(texts + entry.text_at);
    if (!plain_kept || !plain_units(record + 1, record[0]))
        convert_in_place(record, table);
    entry.text_ansi = true;
}

// An entry's text made ANSI when its line or target is first asked for
// (the session's conversion keeps ASCII, else it was made so when read);
// the conversion is looked up only for a text that needs it.
void make_ansi_when_asked(BKLIST& list, BKINDEXENTRY& entry) {
    if (entry.text_ansi)
        return;
    auto* const record = reinterpret_cast<std::uint8_t*>(list.texts.get() + entry.text_at);
    if (!plain_units(record + 1, record[0]))
        convert_in_place(record, AnsiTable(list.cursor->session));
    entry.text_ansi = true;
}

// Whether a record's units (the count first) may give "CENDINDEX" where
// the session's conversion keeps ASCII: nine units or more (none gives
// more than one character), the first two 'C' and 'E' or past ASCII,
// which may convert to anything.
bool may_end_index(const std::uint8_t* record) {
    const auto may_be = [](std::uint8_t unit, char c) { return unit == static_cast<std::uint8_t>(c) || unit >= 0x80; };
    // The second unit first: a term's or a heading's is neither.
    return record[0] >= 9 && may_be(record[2], 'E') && may_be(record[1], 'C');
}

// Makes `entries` of `count` records read one after another into `texts`
// from `at`, starts[k] after it the k-th and starts[count] after the last;
// `at` is left after the last entry's record: their number, fewer when
// "CENDINDEX" ends them. Where the session's conversion keeps ASCII, only a
// record that may be "CENDINDEX" is made ANSI now, every other when it is
// first asked for (its units then looked at in the same steps that lay its
// line out); else each is converted now. Each record is where the read
// says, so that looking at one need not wait for the one before.
std::uint16_t make_entries(char* texts, std::size_t& at, const std::uint32_t* starts, std::uint16_t count,
                           BKINDEXENTRY* entries, const AnsiTable& table) {
    const bool plain_kept = table.keeps_ascii();
    std::uint16_t made = 0;
    for (; made < count; ++made) {
        const std::size_t place = at + starts[made];
        const auto* const record = reinterpret_cast<const std::uint8_t*>(texts + place);
        BKINDEXENTRY& entry = entries[made];
        entry.text_at = static_cast<std::uint32_t>(place);
        if (!plain_kept || may_end_index(record)) {
            make_ansi(entry, texts, table, plain_kept);
            if (std::string_view(texts + place + 1, record[0]) == "CENDINDEX")
                break;
        }
    }
    at += starts[made];
    return made;
}

// Records are read a group at a time, each group looked at while it is in
// the first-level cache; a record's units read back at once, while the
// library's stores of them are still on their way, would wait for those
// stores.
constexpr std::uint16_t read_group = 128;

// The first batch is small so that the list opens at once; the next one
// reads all the rest. Each record is read into the texts as the narrow read
// gives it (the count, the units one a byte, a NUL) and becomes an entry's
// text there; "CENDINDEX" or the end of the topic ends the list.
void BkFillIndexList(BKLIST& list, std::uint16_t topic) {
    const BKCURSOR& cursor = *list.cursor;
    SavedPosition saved(cursor);
    if (BkCursorGoToTopic(cursor, topic) != 0 || BkCursorSeekRecord(cursor, list.next_record) != 0)
        return;
    const AnsiTable table(cursor.session);
    std::uint16_t left = std::min<std::uint16_t>(list.built == 0 ? first_batch : list.total,
                                                 static_cast<std::uint16_t>(list.total - list.built));
    LBRRC rc = 0;
    while (left > 0 && rc == 0) {
        // Without the room the records are left for the next batch.
        if (!make_room(list, record_room))
            break;
        std::uint16_t read = 0;
        std::uint32_t starts[read_group + 1];
        rc = LbrReadRecordsBytesAt(cursor.document,
                                   reinterpret_cast<std::uint8_t*>(list.texts.get() + list.texts_used),
                                   static_cast<std::uint32_t>(list.texts_size - list.texts_used - slack),
                                   std::min(left, read_group), &read, starts);
        left = static_cast<std::uint16_t>(left - read);
        // The entries have room for the whole list, made when it was built.
        list.entries.resize(list.built + read);
        const std::uint16_t made =
            make_entries(list.texts.get(), list.texts_used, starts, read, list.entries.data() + list.built, table);
        list.built = static_cast<std::uint16_t>(list.built + made);
        list.entries.resize(list.built);
        list.next_record = static_cast<std::uint16_t>(list.next_record + made);
        if (made < read) {
            // The "CENDINDEX" record is read too.
            ++list.next_record;
            rc = 1;
        }
    }
    if (rc == 1)
        end_list(list);
    // The last text's slack is read when its line is made.
    if (list.texts_size - list.texts_used >= slack)
        std::memset(list.texts.get() + list.texts_used, 0, slack);
}

BKINDEXENTRY* index_entry(BKNAVSET& set, std::uint32_t item) {
    if (set.index == nullptr)
        return nullptr;
    const std::uint16_t topic = set.parts.index;
    const std::uint32_t n = item & 0xFFFF;
    if (!ensure_items(*set.index, n, [topic](BKLIST& l) { BkFillIndexList(l, topic); }))
        return nullptr;
    return &set.index->entries[n - 1];
}

// The entry's fields of its line made in its text field.
[[gnu::always_inline]] inline void put_line(const IndexLine& line, BKNAVENTRY* entry) {
    constexpr std::size_t room = sizeof entry->text - 1;
    entry->count = line.references;
    if (!line.heading)
        entry->level = static_cast<std::uint16_t>(std::min<std::size_t>(line.term_end, room));
    entry->text[std::min<std::size_t>(line.length, room)] = 0;
}

// The same of a term's line of the compiler's shape, which always fits the
// field (its text is shorter than 64 characters).
[[gnu::always_inline]] inline void put_shaped_line(const IndexLine& line, BKNAVENTRY* entry) {
    static_assert(max_indent + 64 < sizeof entry->text);
    entry->count = line.references;
    entry->level = line.term_end;
    entry->text[line.length] = 0;
}

// An item of any kind: batches built first where it is not built yet.
[[gnu::noinline]] BKRC index_item(BKNAVSET& set, std::uint32_t item, BKNAVENTRY* entry) {
    if (book_closed(set))
        return BKRC_BADHANDLE;
    BKINDEXENTRY* found = index_entry(set, item);
    if (found == nullptr)
        return BKRC_END;
    BKLIST& list = *set.index;
    make_ansi_when_asked(list, *found);
    // The line is made in the entry's field where it surely fits, as nearly
    // every line does.
    const std::size_t size = static_cast<unsigned char>(list.texts[found->text_at]);
    put_line(line_room(size) <= sizeof entry->text ? entry_line(list, *found, entry->text)
                                                   : cut_line(list, *found, entry->text),
             entry);
    return BKRC_OK;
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
        list.entries.reserve(list.total);
    } catch (const std::bad_alloc&) {
        return BKRC_NOMEMORY;
    }
    // Longer texts than the typical make the buffer grow.
    if (!make_room(list, std::size_t { list.total } * typical_text + record_room))
        return BKRC_NOMEMORY;
    BkFillIndexList(list, set.parts.index);
    return BKRC_OK;
}

BKRC BkGetIndexItem(BKNAVSET& set, std::uint32_t item, BKNAVENTRY* entry) {
    // Nearly every call: the book is the object looked up last, the item is
    // built and it is a term of the compiler's shape, whose line is made
    // here without a call (so that nothing need be kept across one).
    const BKLIST* const list = set.index.get();
    const std::uint32_t n = item & 0xFFFF;
    if (is_last_found_masked<BookObject>(set.book) && list != nullptr && n - 1 < list->built) {
        const BKINDEXENTRY& built = list->entries[n - 1];
        const char* const text = list->texts.get() + built.text_at;
        IndexLine line;
        // A text shorter than the tag ends in a NUL before the tag's end.
        if (starts_with(std::string_view(text + 1, 6), "CITERM") &&
            write_shaped_term(text + 1, static_cast<unsigned char>(text[0]), list->delimiter[0], built.text_ansi,
                              entry->text, line)) {
            put_shaped_line(line, entry);
            return BKRC_OK;
        }
    }
    return index_item(set, item, entry);
}

BKRC BkGetIndexTarget(BKNAVSET& set, std::uint32_t item, std::uint32_t reference,
                      std::uint32_t* topic, std::uint16_t) {
    *topic = 0;
    if (book_closed(set))
        return BKRC_BADHANDLE;
    BKINDEXENTRY* found = index_entry(set, item);
    if (found == nullptr)
        return BKRC_END;
    make_ansi_when_asked(*set.index, *found);
    char whole[line_room(LBR_RECORD_UNITS)];
    const IndexLine line = entry_line(*set.index, *found, whole);
    const std::uint32_t n = reference & 0xFFFF;
    if (line.heading || line.references == 0)
        return 1;
    // The references part: ", a, b" after the term.
    const std::string_view refs(whole + line.term_end, line.length - line.term_end);
    if (line.references == 1 || n < 2) {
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
    if (n > line.references || n > tokens.size())
        return 1;
    *topic = BkGetLabelTopic(tokens[n - 1].c_str(), *set.index->cursor);
    return BKRC_OK;
}
