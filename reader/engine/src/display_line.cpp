// Display lines of a view: contents and index lines from their own
// formatters, reflowed lines from the view's line cache, any other topic
// record by record (record_lines.cpp).
#include "book_text.h"
#include "engine_objects.h"
#include "line_cache.h"
#include "line_notes.h"
#include "record_formatter.h"
#include "record_lines.h"
#include "reflow.h"

#include <algorithm>
#include <cstring>

namespace {

// Converts `count` units of a formatted book-text line into the view's line
// buffer. The line formatters end their text within its 256 units.
BKRC put_text(ViewObject& view, const std::uint16_t* text, std::size_t count, BKLINE& out) {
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

BKRC special_line(ViewObject& view, std::int32_t n, BKLINE& out) {
    std::uint16_t text[BK_LINE_UNITS] {};
    std::uint8_t* const attributes = view.line_attributes.data();
    BkClearLineAttributes(attributes);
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
    BkCountLineNotes(view, BkWholeLine(view, out.line_number), out);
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
    out.attributes = BkCachedLineAttributes(*line);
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
    BkCountLineNotes(view, span, out);
    return BKRC_OK;
}

// Line N of the view made now, from the view's place. (Apart from the
// hand-out of a line laid out ahead, which then keeps few registers.)
[[gnu::noinline]] BKRC made_line(ViewObject* v, std::int32_t n, BKLINE* out) {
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
        rc = BkRecordModeLine(*v, n, *out);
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

} // namespace

BKRC BkGetDisplayLine(BKVIEW view, std::int32_t n, BKLINE* out) {
    ViewObject* v = find_masked<ViewObject>(view);
    if (v == nullptr)
        return BKRC_BADHANDLE;
    // A record-mode line laid out with the one handed out before it.
    if (v->record_lines && BkTakeLaidOutLine(*v, n, *out))
        return BKRC_OK;
    return made_line(v, n, out);
}
