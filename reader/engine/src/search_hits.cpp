// Moving a view from search hit to search hit: next and previous wrap
// around the book, a hit in an index-entry record is reported as such, and
// the view's hit column is the hit's text index in its record.
#include "book_text.h"
#include "engine_objects.h"

#include <array>

namespace {

using Record = std::uint16_t[LBR_RECORD_UNITS + 1];
// Each step moves to another hit record; a result set is finite, but a
// damaged one must not keep the view searching.
constexpr int max_hit_steps = 65536;

BKRC mapped(LBRRC rc, BKRC absent) {
    if (rc == 0)
        return BKRC_OK;
    return rc == 1 ? absent : BkMapLibraryError(rc);
}

bool is_index_entry(const Record& r) {
    return r[0] >= 2 && (r[1] == 'S' || r[1] == 's') && (r[2] == 'I' || r[2] == 'i');
}

BKRC next_hit_wrapping(const ViewObject& view, std::uint16_t& wrapped) {
    const LBRDOC document = view.cursor->document;
    LBRRC rc = LbrFindNextHit(document, view.search_results, 0);
    if (rc == 1) {
        if (LbrGoToTopic(document, 1) != 0)
            return BKRC_FORMAT;
        wrapped = 1;
        rc = LbrFindNextHit(document, view.search_results, 0);
    }
    return mapped(rc, BKRC_ABSENT);
}

BKRC previous_hit_wrapping(const ViewObject& view, std::uint16_t& wrapped) {
    const LBRDOC document = view.cursor->document;
    LBRRC rc = LbrFindPreviousHit(document, view.search_results, 0);
    if (rc == 1) {
        BookText last;
        to_book_text(view.cursor->session, "LAST", last);
        rc = LbrGoToLabel(document, last.data());
        if (rc != 0)
            return mapped(rc, BKRC_ABSENT);
        LbrPreviousRecord(document);
        wrapped = 1;
        rc = LbrFindPreviousHit(document, view.search_results, 0);
    }
    return mapped(rc, BKRC_ABSENT);
}

// Puts the document just after the records of record-mode line d, so that
// a previous-hit search finds the hits of that line too.
BKRC after_line(const ViewObject& view, std::int32_t d) {
    const BKCURSOR& cursor = *view.cursor;
    LBRRC rc = BkCursorGoToOrdinal(cursor, static_cast<std::uint16_t>(std::max(d, 0) + 1));
    if (rc == 1)
        rc = LbrGoToEnd(cursor.document);
    return mapped(rc, BKRC_ABSENT);
}

// Before the records of line d, so that a next-hit search starts there.
BKRC before_line(const ViewObject& view, std::int32_t d) {
    const BKCURSOR& cursor = *view.cursor;
    LBRRC rc = d <= 1 ? BkCursorSeekRecord(cursor, 1) : BkCursorGoToOrdinal(cursor, static_cast<std::uint16_t>(d));
    if (rc == 1)
        rc = LbrGoToEnd(cursor.document);
    return mapped(rc, BKRC_ABSENT);
}

struct HitRecord {
    std::uint16_t kind { 0 };   // 1 an index-entry record
    std::array<std::uint8_t, LBR_HITDATA_BYTES> data {};
};

BKRC read_hit_record(const ViewObject& view, HitRecord& hit) {
    Record r {};
    hit = HitRecord {};
    LBRRC rc = BkCursorReadRecord(*view.cursor, view.search_results, r, 0);
    if (rc != 0)
        return mapped(rc, BKRC_ABSENT);
    if (is_index_entry(r)) {
        hit.kind = 1;
        return BKRC_OK;
    }
    rc = LbrReadData(view.cursor->document, view.search_results, hit.data.data(), 0);
    return rc == 1 ? BKRC_OK : mapped(rc, BKRC_ABSENT);
}

// The text index where a hit of the record begins (a flagged column after
// an unflagged one): the first one after `after`, or going back the last
// one before `before`; -1 when there is none.
int flagged_column(const HitRecord& hit, bool backward, int after, int before) {
    const int n = std::min<int>(hit.data[0], LBR_HITDATA_BYTES - 1);
    int found = -1;
    for (int k = 4; k <= n; ++k) {
        const int column = k - 4;
        if (hit.data[static_cast<std::size_t>(k)] == 0 || (column > 0 && hit.data[static_cast<std::size_t>(k - 1)] != 0))
            continue;
        if (backward) {
            if (column < before)
                found = column;
        } else if (column > after) {
            return column;
        }
    }
    return found;
}

} // namespace

