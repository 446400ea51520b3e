// Display positions to book positions (record ordinal and text index).
#include "engine_objects.h"

BKRC BkMapDisplayPosition(BKVIEW view, const BKDISPLAYPOSITION& display, BKBOOKPOSITION* book) {
    *book = BKBOOKPOSITION {};
    ViewObject* v = find_masked<ViewObject>(view);
    if (v == nullptr)
        return BKRC_BADHANDLE;
    const std::int32_t line = v->first_line + display.line;
    // A line before the topic names no record (its low 16 bits would pass
    // for a menu line).
    if (line < 0 || line >= v->line_count)
        return BKRC_END;
    // In record mode every display line is its record's ordinal; a line of
    // the main part must lead to a text record.
    if (line > 0 && line < v->main_lines) {
        BkActivateView(*v, true);
        const BKCURSOR& cursor = *v->cursor;
        LBRRC rc = BkCursorGoToOrdinal(cursor, static_cast<std::uint16_t>(line));
        std::uint16_t record[LBR_RECORD_UNITS + 1] {};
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
