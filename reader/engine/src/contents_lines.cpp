// Lines of the contents topic: one line per "CTOCE" entry (its number as a
// link, padded to 13 characters, the indent, the title), then the topic's
// text lines as the record formatter makes them.
#include "book_text.h"
#include "engine_objects.h"
#include "record_formatter.h"

#include <algorithm>

namespace {

using Record = std::uint16_t[LBR_RECORD_UNITS + 1];
constexpr std::size_t number_width = 13;
constexpr std::size_t text_limit = BK_LINE_UNITS - 1;

// Result 1 is the library's plain "not there", which each caller turns into its own code, BKRC_END
// or BKRC_ABSENT; other failures go through BkMapLibraryError.
BKRC mapped(LBRRC rc, BKRC absent) {
    if (rc == 0)
        return BKRC_OK;
    return rc == 1 ? absent : BkMapLibraryError(rc);
}

// Unit 0 of a record holds its length and the text starts at unit 1, so tag unit i is compared
// with r[1 + i], and a record shorter than the tag fails at the length test. An empty tag matches
// every record: BkSetUpContents must have filled it first.
bool is_entry(const BookObject& book, const Record& r) {
    const std::uint16_t* tag = book.contents.tag;
    for (std::size_t i = 0; tag[i] != 0; ++i)
        if (r[0] <= i || r[1 + i] != tag[i])
            return false;
    return true;
}

// The entry number's units: from unit 11 up to a blank or the end.
std::pair<std::size_t, std::size_t> entry_number(const Record& r) {
    // A record shorter than 11 units gives the empty range 11 to 11.
    std::size_t end = 11;
    while (end <= r[0] && r[end] != ' ')
        ++end;
    return { 11, end };
}

std::int32_t record_number(const BKCURSOR& cursor) {
    return LbrGetRecordNumber(cursor.document);
}

// An entry line: the number (a link) padded to 13, two blanks per indent
// level, the title; cut at 255 characters.
std::uint16_t entry_line(const Record& r, std::uint16_t* text, std::uint8_t* attributes) {
    const std::uint16_t count = r[0];
    const auto [from, to] = entry_number(r);
    std::size_t n = 0;
    for (std::size_t i = from; i < to && n < text_limit; ++i, ++n) {
        text[n] = r[i];
        attributes[n] = BK_ATTR_LINK;
    }
    // A number of 13 or more characters gets no padding, so the title follows it directly at
    // indent 0.
    while (n < number_width)
        text[n++] = ' ';
    // Unit 9 is the indent digit; a short record or anything but a digit counts as 0. With number
    // "1.2" and digit 2 the title starts at column 13 + 4 = 17.
    const std::uint16_t digit = count >= 9 ? r[9] : '0';
    const std::size_t indent = digit >= '0' && digit <= '9' ? digit - '0' : 0;
    for (std::size_t i = 0; i < 2 * indent && n < text_limit; ++i)
        text[n++] = ' ';
    std::size_t title = to;
    while (title <= count && r[title] == ' ')
        ++title;
    for (; title <= count && n < text_limit; ++title)
        text[n++] = r[title];
    text[n] = 0;
    return static_cast<std::uint16_t>(n);
}

} // namespace

BKRC BkSetUpContents(ViewObject& view) {
    BKCONTENTSRECORD& contents = view.book->contents;
    if (contents.tag[0] != 0)
        return BKRC_OK;
    const BKCURSOR& cursor = *view.cursor;
    BookText tag;
    if (to_book_text(cursor.session, "CTOCE", tag) != 0)
        return BKRC_CONVERT;
    copy_book_text(contents.tag, std::size(contents.tag), tag.data());
    std::uint16_t value[LBR_VALUE_UNITS] {};
    LBRRC rc = BkCursorFindTagFrom(cursor, view.search_results, "CTOCE", value);
    if (rc == 0) {
        const std::int32_t r = record_number(cursor);
        view.current_ordinal = static_cast<std::uint16_t>(r);
        contents.entry_base = static_cast<std::uint16_t>(r - 1);
        // The entries follow one another; count them once for the book.
        std::uint16_t entries = 1;
        // Each read takes the next record; the one found above is already counted. The bound keeps
        // the 16-bit count from wrapping.
        for (Record record {}; entries < 65535; ++entries) {
            rc = BkCursorReadRecord(cursor, 0, record, 0);
            if (rc != 0 || !is_entry(*view.book, record))
                break;
        }
        if (rc != 0 && rc != 1)
            return BkMapLibraryError(rc);
        contents.entries = entries;
        contents.last_entry = contents.entry_base + entries;
        contents.zero = 0;
        return BKRC_OK;
    }
    if (rc != 1)
        return BkMapLibraryError(rc);
    if (view.line_count == 0)
        return BKRC_END;
    rc = BkCursorGoToOrdinal(cursor, 1);
    // Repeats the search until it finds no more, so result 1 is the wanted way out.
    while (rc == 0)
        rc = BkCursorFindTag(cursor, 0, "CTOCDEF", value, 0);
    if (rc != 1)
        return BkMapLibraryError(rc);
    const std::int32_t r = record_number(cursor);
    view.current_ordinal = static_cast<std::uint16_t>(r);
    // Without entries the base equals last_entry, so BkFormatContentsLine gives line k the ordinal
    // k.
    contents.entry_base = static_cast<std::uint16_t>(r);
    contents.last_entry = r;
    contents.zero = 0;
    contents.entries = 0;
    return BKRC_OK;
}

