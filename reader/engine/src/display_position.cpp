// Display positions to book positions (record ordinal and text index), and
// the small view queries: topic, format version, selection.
#include "engine_objects.h"
#include "line_cache.h"
#include "reflow.h"

#include <algorithm>

namespace {

// The column is passed by reference and comes back pulled in to the line's last character.
BKRC map_reflowed(ViewObject& view, const BKDISPLAYPOSITION& display, BKBOOKPOSITION& book,
                  std::uint16_t& column) {
    const BKCACHEDLINE* line = nullptr;
    if (BkGetCachedLine(*view.line_cache, display.line, &line) != BKRC_OK) {
        // The fill reads on from the document's place, so the view's own place must be restored
        // first; it is saved again even when the fill failed, because the reading may have moved
        // it.
        BkActivateView(view, true);
        const BKRC rc = BkFillCache(view, display.line);
        BkSaveViewPosition(view);
        if (rc != BKRC_OK)
            return rc;
        if (BkGetCachedLine(*view.line_cache, display.line, &line) != BKRC_OK)
            return BKRC_END;
    }
    // Keeps size() - 1 below from wrapping on a line without characters.
    if (line->positions.empty())
        return BKRC_END;
    // A line of 40 characters takes column 60 as 39. If that character has delta 2 and the line
    // starts at record 12, the book line is 14.
    column = std::min<std::uint16_t>(column, static_cast<std::uint16_t>(line->positions.size() - 1));
    const BKCHARPOSITION at = line->positions.at(column);
    book.line = static_cast<std::uint16_t>(line->start_ordinal + at.delta);
    book.column = at.index;
    return BKRC_OK;
}

} // namespace

// `book` is zeroed first, so that a failing call hands back a zero position. In reflow the display
// column may be changed too.
BKRC BkMapDisplayPosition(BKVIEW view, BKDISPLAYPOSITION& display, BKBOOKPOSITION* book) {
    *book = BKBOOKPOSITION {};
    ViewObject* v = find_masked<ViewObject>(view);
    if (v == nullptr)
        return BKRC_BADHANDLE;
    const bool special = is_contents_topic(*v) || is_index_topic(*v);
    if (in_reflow(*v) && v->line_cache && !special) {
        BKBOOKPOSITION mapped;
        const BKRC rc = map_reflowed(*v, display, mapped, display.column);
        if (rc == BKRC_OK)
            *book = mapped;
        return rc;
    }
    const std::int32_t line = v->first_line + display.line;
    if (!special && line >= v->line_count)
        return BKRC_END;
    // A line before the topic names no record (its low 16 bits would pass
    // for a menu line).
    if (!special && line < 0)
        return BKRC_END;
    // Any other line of the main part must lead to a text record.
    if (!special && line > 0 && line < v->main_lines) {
        BkActivateView(*v, true);
        const BKCURSOR& cursor = *v->cursor;
        LBRRC rc = BkCursorGoToOrdinal(cursor, static_cast<std::uint16_t>(line));
        std::uint16_t record[LBR_RECORD_UNITS + 1] {};
        // Reads on to the first record that is empty or starts with a blank; running out of
        // records gives BKRC_END. Only its existence matters: the position returned is still the
        // display line.
        while (rc == 0) {
            rc = BkCursorReadRecord(cursor, 0, record, 0);
            if (rc == 0 && (record[0] == 0 || record[1] == ' '))
                break;
        }
        if (rc != 0)
            return rc == 1 ? BKRC_END : BkMapLibraryError(rc);
    }
    book->line = static_cast<std::uint16_t>(line);
    book->column = display.column;
    return BKRC_OK;
}

// Works on a copy, so the caller does not see the column pulled in.
BKRC BkMapDisplayPosition(BKVIEW view, const BKDISPLAYPOSITION& display, BKBOOKPOSITION* book) {
    BKDISPLAYPOSITION copy = display;
    return BkMapDisplayPosition(view, copy, book);
}

BKRC BkGetViewTopic(BKVIEW view, std::uint16_t* topic) {
    const ViewObject* v = find_masked<ViewObject>(view);
    if (v == nullptr)
        return BKRC_BADHANDLE;
    *topic = v->topic;
    return BKRC_OK;
}

BKRC BkGetFormatVersion(BKVIEW view, std::uint16_t* code) {
    const ViewObject* v = find_masked<ViewObject>(view);
    if (v == nullptr)
        return BKRC_BADHANDLE;
    *code = v->cursor->version;
    return BKRC_OK;
}

BKRC BkGetSelection(BKVIEW view, BKSELECTION* selection) {
    const ViewObject* v = find_masked<ViewObject>(view);
    if (v == nullptr)
        return BKRC_BADHANDLE;
    const BKSELECTION& s = v->book->selection;
    if (s.topic == 0)
        return BKRC_ABSENT;
    if (s.topic != v->topic)
        return BKRC_END;
    // A null `selection` only asks whether this topic holds one.
    if (selection == nullptr)
        return BKRC_OK;
    *selection = s;
    const bool anchor_first = s.start_line < s.end_line ||
                              (s.start_line == s.end_line && s.end_column >= s.start_column);
    if (!anchor_first) {
        selection->start_line = s.end_line;
        selection->start_column = s.end_column;
        selection->end_line = s.start_line;
        selection->end_column = s.start_column;
    }
    return BKRC_OK;
}
