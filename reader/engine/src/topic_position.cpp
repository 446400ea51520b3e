// Showing a topic in a view: topic set-up (line counts and the menu part),
// positioning by topic, label and record, and topic headings.
#include "book_objects.h"
#include "book_text.h"
#include "engine_objects.h"
#include "line_cache.h"
#include "record_lines.h"

#include <algorithm>

namespace {

// The decimal digits of a value from `at` to the next blank or its end;
// other units are skipped and the value stops at 65535, so that a damaged
// count cannot make a huge topic.
std::uint32_t read_count(const std::uint16_t* value, std::size_t& at) {
    std::uint32_t n = 0;
    // The cap is applied after every digit, so `n * 10` stays below 655,360 and cannot overflow;
    // "70000" reads as 65535. `at` is left on the blank or the terminator, which lets the caller
    // step over the blank and read a second count.
    for (; value[at] != 0 && value[at] != ' '; ++at) {
        if (value[at] >= '0' && value[at] <= '9')
            n = std::min<std::uint32_t>(n * 10 + (value[at] - '0'), 65535);
    }
    return n;
}

// A library result of 1 means "not there", and what that says about the book depends on the
// search: a missing topic is an ordinary answer, a missing required tag a format error. The caller
// therefore passes the code for it.
BKRC mapped(LBRRC rc, BKRC absent) {
    if (rc == 0)
        return BKRC_OK;
    return rc == 1 ? absent : BkMapLibraryError(rc);
}

// Lines of the index topic: the records from "CIDELM" up to "CENDINDEX".
BKRC count_index_lines(const BKCURSOR& cursor, std::uint32_t& n) {
    std::uint16_t value[LBR_VALUE_UNITS] {};
    n = 0;
    LBRRC rc = BkCursorFindTagFrom(cursor, 0, "CIDELM", value);
    // An index topic without "CIDELM" counts as zero lines, not as an error.
    if (rc == 1)
        return BKRC_OK;
    if (rc != 0)
        return BkMapLibraryError(rc);
    const std::int32_t r1 = LbrGetRecordNumber(cursor.document);
    // The search goes on from the "CIDELM" record. If the end tag is found, the cursor steps back
    // one record so that the tag is not counted; without an end tag the count runs to the topic's
    // end, with no step back.
    rc = BkCursorFindTag(cursor, 0, "CENDINDEX", value, 0);
    if (rc == 1)
        rc = LbrGoToEnd(cursor.document);
    else if (rc == 0)
        BkCursorPreviousRecord(cursor);
    if (rc != 0)
        return BkMapLibraryError(rc);
    const std::int32_t r2 = LbrGetRecordNumber(cursor.document);
    // Numbers 12 and 40 give 28 lines. The clamp turns a negative difference into 0 and keeps the
    // count within 16 bits.
    n = static_cast<std::uint32_t>(std::clamp(r2 - r1, 0, 65535));
    // Back in front of "CIDELM" for the index set-up.
    return mapped(BkCursorSeekRecord(cursor, static_cast<std::uint16_t>(r1 - 1)), BKRC_FORMAT);
}

} // namespace

