// Display positions to book positions (record ordinal and text index).
#include "engine_objects.h"

BKRC BkMapDisplayPosition(BKVIEW view, const BKDISPLAYPOSITION& display, BKBOOKPOSITION* book) {
    *book = BKBOOKPOSITION {};
    const ViewObject* v = find_masked<ViewObject>(view);
    if (v == nullptr)
        return BKRC_BADHANDLE;
    const std::int32_t line = v->first_line + display.line;
    if (line < 0 || line >= v->line_count)
        return BKRC_END;
    // In record mode every display line is its record's ordinal.
    book->line = static_cast<std::uint16_t>(line);
    book->column = display.column;
    return BKRC_OK;
}
