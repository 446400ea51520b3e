// Display lines of a view: contents and index lines from their own
// formatters, reflowed lines from the view's line cache, any other topic
// record by record through the record formatter, from the library's narrow
// read.
#include "book_notes.h"
#include "book_text.h"
#include "engine_objects.h"
#include "line_cache.h"
#include "record_formatter.h"
#include "reflow.h"

#include <algorithm>
#include <cstring>

namespace {

// Moves the document to the records of record-mode display line L.
BKRC move_to_line(ViewObject& view, std::int32_t line) {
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

// Converts `count` units of a formatted book-text line (16-bit units, or
// one a byte) into the view's line buffer. The line formatters end their text within its 256 units.
template <typename Unit>
BKRC put_text(ViewObject& view, const Unit* text, std::size_t count, BKLINE& out) {
    static_assert(std::tuple_size_v<decltype(view.line_text)> > BK_LINE_UNITS);
    const std::size_t n = view.book->session->ansi->convert(text, std::min(count, BK_LINE_UNITS - 1),
                                                             view.line_text.data());
    if (n == std::string_view::npos)
        return BKRC_CONVERT;
    out.text = view.line_text.data();
    out.attributes = view.line_attributes.data();
    out.text_length = static_cast<std::uint16_t>(n);
    return BKRC_OK;
}

void count_notes(const ViewObject& view, const BKNOTERANGE& span, BKLINE& out) {
    out.notes = 0;
    if (view.notes != nullptr)
        BkCountNotesInRange(span, &out.notes, *view.notes);
}

BKNOTERANGE whole_line(const ViewObject& view, std::int32_t line) {
    const auto l = static_cast<std::uint16_t>(line);
    return BKNOTERANGE { view.topic, l, 0, l, 255 };
}

BKRC special_line(ViewObject& view, std::int32_t n, BKLINE& out) {
    std::uint16_t text[BK_LINE_UNITS] {};
    std::uint8_t* const attributes = view.line_attributes.data();
    BkClearLineAttributes(attributes);
    view.line_attributes_raised = true;
    std::uint16_t source = 0;
    const BKRC rc = is_contents_topic(view) ? BkFormatContentsLine(view, text, attributes, source, n)
                                            : BkFormatIndexLine(view, text, attributes, source, n);
    if (rc != BKRC_OK)
        return rc;
    const BKRC filled = put_text(view, text, book_length(text), out);
    if (filled != BKRC_OK)
        return filled;
    out.source_length = source;
    out.line_count = view.line_count;
    out.line_number = view.first_line + n;
    count_notes(view, whole_line(view, out.line_number), out);
    return BKRC_OK;
}

// `moved` is cleared when the line was cached: the document was not read.
BKRC reflowed_line(ViewObject& view, std::int32_t n, BKLINE& out, bool& moved) {
    const BKCACHEDLINE* line = nullptr;
    moved = BkGetCachedLine(*view.line_cache, n, &line) != BKRC_OK;
    if (moved) {
        BKRC rc = BkFillCache(view, n);
        if (rc == BKRC_OK && BkGetCachedLine(*view.line_cache, n, &line) != BKRC_OK)
            rc = BKRC_END;
        if (rc != BKRC_OK) {
            // The cache has read on: the document's place goes with it,
            // though no line is handed out.
            BkSaveViewPosition(view);
            return rc;
        }
    }
    out.text = line->text.data();
    out.attributes = line->attributes.data();
    out.marker[0] = line->marker[0];
    out.style = line->style;
    out.text_length = static_cast<std::uint16_t>(line->text.size());
    out.source_length = out.text_length;
    out.kind = line->kind;
    out.line_count = 2 * view.line_count;
    out.line_number = view.first_line + n;
    // The line's span serves only to count notes (none without notes: the
    // line came out with none).
    if (view.notes == nullptr)
        return BKRC_OK;
    const auto start_column = static_cast<std::uint8_t>(std::min<std::uint16_t>(line->start_column, 255));
    BKNOTERANGE span { view.topic, line->start_ordinal, start_column, line->start_ordinal, start_column };
    if (!line->positions.empty()) {
        const BKCHARPOSITION last = line->positions.back();
        span.end_line = static_cast<std::uint16_t>(line->start_ordinal + last.delta);
        span.end_column = static_cast<std::uint8_t>(std::min<std::uint16_t>(last.index, 255));
    }
    count_notes(view, span, out);
    return BKRC_OK;
}

BKRC record_line(ViewObject& view, std::int32_t n, BKLINE& out) {
    const std::int32_t line = view.first_line + n;
    if (line >= view.line_count)
        return BKRC_END;
    BKRC rc = move_to_line(view, line);
    if (rc != BKRC_OK)
        return rc;
    // The formatter ends the text with a NUL and raises attributes from 0.
    // Its units come one a byte (the line handed out last stays as it is
    // until this one is converted).
    BKRECORDCHARS formatted;
    formatted.text = view.line_chars.data();
    formatted.attributes = view.line_attributes.data();
    // Most lines raise no attribute: the buffer is cleared only after one
    // that did.
    if (view.line_attributes_raised)
        BkClearLineAttributes(formatted.attributes);
    BKLAYOUTSTATE layout;
    BKREADSTATE read;
    rc = BkFormatRecord(view, formatted, layout, read);
    view.line_attributes_raised = formatted.attributes_raised;
    if (rc != BKRC_OK)
        return rc;
    rc = put_text(view, formatted.text, formatted.text_length, out);
    if (rc != BKRC_OK)
        return rc;
    out.marker[0] = view.book->session->ansi->character(formatted.marker, ' ');
    out.style = formatted.style;
    out.source_length = formatted.text_length;
    out.line_count = view.line_count;
    out.line_number = line;
    out.kind = (formatted.flags & BKFMT_PICTURE) != 0 ? 1 : 0;
    count_notes(view, whole_line(view, line), out);
    return BKRC_OK;
}

} // namespace

BKRC BkGetDisplayLine(BKVIEW view, std::int32_t n, BKLINE* out) {
    ViewObject* v = find_masked<ViewObject>(view);
    if (v == nullptr)
        return BKRC_BADHANDLE;
    // Reading from the wrong place would give another view's lines.
    if (BkActivateView(*v, true) != BKRC_OK)
        return BKRC_CONVERT;
    // Copied from a constant: a line built in place on the stack is read
    // back before its small stores have landed.
    static constexpr BKLINE empty_line {};
    *out = empty_line;
    BKRC rc = BKRC_OK;
    bool moved = true;
    if (is_contents_topic(*v) || is_index_topic(*v))
        rc = special_line(*v, n, *out);
    else if (in_reflow(*v) && v->line_cache)
        rc = reflowed_line(*v, n, *out, moved);
    else
        rc = record_line(*v, n, *out);
    if (rc != BKRC_OK) {
        // The place is not saved: the next call must move the document
        // itself.
        v->current_ordinal = 0;
        return rc;
    }
    // A line from the reflow cache left the document at the place just
    // restored: saving it again would change nothing.
    if (moved || !v->position_saved)
        BkSaveViewPosition(*v);
    return BKRC_OK;
}