// Expects the cursor to stand in the new topic and `view.topic` to be set already, as both callers
// here do. The searches below move the cursor, so a caller that needs a particular record must
// seek it again afterwards.
BKRC BkSetUpTopic(ViewObject& view, std::int32_t* lineCount) {
    BookObject& book = *view.book;
    const BKCURSOR& cursor = *view.cursor;
    // The selection belongs to the book, not to the view, so setting up a topic in one view drops
    // it for the whole book.
    book.selection = BKSELECTION {};
    BkForgetLaidOutLines(view);
    // Saved before the tag searches below move the cursor, so the view keeps the place its caller
    // went to.
    BkSaveViewPosition(view);

    std::uint16_t value[LBR_VALUE_UNITS] {};
    std::uint32_t n = 0, m = 0;
    LBRRC rc = 0;
    if (is_index_topic(view)) {
        const BKRC counted = count_index_lines(cursor, n);
        if (counted != BKRC_OK)
            return counted;
    } else {
        rc = BkCursorFindTagFrom(cursor, 0, "CSUMMARY", value);
        if (rc != 0)
            return mapped(rc, BKRC_FORMAT);
        // The first unit of the value is not part of the count. An empty value has no such unit,
        // and stepping over its terminator would read past the text. With one leading unit, then
        // "40 5", the topic gets n = 40 and m = 5.
        std::size_t at = value[0] == 0 ? 0 : 1;
        n = read_count(value, at);
        if (value[at] == ' ')
            ++at;
        // The menu part's count and its heading line fit 16 bits.
        m = std::min<std::uint32_t>(read_count(value, at), 65534);
    }

    view.main_lines = static_cast<std::int32_t>(n + 1);
    view.menu_lines = static_cast<std::uint16_t>(m == 0 ? 0 : m + 1);
    view.line_count = view.main_lines + view.menu_lines;
    *lineCount = view.line_count;
    view.menu_record_base = 0;
    if (view.menu_lines != 0) {
        // A menu count promises a "CMENU" tag. If the tag is absent the call ends with BKRC_END,
        // although the line count has been handed out by then, so callers must look at the result
        // first.
        rc = BkCursorFindTag(cursor, view.search_results, "CMENU", value, 1);
        if (rc == 1)
            return BKRC_END;
        if (rc != 0)
            return BkMapLibraryError(rc);
        const std::int32_t record = LbrGetRecordNumber(cursor.document);
        // A record number below 1 is an error code of the library. Turning it away here also keeps
        // the subtraction below from wrapping.
        if (record < 1)
            return BkMapLibraryError(static_cast<std::int16_t>(record));
        view.menu_record_base = static_cast<std::uint16_t>(record - 1);
    }
    if (is_contents_topic(view)) {
        const BKRC result = BkSetUpContents(view);
        // When the contents set-up reports the end, the count handed out above is withdrawn, so
        // the caller sees a topic of no lines.
        if (result == BKRC_END) {
            *lineCount = 0;
            return BKRC_END;
        }
        if (result != BKRC_OK)
            return result;
        // The entries are lines of their own in front of the text lines
        // that "CSUMMARY" counts.
        view.main_lines += book.contents.entries;
        // The total has to grow with `main_lines`, or the menu part would no longer start where
        // the main lines end: 200 entries turn 41 + 6 = 47 into 241 + 6 = 247.
        view.line_count += book.contents.entries;
        *lineCount = view.line_count;
    } else if (is_index_topic(view) && book.index.delimiter == 0) {
        // The index data hangs on the book and is shared by its views; a delimiter other than 0
        // skips this step.
        const BKRC result = BkSetUpIndex(view);
        if (result != BKRC_OK)
            return result;
    }
    if (in_reflow(view) && view.line_cache)
        BkResetLineCache(*view.line_cache);
    return BKRC_OK;
}

// `topic` is a topic number, or -1 for the current topic from its start, -2 for the next and -3
// for the previous one. With -1 the topic is not set up again and `*lineCount` is left as it was.
BKRC BkPositionView(BKVIEW view, std::int32_t topic, std::int32_t firstLine, std::int32_t* lineCount,
                    std::int32_t* outFirst) {
    ViewObject* v = find_masked<ViewObject>(view);
    if (v == nullptr)
        return BKRC_BADHANDLE;
    BkActivateView(*v, false);
    const BKCURSOR& cursor = *v->cursor;
    std::int32_t wanted = topic;
    if (topic == -2) {
        // The last topic is not checked for here: a step past it shows as a result of 1 from the
        // cursor, which becomes BKRC_ABSENT.
        wanted = v->topic + 1;
    } else if (topic == -3) {
        if (v->topic <= 1)
            return BKRC_ABSENT;
        wanted = v->topic - 1;
    } else if (topic != -1 && (topic < 0 || (topic & 0xFFFF) == 0)) {
        // Just the low 16 bits name the topic, so 65536 is refused like 0, while 65537 means topic
        // 1.
        return BKRC_ABSENT;
    }
    if (topic != -1) {
        const auto number = static_cast<std::uint16_t>(wanted & 0xFFFF);
        const BKRC rc = mapped(BkCursorGoToTopic(cursor, number), BKRC_ABSENT);
        if (rc != BKRC_OK)
            return rc;
        // Set after the move succeeded, so a failed jump leaves the view's topic number alone, and
        // before the set-up, which works from the view.
        v->topic = number;
        const BKRC set_up = BkSetUpTopic(*v, lineCount);
        if (set_up != BKRC_OK)
            return set_up;
    } else {
        BkResetViewLines(*v);
        const BKRC rc = mapped(BkCursorSeekRecord(cursor, 1), BKRC_ABSENT);
        if (rc != BKRC_OK)
            return rc;
        v->current_ordinal = 0;
        BkSaveViewPosition(*v);
    }
    // With 65535 as first line the topic is still set up and counted, but the view's first line
    // and `*outFirst` stay untouched and the result is BKRC_ABSENT.
    if (firstLine == 65535)
        return BKRC_ABSENT;
    *outFirst = firstLine;
    v->first_line = firstLine;
    v->hit_column = 0;
    v->current_ordinal = 0;
    return BKRC_OK;
}

