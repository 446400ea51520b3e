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

// Line L's BKLINE from its text of `length` units at `text`, which is
// converted to ANSI in place unless it is its own ANSI text (`plain`: a
// text record's ASCII text). (Inline: once a line.)
[[gnu::always_inline]] inline BKRC finish(PassShared shared, std::int32_t line, LaidOutLine& laid, std::uint8_t* text,
                                          std::uint16_t length, bool plain, std::uint8_t marker, std::uint8_t style,
                                          std::uint16_t kind) {
    const AnsiTable& ansi = *shared.ansi;
    std::size_t shown = length;
    if (!plain || !shared.keeps_ascii) {
        shown = ansi.convert(text, std::min<std::size_t>(length, BK_LINE_UNITS - 1), reinterpret_cast<char*>(text));
        if (shown == std::string_view::npos)
            return BKRC_CONVERT;
    }
    BKLINE& out = laid.line;
    out.text = reinterpret_cast<const char*>(text);
    out.attributes = laid.attributes.data();
    out.marker[0] = ansi.character(marker, ' ');
    out.style = style;
    out.text_length = static_cast<std::uint16_t>(shown);
    out.source_length = length;
    out.line_count = shared.line_count;
    out.line_number = line;
    out.kind = kind;
    return BKRC_OK;
}

// The same of a line the formatter made.
[[gnu::always_inline]] inline BKRC finish(PassShared shared, std::int32_t line, LaidOutLine& laid,
                                          const BKRECORDCHARS& formatted) {
    return finish(shared, line, laid, formatted.text, formatted.text_length, formatted.plain, formatted.marker,
                  formatted.style, (formatted.flags & BKFMT_PICTURE) != 0 ? 1 : 0);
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

// The text or empty record after the paragraph directives from `r` on,
// counting the records in `used`; null when a record there is neither or
// the run ends first. (Apart: few lines begin with a directive.)
[[gnu::noinline]] std::uint8_t* after_directives(const ViewObject& view, std::uint8_t* r, std::uint32_t& used,
                                                 std::uint32_t left) {
    for (;;) {
        if (!BkIsParagraphDirective(view, r) || used == left)
            return nullptr;
        r += std::size_t { r[0] } + 2;
        ++used;
        if (r[0] == 0 || r[1] == ' ')
            return r;
    }
}

// Lays out the pass's lines from `lines.count` on straight from the run,
// while each reads on from the line before and is one text record or an
// empty one after any paragraph directives (which a record-mode line
// skips): what the formatter makes of those records, a text record's text
// left in the run and converted there unless it is its own ANSI text. The
// records taken and the ordinal are counted in locals and the run's place
// is stored once at the end, since a line's stores of text bytes would
// otherwise have them stored and loaded again for every line. Stops before
// the first line of any other records, before one whose records the run
// does not hold and at the pass's end, that line's records left for the
// formatter; a line whose text does not convert ends it with BKRC_CONVERT,
// its records taken. (Apart: it needs registers of its own.)
[[gnu::noinline]] BKRC lay_out_plain_lines(ViewObject& view, PassShared shared, BKRECORDLINES& lines) {
    BKRECORDRUN& run = lines.run;
    std::int32_t line = lines.first + static_cast<std::int32_t>(lines.count);
    const std::int32_t end = std::min(view.main_lines, lines.first + static_cast<std::int32_t>(lines.size));
    if (line <= 1)
        return BKRC_OK;
    const std::uint32_t left = run.left;
    std::uint8_t* next = run.next;
    std::uint32_t taken = 0;
    std::uint16_t current = view.current_ordinal;
    LaidOutLine* laid = &lines.lines[lines.count];
    BKRC rc = BKRC_OK;
    for (; line < end && static_cast<std::uint16_t>(line) == current; ++line, ++laid) {
        // The line's records: a text or empty record, after any directives.
        std::uint32_t used = taken + 1;
        if (used > left)
            break;
        std::uint8_t* r = next;
        if (r[0] != 0 && r[1] != ' ') {
            r = after_directives(view, r, used, left);
            if (r == nullptr)
                break;
        }
        const bool empty = r[0] <= 3;
        std::uint8_t* const text = empty ? laid->text.data() : r + 4;
        const auto length = static_cast<std::uint16_t>(empty ? 1 : r[0] - 3);
        const std::uint8_t marker = empty ? ' ' : r[2];
        bool plain = true;
        if (empty) {
            laid->text[0] = ' ';
            laid->text[1] = 0;
            laid->attributes[0] = 0;
        } else {
            plain = book_units::plain_bytes(text, length);
        }
        next = r + std::size_t { r[0] } + 2;
        taken = used;
        const std::int32_t ordinal = run.ordinals[taken - 1];
        if (ordinal > 0)
            current = static_cast<std::uint16_t>(ordinal);
        if (laid->attributes_raised) {
            BkClearLineAttributes(laid->attributes.data());
            laid->attributes_raised = false;
        }
        rc = finish(shared, line, *laid, text, length, plain, marker, 0, 0);
        if (rc != BKRC_OK)
            break;
        laid->record = run.record + taken;
        laid->ordinal = current;
    }
    if (taken == 0)
        return rc;
    lines.count = static_cast<std::size_t>(line - lines.first);
    view.current_ordinal = current;
    run.ordinal = run.ordinals[taken - 1];
    run.ordinals += taken;
    run.record += taken;
    run.left = static_cast<std::uint16_t>(left - taken);
    run.next = next;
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
            const std::size_t before = lines.count;
            if (reads_on(view, next)) {
                read_ahead(view, lines);
                laid_out = lay_out_plain_lines(view, shared, lines);
            }
            if (laid_out == BKRC_OK && lines.count != before)
                continue;
            if (laid_out == BKRC_OK)
                laid_out = lay_out(view, next, laid, &run);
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

void record_lines::count_notes(const ViewObject& view, BKLINE& out) {
    BkCountLineNotes(view, BkWholeLine(view, out.line_number), out);
}

bool record_lines::at_pass_place(const BKRECORDLINES& lines, const ViewObject& view) {
    return lines.placed && view.position_saved && std::memcmp(view.position.data(), lines.place.data(), sizeof lines.place) == 0;
}

void BkForgetLaidOutLines(ViewObject& view) {
    if (view.record_lines) {
        view.record_lines->count = 0;
        view.record_lines->next = 0;
    }
}
