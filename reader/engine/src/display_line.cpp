// Display lines of a view in record mode: each line is one record of the
// topic, line 0 the heading. The lines carry their text and marker; faces,
// link ranges and search hits are the record formatter's.
#include "book_notes.h"
#include "book_text.h"
#include "engine_objects.h"

namespace {

using Record = std::uint16_t[LBR_RECORD_UNITS + 1];

bool is_line_record(const Record& r) { return r[0] == 0 || r[1] == ' '; }

// Moves the document to the first record of display line L.
BKRC move_to_line(ViewObject& view, std::int32_t line) {
    const BKCURSOR& cursor = *view.cursor;
    LBRRC rc = 0;
    // Line 1 follows the title record, which is the ordinal base.
    if (line < 0)
        return BKRC_END;
    if (line >= view.main_lines)
        rc = BkCursorSeekRecord(cursor, static_cast<std::uint16_t>(view.menu_record_base - view.main_lines + line));
    else if (static_cast<std::uint16_t>(line) == view.current_ordinal && line > 1)
        rc = 0;
    else if (line == 0)
        rc = BkCursorSeekRecord(cursor, 1);
    else
        rc = BkCursorGoToOrdinal(cursor, static_cast<std::uint16_t>(line));
    if (rc == 1)
        return BKRC_END;
    return rc == 0 ? BKRC_OK : BkMapLibraryError(rc);
}

// The text of the next line-making record, in book text.
BKRC next_line_text(ViewObject& view, BookText& text, std::uint16_t& marker) {
    const BKCURSOR& cursor = *view.cursor;
    const LBRSESSION session = cursor.session;
    marker = ' ';
    for (;;) {
        Record r {};
        const LBRRC rc = BkCursorReadRecord(cursor, view.search_results, r, 0);
        if (rc == 1)
            return BKRC_END;
        if (rc != 0)
            return BkMapLibraryError(rc);
        const std::uint16_t count = r[0];
        if (is_line_record(r)) {
            if (count >= 4) {
                marker = r[2];
                text.assign(r + 4, r + count + 1);
                text.push_back(0);
            } else {
                text.assign(1, 0);
            }
            return BKRC_OK;
        }
        if (book_starts_with(session, r + 1, "SH")) {
            // The heading line: number and title.
            std::uint16_t title[LBR_VALUE_UNITS] {};
            text.assign(r + 3, r + count + 1);
            if (BkCursorFindTagFrom(cursor, 0, "ST", title) == 0 && title[0] != 0 && title[1] != 0) {
                text.push_back(' ');
                text.insert(text.end(), title + 2, title + book_length(title));
            }
            text.push_back(0);
            return BKRC_OK;
        }
        if (book_starts_with(session, r + 1, "CMITEM")) {
            text.assign(r + std::min<std::uint16_t>(8, count + 1), r + count + 1);
            text.push_back(0);
            return BKRC_OK;
        }
        if (book_starts_with(session, r + 1, "CMENU")) {
            return to_book_text(session, view.book->session->label, text) == 0 ? BKRC_OK : BKRC_CONVERT;
        }
    }
}

} // namespace

BKRC BkGetDisplayLine(BKVIEW view, std::int32_t n, BKLINE* out) {
    ViewObject* v = find_masked<ViewObject>(view);
    if (v == nullptr)
        return BKRC_BADHANDLE;
    BkActivateView(*v, true);
    const std::int32_t line = v->first_line + n;
    if (line >= v->line_count)
        return BKRC_END;
    BKRC result = move_to_line(*v, line);
    BookText text;
    std::uint16_t marker = ' ';
    if (result == BKRC_OK)
        result = next_line_text(*v, text, marker);
    if (result != BKRC_OK)
        return result;

    const LBRSESSION session = v->cursor->session;
    std::string ansi;
    if (from_book_text(session, text.data(), ansi) != 0)
        return BKRC_CONVERT;
    copy_field(v->line_text.data(), v->line_text.size(), ansi);
    v->line_attributes.fill(0);
    const std::uint16_t marker_units[2] { marker, 0 };
    std::string marker_text;
    from_book_text(session, marker_units, marker_text);

    *out = BKLINE {};
    out->text = v->line_text.data();
    out->attributes = v->line_attributes.data();
    out->marker[0] = marker_text.empty() ? ' ' : marker_text[0];
    out->text_length = static_cast<std::uint16_t>(std::min(ansi.size(), v->line_text.size() - 1));
    out->source_length = out->text_length;
    out->line_count = v->line_count;
    out->line_number = line;
    if (line >= 1 && line < v->main_lines)
        v->current_ordinal = static_cast<std::uint16_t>(line + 1);
    if (v->notes != nullptr) {
        const BKNOTERANGE span { v->topic, static_cast<std::uint16_t>(line), 0, static_cast<std::uint16_t>(line), 255 };
        BkCountNotesInRange(span, &out->notes, *v->notes);
    }
    BkSaveViewPosition(*v);
    return BKRC_OK;
}
