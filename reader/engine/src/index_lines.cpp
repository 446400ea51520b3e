// Lines of the index topic: "CITERM" terms indented by level with their
// references marked as links, "CGPSEP" letter headings, "CENDINDEX" as the
// end.
#include "book_text.h"
#include "engine_objects.h"
#include "record_formatter.h"

#include <algorithm>

namespace {

using Record = std::uint16_t[LBR_RECORD_UNITS + 1];
constexpr std::size_t text_limit = BK_LINE_UNITS - 1;
constexpr std::uint8_t group_face = 27;

BKRC mapped(LBRRC rc, BKRC absent) {
    if (rc == 0)
        return BKRC_OK;
    return rc == 1 ? absent : BkMapLibraryError(rc);
}

bool has_tag(LBRSESSION session, const Record& r, const char* tag) {
    return book_starts_with(session, r + 1, tag);
}

// Marks the link words of the field that begins at `from` (the blank in
// front of it): a blank and the word after it are stepped over, a run of
// blanks only skips the blanks, and the word found then is a link.
void mark_links(const std::uint16_t* text, std::uint8_t* attributes, std::size_t from, std::size_t end) {
    std::size_t at = from;
    while (at < end) {
        if (text[at] == ' ' && at + 1 < end && text[at + 1] != ' ') {
            ++at;
            while (at < end && text[at] != ' ')
                ++at;
            if (at < end)
                ++at;
        } else {
            while (at < end && text[at] == ' ')
                ++at;
        }
        for (; at < end && text[at] != ' '; ++at)
            attributes[at] |= BK_ATTR_LINK;
    }
}

// Lays out an index term: the term indented by 2 x (level - 1), then each
// reference field after a blank. BKRC_ABSENT without a delimiter.
BKRC layout_term(const Record& r, std::uint16_t delimiter, std::uint16_t* text, std::uint8_t* attributes,
                 std::uint16_t& length) {
    const std::size_t count = r[0];
    std::size_t first = 1;
    while (first <= count && r[first] != delimiter)
        ++first;
    if (first > count)
        return BKRC_ABSENT;
    std::size_t second = first + 1;
    while (second <= count && r[second] != delimiter)
        ++second;
    std::size_t n = 0;
    std::size_t at = second;
    if (second <= count && second + 1 <= count) {
        // The level digit; anything but 2-9 counts as level 1.
        const std::uint16_t digit = r[second + 1];
        const std::size_t level = digit >= '1' && digit <= '9' ? digit - '0' : 1;
        for (std::size_t i = 0; i < 2 * (level - 1) && n < text_limit; ++i)
            text[n++] = ' ';
        at = second + 2;
    }
    for (std::size_t i = first + 1; i < second && n < text_limit; ++i)
        text[n++] = r[i];
    while (at <= count) {
        if (r[at] == delimiter) {
            ++at;
            continue;
        }
        const std::size_t field = n;
        if (n < text_limit)
            text[n++] = ' ';
        for (; at <= count && r[at] != delimiter; ++at)
            if (n < text_limit)
                text[n++] = r[at];
        mark_links(text, attributes, field, n);
    }
    text[n] = 0;
    length = static_cast<std::uint16_t>(n);
    return BKRC_OK;
}

} // namespace

BKRC BkSetUpIndex(ViewObject& view) {
    const BKCURSOR& cursor = *view.cursor;
    std::uint16_t value[LBR_VALUE_UNITS] {};
    const LBRRC rc = BkCursorFindTagFrom(cursor, view.search_results, "CIDELM", value);
    if (rc != 0)
        return mapped(rc, BKRC_ABSENT);
    const std::int32_t r = LbrGetRecordNumber(cursor.document);
    view.book->index.delimiter = value[0];
    view.current_ordinal = static_cast<std::uint16_t>(r);
    view.book->index.base = static_cast<std::uint16_t>(r - 1);
    return BKRC_OK;
}

BKRC BkFormatIndexLine(ViewObject& view, std::uint16_t* text, std::uint8_t* attributes,
                       std::uint16_t& sourceLength, std::int32_t n) {
    const BKCURSOR& cursor = *view.cursor;
    if (view.first_line + n < 0)
        return BKRC_END;
    const auto wanted = static_cast<std::uint16_t>(view.first_line + view.book->index.base + n);
    if (wanted != view.current_ordinal) {
        const BKRC rc = mapped(BkCursorSeekRecord(cursor, wanted), BKRC_END);
        if (rc != BKRC_OK)
            return rc;
    }
    Record r {};
    const LBRRC rc = BkCursorReadRecord(cursor, view.search_results, r, 0);
    if (rc != 0)
        return mapped(rc, BKRC_END);
    view.current_ordinal = static_cast<std::uint16_t>(LbrGetRecordNumber(cursor.document));
    if (r[0] > 255)
        return BKRC_FORMAT;
    const LBRSESSION session = cursor.session;
    sourceLength = 0;
    text[0] = 0;
    if (has_tag(session, r, "CITERM"))
        return layout_term(r, view.book->index.delimiter, text, attributes, sourceLength);
    if (has_tag(session, r, "CGPSEP")) {
        std::size_t n8 = 0;
        for (std::size_t i = 9; i <= r[0] && n8 < text_limit; ++i, ++n8) {
            text[n8] = r[i];
            attributes[n8] = group_face;
        }
        text[n8] = 0;
        sourceLength = static_cast<std::uint16_t>(n8);
        return BKRC_OK;
    }
    if (has_tag(session, r, "CENDINDEX"))
        return BKRC_END;
    // Any other record of the index (its "CIDELM") is an empty line.
    return BKRC_OK;
}

BKRC BkGetIndexReference(ViewObject& view, const BKDISPLAYPOSITION& position, std::string& reference) {
    const BKCURSOR& cursor = *view.cursor;
    reference.clear();
    const auto at = static_cast<std::uint16_t>(view.book->index.base + view.first_line + position.line);
    LBRRC rc = BkCursorSeekRecord(cursor, at);
    Record r {};
    if (rc == 0)
        rc = BkCursorReadRecord(cursor, 0, r, 0);
    if (rc != 0)
        return mapped(rc, BKRC_END);
    if (!has_tag(cursor.session, r, "CITERM"))
        return BKRC_OK;
    if (r[0] > 255)
        return BKRC_FORMAT;
    std::uint16_t text[BK_LINE_UNITS] {};
    std::uint8_t attributes[BK_LINE_UNITS] {};
    std::uint16_t length = 0;
    if (layout_term(r, view.book->index.delimiter, text, attributes, length) != BKRC_OK)
        return BKRC_OK;
    // Book text and ANSI have one character per unit: columns agree.
    const std::size_t column = position.column;
    if (column >= length || (attributes[column] & BK_ATTR_LINK) == 0)
        return BKRC_OK;
    std::size_t from = column, to = column;
    while (from > 0 && (attributes[from - 1] & BK_ATTR_LINK) != 0)
        --from;
    while (to < length && (attributes[to] & BK_ATTR_LINK) != 0)
        ++to;
    std::vector<std::uint16_t> word(text + from, text + to);
    word.push_back(0);
    if (from_book_text(cursor.session, word.data(), reference) != 0)
        return BKRC_CONVERT;
    return BKRC_OK;
}