// Finds the topic by label, or by a heading of that name if no such label exists. A null label is
// treated as an empty one and ends as BKRC_ABSENT.
BKRC BkGoToLabel(BKVIEW view, const char* label, std::int32_t* lineCount, std::int32_t* outFirst) {
    ViewObject* v = find_masked<ViewObject>(view);
    if (v == nullptr)
        return BKRC_BADHANDLE;
    BkActivateView(*v, false);
    const BKCURSOR& cursor = *v->cursor;
    BookText text;
    if (to_book_text(cursor.session, label == nullptr ? "" : label, text) != 0)
        return BKRC_CONVERT;
    // Leading blanks are dropped for the label search; a label of nothing but blanks is absent
    // without a search.
    const auto start = std::find_if(text.begin(), text.end(), [](std::uint16_t u) { return u != ' '; });
    if (start == text.end() || *start == 0)
        return BKRC_ABSENT;
    const LBRRC rc = BkCursorGoToLabel(cursor, &*start);
    BKRC result = BKRC_OK;
    if (rc == 1) {
        // No such label: a heading of that name.
        BKOBJECT object;
        if (BkMakeObject(view, BKOBJ_HEADING, label, &object) != BKRC_OK)
            return BKRC_ABSENT;
        result = BkFollowObject(view, object, lineCount, outFirst);
    } else if (rc != 0) {
        return BkMapLibraryError(rc);
    } else {
        // A label may stand anywhere in its topic: the topic is set up from
        // its start, and the view shows it from the line that holds the
        // label (line 0 for a label at the topic's start).
        const auto topic = static_cast<std::uint16_t>(LbrGetTopicNumber(cursor.document));
        // Topic and record number have to be read now, because positioning the view moves the
        // cursor away from the label.
        const std::int32_t record = LbrGetRecordNumber(cursor.document);
        if (record <= 0)
            return BkMapLibraryError(static_cast<std::int16_t>(record));
        result = BkPositionAtRecord(*v, topic, static_cast<std::uint16_t>(record), lineCount, outFirst);
        // BkPositionAtRecord has already stored the first line, the ordinal and `*outFirst`;
        // returning here keeps the code below from resetting them to 0.
        if (result == BKRC_OK && v->first_line != 0) {
            v->hit_column = 0;
            return BKRC_OK;
        }
    }
    if (result != BKRC_OK)
        return result;
    *outFirst = 0;
    // Reached for a label on the heading line and for a followed heading: both show the topic from
    // its top, whatever first line the earlier call reported.
    v->first_line = 0;
    v->hit_column = 0;
    v->current_ordinal = 0;
    return BKRC_OK;
}

