// Record-mode display lines: formatted from the library's narrow read, and
// laid out ahead in batches while they are asked one after another.
#include "record_lines.h"

#include "book_text.h"
#include "line_notes.h"
#include "record_formatter.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

void RecordLinesDeleter::operator()(BKRECORDLINES* lines) const {
    delete lines;
}

namespace {

// Moves the document to the records of record-mode display line L. (In
// place: once a line.)
[[gnu::always_inline]] inline BKRC move_to_line(ViewObject& view, std::int32_t line) {
    const BKCURSOR& cursor = *view.cursor;
    if (line < 0)
        return BKRC_END;
    LBRRC rc = 0;
    if (line >= view.main_lines)
        rc = BkCursorSeekRecord(cursor, static_cast<std::uint16_t>(view.menu_record_base - view.main_lines + line));
    else if (line > 1 && static_cast<std::uint16_t>(line) == view.current_ordinal)
        rc = 0;   // ordinal 1 begins with the heading's records: never read on there
    else if (line == 0)
        rc = BkCursorSeekRecord(cursor, 1);
    else if (line == 1) {
        // The title may lie behind the document's place.
        rc = BkCursorSeekRecord(cursor, 1);
        std::uint16_t value[LBR_VALUE_UNITS] {};
        if (rc == 0)
            rc = BkCursorFindTagFrom(cursor, view.search_results, "ST", value);
    }
    else
        rc = BkCursorGoToOrdinal(cursor, static_cast<std::uint16_t>(line));
    if (rc == 1)
        return BKRC_END;
    return rc == 0 ? BKRC_OK : BkMapLibraryError(rc);
}

// Formats topic line L from the document's place into `laid`, its text
// converted to ANSI.
BKRC lay_out(ViewObject& view, std::int32_t line, LaidOutLine& laid) {
    BKRC rc = move_to_line(view, line);
    if (rc != BKRC_OK)
        return rc;
    // The formatter ends the text with a NUL and raises attributes from 0;
    // its units come one a byte, a text record's left where it was read.
    // The line's own ordinal is not shown.
    BKRECORDCHARS formatted;
    formatted.text = laid.text.data();
    formatted.record = laid.records.data();
    formatted.attributes = laid.attributes.data();
    formatted.ordinal_wanted = false;
    // Most lines raise no attribute: the buffer is cleared only after one
    // that did.
    if (laid.attributes_raised)
        BkClearLineAttributes(formatted.attributes);
    BKLAYOUTSTATE layout;
    BKREADSTATE read;
    rc = BkFormatRecord(view, formatted, layout, read);
    laid.attributes_raised = formatted.attributes_raised;
    if (rc != BKRC_OK)
        return rc;
    const AnsiTable& ansi = *view.book->session->ansi;
    std::size_t length = formatted.text_length;
    // A text record's ASCII text is its own ANSI text: the copy out of the
    // record has converted it. Anything else is converted in place.
    if (!formatted.plain || !ansi.keeps_ascii()) {
        char* const chars = reinterpret_cast<char*>(formatted.text);
        length = ansi.convert(formatted.text, std::min<std::size_t>(formatted.text_length, BK_LINE_UNITS - 1), chars);
        if (length == std::string_view::npos)
            return BKRC_CONVERT;
    }
    BKLINE& out = laid.line;
    out.text = reinterpret_cast<const char*>(formatted.text);
    out.attributes = laid.attributes.data();
    out.marker[0] = ansi.character(formatted.marker, ' ');
    out.style = formatted.style;
    out.text_length = static_cast<std::uint16_t>(length);
    out.source_length = formatted.text_length;
    out.line_count = view.line_count;
    out.line_number = line;
    out.kind = (formatted.flags & BKFMT_PICTURE) != 0 ? 1 : 0;
    laid.record = static_cast<std::uint32_t>(LbrGetRecordNumber(view.cursor->document));
    laid.ordinal = view.current_ordinal;
    return BKRC_OK;
}

} // namespace

BKRC BkRecordModeLine(ViewObject& view, std::int32_t n, BKLINE& out) {
    const std::int32_t line = view.first_line + n;
    if (line >= view.line_count)
        return BKRC_END;
    if (!view.record_lines)
        view.record_lines.reset(new BKRECORDLINES);
    BKRECORDLINES& lines = *view.record_lines;
    // Lines asked one after another: the next pass lays out twice as many
    // as the last one, so that a line asked alone costs one line.
    const bool in_turn = lines.count != 0 && record_lines::still_shown(lines, view) && !in_reflow(view) &&
                         line == lines.first + static_cast<std::int32_t>(lines.next);
    std::size_t size = in_turn ? std::min(2 * lines.size, BKRECORDLINES::capacity) : 1;
    size = std::min<std::size_t>(size, static_cast<std::size_t>(view.line_count - line));
    lines.topic = view.topic;
    lines.flags = view.flags;
    lines.first = line;
    lines.size = size;
    lines.next = 1;
    lines.count = 0;
    lines.placed = false;
    const BKRC rc = lay_out(view, line, lines.lines[0]);
    if (rc != BKRC_OK)
        return rc;
    lines.count = 1;
    if (size > 1) {
        const BKCURSOR& cursor = *view.cursor;
        lines.document_topic = static_cast<std::uint16_t>(LbrGetTopicNumber(cursor.document));
        while (lines.count < size &&
               lay_out(view, line + static_cast<std::int32_t>(lines.count), lines.lines[lines.count]) == BKRC_OK)
            ++lines.count;
        // Back where line L alone leaves the document and the view; a line
        // that failed ahead is laid out again when it is asked.
        const LaidOutLine& first = lines.lines[0];
        if (BkCursorSetReadPosition(cursor, lines.document_topic, first.record, view.position.data()) != 0) {
            lines.count = 0;
            return BKRC_CONVERT;
        }
        view.position_saved = true;
        view.current_ordinal = first.ordinal;
        lines.place = view.position;
        lines.placed = true;
    }
    record_lines::hand_out(view, lines.lines[0], out);
    return BKRC_OK;
}

void BkForgetLaidOutLines(ViewObject& view) {
    if (view.record_lines) {
        view.record_lines->count = 0;
        view.record_lines->next = 0;
    }
}
