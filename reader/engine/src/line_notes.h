// The notes counted on a display line: the view's notes (if any) within the
// line's span of book places.
#pragma once

#include "book_notes.h"
#include "engine_objects.h"

inline void BkCountLineNotes(const ViewObject& view, const BKNOTERANGE& span, BKLINE& out) {
    out.notes = 0;
    if (view.notes != nullptr)
        BkCountNotesInRange(span, &out.notes, *view.notes);
}

// The span of a line that shows one record (columns 0 to 255).
inline BKNOTERANGE BkWholeLine(const ViewObject& view, std::int32_t line) {
    const auto l = static_cast<std::uint16_t>(line);
    return BKNOTERANGE { view.topic, l, 0, l, 255 };
}
