// Object types and their tags, the book-text word helpers, and making and
// following objects.
#include "book_objects.h"
#include "book_text.h"
#include "engine_objects.h"

namespace {

// Maps object types to three-letter tags and back, splits book text into words and numbers, and
// builds objects and moves a view to what they point at. The one table serves both directions:
// BkGetObjectType finds a type from the start of an id, and BkGetObjectTagName gives the tag that
// BkFollowObject puts in front of a link's target. The view functions first resolve their handle
// and return BKRC_BADHANDLE when that fails.
constexpr struct {
    std::uint16_t type;
    const char* tag;
} object_tags[] = {
    { 1, "HDR" }, { 3, "FIG" },  { 4, "TBL" },  { 5, "PIC" },  { 6, "FTN" },  { 7, "CMP" },  { 8, "LIS" },
    { 9, "SPT" }, { 10, "ANS" }, { 11, "QUE" }, { 12, "STP" }, { 13, "LNK" }, { 18, "OUT" }, { 22, "RAW" },
};

// Code 1 from a cursor move means the target was not found, which callers get as BKRC_ABSENT
// rather than as a library error.
BKRC move_result(LBRRC rc) {
    return rc == 0 ? BKRC_OK : rc == 1 ? BKRC_ABSENT : BkMapLibraryError(rc);
}

} // namespace

void BkSkipBookBlanks(const std::uint16_t* record, std::uint16_t& position) {
    while (record[position] == ' ')
        ++position;
}

// Cuts the word out in place: the blank after it is overwritten with zero, and the returned
// pointer points into record. For "HDR 12" from position 0 it returns "HDR" and leaves position at
// 4. Only one blank is consumed, so a second one makes the next word empty unless BkSkipBookBlanks
// runs in between. At the end of the record position stays on the zero.
std::uint16_t* BkTakeBookWord(std::uint16_t* record, std::uint16_t& position) {
    std::uint16_t* word = record + position;
    while (record[position] != 0 && record[position] != ' ')
        ++position;
    if (record[position] == ' ') {
        record[position] = 0;
        ++position;
    }
    return word;
}

// Characters other than digits are passed over, so "1a2" reads as 12. The blank that ends the
// number is not consumed.
std::uint32_t BkReadBookNumber(const std::uint16_t* record, std::uint16_t& position) {
    std::uint32_t n = 0;
    for (; record[position] != 0 && record[position] != ' '; ++position) {
        if (record[position] >= '0' && record[position] <= '9')
            n = n * 10 + (record[position] - '0');
        // Clamping at each digit keeps n * 10 + 9 at or below 655359, so a long run of digits
        // cannot overflow and ends as 65535.
        if (n > 65535)
            n = 65535;
    }
    return n;
}

// The result tells only equal (0) from different (1), not an order. A tag that cannot be converted
// counts as different.
int BkCompareBookTag(LBRSESSION session, const std::uint16_t* text, const char* tag, std::uint16_t n) {
    BookText converted;
    if (to_book_text(session, tag, converted) != 0)
        return 1;
    return LbrCompareText(session, text, converted.data(), n) == 0 ? 0 : 1;
}

std::uint16_t BkGetObjectType(LBRSESSION session, const std::uint16_t* id) {
    for (const auto& t : object_tags) {
        if (BkCompareBookTag(session, id, t.tag, 3) == 0)
            return t.type;
    }
    return 0;
}

BKRC BkGetObjectTagName(LBRSESSION session, std::uint16_t type, std::uint16_t* tag) {
    // Types 5, 13, 18 and 22 are in the table but get no name here, so a link whose value is one
    // of them ends as BKRC_ABSENT.
    const bool named = type == 1 || type == 3 || type == 4 || (type >= 6 && type <= 12);
    for (const auto& t : object_tags) {
        if (named && t.type == type) {
            BookText converted;
            if (to_book_text(session, t.tag, converted) != 0)
                return BKRC_CONVERT;
            copy_book_text(tag, 4, converted.data());
            return BKRC_OK;
        }
    }
    return BKRC_ABSENT;
}