// Shows `topic` from the line that holds `record`. The topic is set up first and the record sought
// afterwards, because the set-up leaves the cursor elsewhere.
BKRC BkPositionAtRecord(ViewObject& view, std::uint16_t topic, std::uint16_t record,
                        std::int32_t* lineCount, std::int32_t* firstLine) {
    BkActivateView(view, false);
    const BKCURSOR& cursor = *view.cursor;
    LBRRC rc = BkCursorGoToTopic(cursor, topic);
    if (rc != 0)
        return mapped(rc, BKRC_ABSENT);
    view.topic = topic;
    BKRC result = BkSetUpTopic(view, lineCount);
    if (result != BKRC_OK)
        return result;
    // Records count from 1; 0 stands for the topic's start.
    if (record == 0)
        record = 1;
    rc = BkCursorSeekRecord(cursor, record);
    if (rc != 0)
        return mapped(rc, BKRC_ABSENT);
    std::int32_t first = 0;
    if (is_contents_topic(view)) {
        // In the contents topic the entries are lines of their own, so the line comes from the
        // contents data and not from the cursor's ordinal.
        result = BkContentsLineOfRecord(view, record, first);
        if (result != BKRC_OK)
            return result;
        view.current_ordinal = static_cast<std::uint16_t>(first);
    } else {
        // Zero or a negative ordinal is an error code.
        const std::int32_t f = BkCursorGetOrdinal(cursor);
        if (f <= 0)
            return BkMapLibraryError(static_cast<std::int16_t>(f));
        first = f;
        if (f == 1) {
            // Records up to the title belong to the heading line.
            std::uint16_t value[LBR_VALUE_UNITS] {};
            rc = BkCursorFindTag(cursor, 0, "ST", value, 1);
            if (rc != 0 && rc != 1)
                return BkMapLibraryError(rc);
            if (rc == 0 && record < LbrGetRecordNumber(cursor.document) + 1)
                first = 0;
            // The title search moved the cursor; without this seek the position saved below would
            // be the title's and not the record's.
            BkCursorSeekRecord(cursor, record);
        }
        // Takes the ordinal itself, so it is 1 even where the first line was set to 0 for the
        // heading.
        view.current_ordinal = static_cast<std::uint16_t>(f);
    }
    BkSaveViewPosition(view);
    view.first_line = first;
    *firstLine = first;
    view.hit_column = 0;
    return BKRC_OK;
}

// Either output may be null and is then skipped. A `topic` of -1 asks for the view's own topic;
// for another topic the view's topic number is left unchanged.
BKRC BkGetTopicHeading(BKVIEW view, std::int32_t topic, BKTOPICHEADING* heading, char* security,
                       std::size_t securitySize) {
    ViewObject* v = find_masked<ViewObject>(view);
    if (v == nullptr)
        return BKRC_BADHANDLE;
    const BKCURSOR& cursor = *v->cursor;
    // The heading records lie at the topic's start, before any place the
    // view may stand at; the view's saved place puts the document back at
    // its next operation.
    BkActivateView(*v, false);
    const auto number = static_cast<std::uint16_t>(topic == -1 ? v->topic : topic);
    const BKRC moved = mapped(BkCursorGoToTopic(cursor, number), BKRC_ABSENT);
    if (moved != BKRC_OK)
        return moved;
    std::uint16_t value[LBR_VALUE_UNITS] {};
    if (heading != nullptr) {
        *heading = BKTOPICHEADING {};
        BKRC rc = mapped(BkCursorFindTagFrom(cursor, 0, "SH", value), BKRC_FORMAT);
        if (rc != BKRC_OK)
            return rc;
        if (!book_to_field(cursor.session, value, heading->number, sizeof heading->number))
            return BKRC_CONVERT;
        rc = mapped(BkCursorFindTagFrom(cursor, 0, "ST", value), BKRC_FORMAT);
        if (rc != BKRC_OK)
            return rc;
        // The title starts at the third unit. A value of fewer than two units leaves the title
        // empty, and the test keeps `value + 2` from pointing past the terminator.
        if (value[0] != 0 && value[1] != 0 &&
            !book_to_field(cursor.session, value + 2, heading->title, sizeof heading->title))
            return BKRC_CONVERT;
        heading->topic = static_cast<std::uint16_t>(LbrGetTopicNumber(cursor.document));
    }
    if (security != nullptr && securitySize > 0) {
        // Emptied before the search, because a topic without "CTSECURITY" is a success with an
        // empty text.
        security[0] = 0;
        const LBRRC rc = BkCursorFindTagFrom(cursor, 0, "CTSECURITY", value);
        if (rc == 1)
            return BKRC_OK;
        if (rc != 0)
            return BkMapLibraryError(rc);
        if (!book_to_field(cursor.session, value, security, securitySize))
            return BKRC_CONVERT;
    }
    return BKRC_OK;
}