BKRC BkGoToSearchHit(BKVIEW view, std::int32_t topic, std::int32_t direction, std::uint16_t* wrapped,
                     std::int32_t* lineCount, std::int32_t* firstLine) {
    ViewObject* v = find_masked<ViewObject>(view);
    if (v == nullptr)
        return BKRC_BADHANDLE;
    if (v->search_results == 0)
        return BKRC_NOHITS;
    BkActivateView(*v, true);
    *wrapped = 0;
    const BKCURSOR& cursor = *v->cursor;
    const LBRDOC document = cursor.document;
    const int stood_column = v->hit_column;
    v->hit_column = 0;
    bool positioned = false;
    if (topic != -1 && topic != 0) {
        if (topic < 1)
            return BKRC_ABSENT;
        const BKRC rc = mapped(BkCursorGoToTopic(cursor, static_cast<std::uint16_t>(topic)), BKRC_END);
        if (rc != BKRC_OK)
            return rc;
        const BKRC at = BkPositionAtRecord(*v, static_cast<std::uint16_t>(topic), 1, lineCount, firstLine);
        if (at != BKRC_OK)
            return at;
        BkCursorSeekRecord(cursor, 1);
        positioned = true;
    }
    const std::uint16_t stood_topic = v->topic;
    const std::int32_t stood_line = v->first_line;
    const bool backward = direction == BK_HIT_PREVIOUS;
    // Standing on an index-entry hit, the step starts beside that record, or
    // it would find the same record again.
    const std::int32_t entry = !positioned && v->index_hit.record != 0 && v->index_hit.topic == stood_topic &&
                                       v->index_hit.first_line == stood_line
                                   ? v->index_hit.record
                                   : 0;
    v->index_hit = ViewObject::IndexHit {};

    BKRC rc = BKRC_OK;
    switch (direction) {
    case BK_HIT_NEXT:
        if (entry != 0)
            rc = mapped(BkCursorSeekRecord(cursor, static_cast<std::uint16_t>(entry)), BKRC_ABSENT);
        else if (!positioned)
            rc = before_line(*v, stood_line);
        if (rc == BKRC_OK)
            rc = next_hit_wrapping(*v, *wrapped);
        break;
    case BK_HIT_PREVIOUS:
        if (entry != 0)
            rc = mapped(BkCursorSeekRecord(cursor, static_cast<std::uint16_t>(entry - 1)), BKRC_ABSENT);
        else if (!positioned)
            rc = after_line(*v, stood_line);
        if (rc == BKRC_OK)
            rc = previous_hit_wrapping(*v, *wrapped);
        break;
    case BK_HIT_FIRST:
        rc = mapped(BkCursorGoToHit(cursor, v->search_results, 1, 1), BKRC_ABSENT);
        break;
    default:
        rc = mapped(BkCursorSeekRecord(cursor, static_cast<std::uint16_t>(direction)), BKRC_ABSENT);
        break;
    }
    if (rc != BKRC_OK)
        return rc;

    // The hit record follows the document's place.
    std::uint16_t hit_topic = 0, ordinal = 0;
    std::int32_t record = 0;
    int column = -1;
    for (int step = 0; column < 0; ++step) {
        if (step == max_hit_steps)
            return BKRC_ABSENT;
        hit_topic = static_cast<std::uint16_t>(LbrGetTopicNumber(document));
        record = LbrGetRecordNumber(document) + 1;
        ordinal = static_cast<std::uint16_t>(BkCursorGetOrdinal(cursor));
        HitRecord hit;
        rc = read_hit_record(*v, hit);
        if (rc != BKRC_OK)
            return rc;
        if (hit.kind == 1) {
            BKRC at = BkPositionAtRecord(*v, hit_topic, static_cast<std::uint16_t>(record), lineCount, firstLine);
            if (at != BKRC_OK)
                return at;
            v->index_hit = ViewObject::IndexHit { v->topic, v->first_line, record };
            return BKRC_HITININDEX;
        }
        // Within the line the view stood on, only the hits beyond its
        // column (before it, going back) are new.
        const bool same = step == 0 && !positioned && entry == 0 && *wrapped == 0 && hit_topic == stood_topic &&
                          (direction == BK_HIT_NEXT || backward) &&
                          (ordinal == stood_line || (stood_line == 0 && ordinal == 1));
        column = flagged_column(hit, backward, same ? stood_column : -1, same ? stood_column : 1 << 30);
        if (column >= 0)
            break;
        // No (further) hit in this record: on to the next or previous one.
        if (backward) {
            BkCursorSeekRecord(cursor, static_cast<std::uint16_t>(record - 1));
            rc = previous_hit_wrapping(*v, *wrapped);
        } else {
            rc = next_hit_wrapping(*v, *wrapped);
        }
        if (rc != BKRC_OK)
            return rc;
    }

    // Show the hit's line: the heading for a hit in the title.
    std::uint16_t value[LBR_VALUE_UNITS] {};
    bool in_title = false;
    if (ordinal <= 1 && BkCursorGoToTopic(cursor, hit_topic) == 0 &&
        BkCursorFindTagFrom(cursor, 0, "ST", value) == 0)
        in_title = record <= LbrGetRecordNumber(document);
    rc = BkPositionAtRecord(*v, hit_topic, 1, lineCount, firstLine);
    if (rc != BKRC_OK)
        return rc;
    std::int32_t line = in_title ? 0 : ordinal;
    if (line > 0) {
        BkCursorGoToOrdinal(cursor, ordinal);
        // The contents' text lines follow its entry lines.
        if (is_contents_topic(*v))
            line += v->book->contents.entries;
    }
    BkSaveViewPosition(*v);
    v->current_ordinal = 0;
    v->first_line = line;
    *firstLine = line;
    v->hit_column = static_cast<std::uint16_t>(column);
    if (in_reflow(*v) && v->line_cache)
        BkResetViewLines(*v);
    return BKRC_OK;
}