BKRC BkMakeObject(BKVIEW view, std::uint16_t type, const char* name, BKOBJECT* object) {
    const ViewObject* v = find_masked<ViewObject>(view);
    if (v == nullptr)
        return BKRC_BADHANDLE;
    if (type != BKOBJ_HEADING && type != BKOBJ_PICTURE)
        return BKRC_ABSENT;
    const LBRSESSION session = v->cursor->session;
    BookText id;
    const LBRRC rc = to_book_text(session, std::string(type == BKOBJ_HEADING ? "HDR" : "PIC") + name, id);
    // Type and id are stored before rc is checked, so the object has changed even when
    // BKRC_CONVERT is returned.
    object->set16(BKOBJ_TYPE_AT, type);
    object->set_units(BKOBJ_ID_AT, 120, id.data());
    if (rc != 0 || type == BKOBJ_HEADING)
        return rc == 0 ? BKRC_OK : BKRC_CONVERT;
    BookText bare;
    if (to_book_text(session, name, bare) != 0)
        return BKRC_CONVERT;
    object->set_units(BKOBJ_TITLE_AT, 256, bare.data());
    return BKRC_OK;
}

// An id with an unknown tag is still stored, with type 0, although the result is BKRC_ABSENT.
BKRC BkGetObjectTypeByName(BKVIEW view, const std::uint16_t* id, BKOBJECT* object) {
    const ViewObject* v = find_masked<ViewObject>(view);
    if (v == nullptr)
        return BKRC_BADHANDLE;
    const std::uint16_t type = BkGetObjectType(v->cursor->session, id);
    object->set_units(BKOBJ_ID_AT, 120, id);
    object->set16(BKOBJ_TYPE_AT, type);
    return type == 0 ? BKRC_ABSENT : BKRC_OK;
}

BKRC BkFollowObject(BKVIEW view, const BKOBJECT& object, std::int32_t* lineCount,
                    std::int32_t* firstLine) {
    ViewObject* v = find_masked<ViewObject>(view);
    if (v == nullptr)
        return BKRC_BADHANDLE;
    BKRC result = BkActivateView(*v, false);
    if (result != BKRC_OK)
        return result;
    const BKCURSOR& cursor = *v->cursor;
    const std::uint16_t type = object.type();
    if (type == BKOBJ_RAW) {
        // A raw object goes nowhere: the view stays where it is and says so.
        // (Showing it again from the document's place would move it, to the
        // line after its last one read or to where another view left the
        // document.)
        *lineCount = v->line_count;
        *firstLine = v->first_line;
        return BKRC_OK;
    }
    switch (type) {
    case BKOBJ_MENUITEM:
    case BKOBJ_CONTENTS:
    case BKOBJ_INDEX:
        result = move_result(BkCursorGoToLabel(cursor, object.units(BKOBJ_ID_AT, 120).data()));
        break;
    case BKOBJ_LINK: {
        std::uint16_t tag[4] {};
        // Nothing has moved the cursor yet, so this return needs no second BkActivateView, unlike
        // the failures further down.
        if (BkGetObjectTagName(cursor.session, object.get16(BKOBJ_VALUE_AT), tag) != BKRC_OK)
            return BKRC_ABSENT;
        // Only the three tag letters are taken, without their zero; the end of the id comes from
        // units, which closes the target with one. Value 4 and target "T1" give "TBLT1".
        BookText id(tag, tag + 3);
        const std::vector<std::uint16_t> target = object.units(BKOBJ_TARGET_AT, 118);
        id.insert(id.end(), target.begin(), target.end());
        result = move_result(BkCursorGoToId(cursor, id.data()));
        break;
    }
    case BKOBJ_TOPIC:
        result = move_result(BkCursorGoToTopicEntry(cursor, object.get16(BKOBJ_TOPIC_AT)));
        break;
    default:
        result = move_result(BkCursorGoToId(cursor, object.units(BKOBJ_ID_AT, 120).data()));
        break;
    }
    if (result != BKRC_OK) {
        BkActivateView(*v, true);
        return result;
    }
    // The move only placed the cursor; the record and topic numbers read back from the document
    // tell BkPositionAtRecord what to show, and that call receives lineCount and firstLine to
    // fill.
    const std::int32_t record = LbrGetRecordNumber(cursor.document);
    if (record <= 0) {
        BkActivateView(*v, true);
        return BkMapLibraryError(static_cast<std::int16_t>(record));
    }
    const auto topic = static_cast<std::uint16_t>(LbrGetTopicNumber(cursor.document));
    result = BkPositionAtRecord(*v, topic, static_cast<std::uint16_t>(record), lineCount, firstLine);
    v->hit_column = 0;
    return result;
}