BKRC BkFormatContentsLine(ViewObject& view, std::uint16_t* text, std::uint8_t* attributes,
                          std::uint16_t& sourceLength, std::int32_t n) {
    const BKCURSOR& cursor = *view.cursor;
    BKCONTENTSRECORD& contents = view.book->contents;
    const std::int32_t line = view.first_line + n;
    if (line < 0)
        return BKRC_END;
    LBRRC rc = 0;
    const auto wanted = static_cast<std::uint16_t>(view.first_line + contents.entry_base + n);
    // A read takes the record after the document's place, hence the seek to wanted - 1. No seek is
    // made when the record before was read last, as current_ordinal tells; made_line sets that to
    // 0 after a failure.
    if (line == 0)
        rc = BkCursorSeekRecord(cursor, 1);
    else if (wanted != static_cast<std::uint16_t>(view.current_ordinal + 1))
        rc = BkCursorSeekRecord(cursor, static_cast<std::uint16_t>(wanted - 1));
    BKRC result = mapped(rc, BKRC_END);
    if (result != BKRC_OK)
        return result;
    Record r {};
    rc = BkCursorReadRecord(cursor, view.search_results, r, 0);
    if (rc != 0)
        return mapped(rc, BKRC_END);
    view.current_ordinal = static_cast<std::uint16_t>(record_number(cursor));
    if (line != 0 && is_entry(*view.book, r)) {
        // The last entry record stays the one the set-up counted: the
        // lines after the entries are numbered from it whichever entry
        // was read last.
        contents.zero = 0;
        sourceLength = entry_line(r, text, attributes);
        return BKRC_OK;
    }
    // A line after the entries (or the heading): its ordinal among the
    // topic's text lines.
    const std::int32_t k = line == 0 ? 0 : line + contents.entry_base - contents.last_entry;
    if (k <= 1)
        rc = BkCursorSeekRecord(cursor, static_cast<std::uint16_t>(view.current_ordinal - 1));
    else
        rc = BkCursorGoToOrdinal(cursor, static_cast<std::uint16_t>(k));
    result = mapped(rc, BKRC_END);
    if (result != BKRC_OK)
        return result;
    BKRECORDLINE formatted;
    formatted.text = text;
    formatted.attributes = attributes;
    BKLAYOUTSTATE layout;
    BKREADSTATE read;
    // Paragraph directives are not lines here.
    const std::uint8_t flags = view.flags;
    view.flags = static_cast<std::uint8_t>(view.flags & ~0x20);
    result = BkFormatRecord(view, formatted, layout, read);
    // Restored before the result is tested, so a failed format leaves the view's flags unchanged
    // too.
    view.flags = flags;
    if (result != BKRC_OK)
        return result;
    sourceLength = formatted.text_length;
    return BKRC_OK;
}

// The reverse of BkFormatContentsLine's numbering. The record is read from where the document
// stands, so the caller must have placed it; `record` serves for the arithmetic and for the seek
// that follows the read.
BKRC BkContentsLineOfRecord(ViewObject& view, std::uint16_t record, std::int32_t& line) {
    const BKCURSOR& cursor = *view.cursor;
    BKCONTENTSRECORD& contents = view.book->contents;
    if (record < contents.entry_base) {
        view.current_ordinal = static_cast<std::uint16_t>(record + 1);
        line = 0;
        return mapped(BkCursorSeekRecord(cursor, record), BKRC_ABSENT);
    }
    Record r {};
    LBRRC rc = BkCursorReadRecord(cursor, 0, r, 0);
    if (rc != 0)
        return mapped(rc, BKRC_END);
    if (is_entry(*view.book, r)) {
        view.current_ordinal = static_cast<std::uint16_t>(record - contents.entry_base + 1);
        line = record - contents.entry_base;
        return mapped(BkCursorSeekRecord(cursor, record), BKRC_ABSENT);
    }
    // A text line after the entries: the entries, then its ordinal.
    const std::int32_t e = contents.entry_base + contents.entries;
    contents.last_entry = e;
    rc = BkCursorSeekRecord(cursor, record);
    if (rc != 0)
        return mapped(rc, BKRC_ABSENT);
    // With base 4, three entries and ordinal 2 the line is 7 - 4 + 2 = 5, which
    // BkFormatContentsLine turns back into ordinal 2.
    line = e - contents.entry_base + BkCursorGetOrdinal(cursor);
    return BKRC_OK;
}

BKRC BkGetContentsLabel(ViewObject& view, std::int32_t n, std::uint16_t column, std::string& label) {
    const BKCURSOR& cursor = *view.cursor;
    const std::int32_t line = view.first_line + n;
    if (line == 0)
        return BKRC_ABSENT;
    const auto at = static_cast<std::uint16_t>(view.book->contents.entry_base + view.first_line + n - 1);
    LBRRC rc = BkCursorSeekRecord(cursor, at);
    Record r {};
    if (rc == 0)
        rc = BkCursorReadRecord(cursor, view.search_results, r, 0);
    if (rc != 0)
        return mapped(rc, BKRC_END);
    // A text line is no error: BKRC_OK with `label` left as it came.
    if (!is_entry(*view.book, r))
        return BKRC_OK;
    const auto [from, to] = entry_number(r);
    const std::size_t length = to - from;
    // Columns count from 1, and the blank just after the number still counts as on it: "1.2" takes
    // columns 1 to 4.
    if (column == 0 || column > length + 1 || length == 0)
        return BKRC_ABSENT;
    std::vector<std::uint16_t> number(r + from, r + to);
    number.push_back(0);
    if (from_book_text(cursor.session, number.data(), label) != 0)
        return BKRC_CONVERT;
    return BKRC_OK;
}
