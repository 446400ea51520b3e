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

// Whether record-mode line L begins where the line before left the
// document (ordinal 1 begins with the heading's records: never read on
// there).
bool reads_on(const ViewObject& view, std::int32_t line) {
    return line > 1 && line < view.main_lines && static_cast<std::uint16_t>(line) == view.current_ordinal;
}

// A line that is one text record or an empty one, after any paragraph
// directives (which a record-mode line skips), straight from the run: what
// the formatter makes of those records, its text left in the run. False,
// with the other records left, for a line of any other records.
bool plain_line(ViewObject& view, BKRECORDRUN& run, BKRECORDCHARS& formatted) {
    while (run.left != 0) {
        const std::uint8_t* const r = run.next;
        const std::uint8_t count = r[0];
        const bool empty = count == 0 || (count <= 3 && r[1] == ' ');
        if (!empty && r[1] != ' ') {
            if (!BkIsParagraphDirective(view, r))
                return false;
            run.take();
            continue;
        }
        std::uint8_t* const record = run.take();
        formatted.marker = empty ? ' ' : record[2];
        formatted.style = 0;
        if (empty) {
            formatted.text[0] = ' ';
            formatted.text[1] = 0;
            formatted.text_length = 1;
            formatted.attributes[0] = 0;
        } else {
            formatted.text = record + 4;
            formatted.text_length = static_cast<std::uint16_t>(count - 3);
            formatted.plain = book_units::plain_bytes(formatted.text, formatted.text_length);
        }
        if (run.ordinal > 0)
            view.current_ordinal = static_cast<std::uint16_t>(run.ordinal);
        return true;
    }
    return false;
}

// What every line of a pass shares, looked up once for the pass (a line's
// stores of text bytes would have it loaded again for every line): the
// session's conversion to ANSI and the topic's line count.
struct PassShared {
    const AnsiTable* ansi;
    bool keeps_ascii;
    std::int32_t line_count;
};
PassShared pass_shared(const ViewObject& view) {
    const AnsiTable* const ansi = view.book->session->ansi.get();
    return { ansi, ansi->keeps_ascii(), view.line_count };
}

// Line L's BKLINE from its formatted text, which is converted to ANSI in
// place unless it is its own ANSI text (a text record's ASCII text).
// (Inline: once a line.)
[[gnu::always_inline]] inline BKRC finish(PassShared shared, std::int32_t line, LaidOutLine& laid,
                                          const BKRECORDCHARS& formatted) {
    const AnsiTable& ansi = *shared.ansi;
    std::size_t length = formatted.text_length;
    if (!formatted.plain || !shared.keeps_ascii) {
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
    out.line_count = shared.line_count;
    out.line_number = line;
    out.kind = (formatted.flags & BKFMT_PICTURE) != 0 ? 1 : 0;
    return BKRC_OK;
}

// Formats topic line L from the document's place, or from the records of
// `run` taken so far when it is given, into `laid`.
BKRC lay_out(ViewObject& view, std::int32_t line, LaidOutLine& laid, BKRECORDRUN* run = nullptr) {
    BKRC rc = BKRC_OK;
    if (run != nullptr && !reads_on(view, line))
        rc = BkPlaceAfterRun(view, *run);
    if (rc == BKRC_OK)
        rc = move_to_line(view, line);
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
    if (run != nullptr) {
        run->spare = laid.records.data();
        rc = BkFormatRecord(view, formatted, layout, read, *run);
    } else {
        rc = BkFormatRecord(view, formatted, layout, read);
    }
    laid.attributes_raised = formatted.attributes_raised;
    if (rc != BKRC_OK)
        return rc;
    rc = finish(pass_shared(view), line, laid, formatted);
    laid.record = run != nullptr && !run->at_document ? run->record
                                                      : static_cast<std::uint32_t>(LbrGetRecordNumber(view.cursor->document));
    laid.ordinal = view.current_ordinal;
    return rc;
}

// Lays out topic line L, which reads on from the line before, from the
// records of the run: a text or empty line straight from it, any other
// line by the formatter.
BKRC lay_out_ahead(ViewObject& view, PassShared shared, std::int32_t line, LaidOutLine& laid,
                   BKRECORDRUN& run) {
    BKRECORDCHARS formatted;
    formatted.text = laid.text.data();
    formatted.attributes = laid.attributes.data();
    if (!plain_line(view, run, formatted))
        return lay_out(view, line, laid, &run);
    // Cleared after a line that raised them (an empty line's one attribute
    // is 0 either way).
    if (laid.attributes_raised) {
        BkClearLineAttributes(formatted.attributes);
        laid.attributes_raised = false;
    }
    const BKRC rc = finish(shared, line, laid, formatted);
    laid.record = run.record;
    laid.ordinal = view.current_ordinal;
    return rc;
}

// Before the pass's next line, which reads on from the line before: when
// the run is all taken, the next run of records, one for each line left,
// while a record's room is left.
void read_ahead(const ViewObject& view, BKRECORDLINES& lines) {
    BKRECORDRUN& run = lines.run;
    const std::size_t used = static_cast<std::size_t>(run.next - lines.run_records.data());
    if (run.left != 0 || lines.run_records.size() - used < LBR_RECORD_UNITS)
        return;
    // The record the line before read last: where the run begins.
    run.record = lines.count != 0 ? lines.lines[lines.count - 1].record
                                  : static_cast<std::uint32_t>(LbrGetRecordNumber(view.cursor->document));
    std::uint16_t read = 0;
    LbrReadRecordsOrdinals(view.cursor->document, run.next, static_cast<std::uint32_t>(lines.run_records.size() - used),
                           static_cast<std::uint16_t>(lines.size - lines.count), lines.run_ordinals.data(), &read);
    // A read that failed is made again by the line that needs it, at the
    // document's place (after the records read).
    run.left = read;
    run.ordinals = lines.run_ordinals.data();
    run.at_document = false;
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
    if (size == 1) {
        const BKRC rc = lay_out(view, line, lines.lines[0]);
        if (rc != BKRC_OK)
            return rc;
        lines.count = 1;
    } else {
        const BKCURSOR& cursor = *view.cursor;
        lines.document_topic = static_cast<std::uint16_t>(LbrGetTopicNumber(cursor.document));
        BKRECORDRUN& run = lines.run;
        run = BKRECORDRUN {};
        run.topic = lines.document_topic;
        run.next = lines.run_records.data();
        const PassShared shared = pass_shared(view);
        while (lines.count < size) {
            const std::int32_t next = line + static_cast<std::int32_t>(lines.count);
            LaidOutLine& laid = lines.lines[lines.count];
            BKRC laid_out = BKRC_OK;
            if (reads_on(view, next)) {
                read_ahead(view, lines);
                laid_out = lay_out_ahead(view, shared, next, laid, run);
            } else {
                laid_out = lay_out(view, next, laid, &run);
            }
            if (laid_out != BKRC_OK) {
                if (lines.count != 0)
                    break;
                // Line L itself failed: the document stands where its
                // records leave it, as after the line laid out alone.
                BkPlaceAfterRun(view, run);
                return laid_out;
            }
            ++lines.count;
        }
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
