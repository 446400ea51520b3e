// Link lists: the objects found at a display position, as object records in
// line order.
#include "book_objects.h"
#include "book_text.h"
#include "engine_objects.h"

#include <vector>

namespace {

// Finds the objects under a display position of a view and keeps them as numbered records behind a
// list handle. BkGetObjectsAt registers an empty list, makes the view current, maps the position
// to a line and takes one of three ways: a contents or index label, a menu record, or the range
// records in front of a text line. Collector reads through the view's cursor and adds the objects.
// That cursor moves on the way, so its place is saved in the view first and put back at the end.
// Callers read the records with BkGetLinkItem until BkFreeLinkList ends the list.
struct LinkListObject : EngineObject {
    static constexpr ObjectKind object_kind = ObjectKind::link;
    LinkListObject() : EngineObject(object_kind) {}

    BKVIEW view { 0 };
    std::vector<std::unique_ptr<BKOBJECT>> records;
    std::unique_ptr<BKOBJECT> primary;   // no engine operation sets it
};

using Record = std::uint16_t[LBR_RECORD_UNITS + 1];

bool starts_with_angle(const std::uint16_t* word) { return word[0] == '<'; }

// A word in angle brackets, which may hold blanks ("<find text>"): up to
// the first word that ends with '>', or the end of the record.
std::uint16_t* take_bracketed(std::uint16_t* record, std::uint16_t& at) {
    std::uint16_t* word = BkTakeBookWord(record, at);
    if (!starts_with_angle(word))
        return word;
    for (;;) {
        const std::size_t n = book_length(word);
        if ((n > 1 && word[n - 1] == '>') || record[at] == 0)
            return word;
        // Join the next word back on: the terminator was a blank.
        word[n] = ' ';
        BkTakeBookWord(record, at);
    }
}

// A word without its first and last units, as book text.
BookText inner(const std::uint16_t* word) {
    const std::size_t n = book_length(word);
    BookText out(word + (n > 0 ? 1 : 0), word + (n > 1 ? n - 1 : n));
    out.push_back(0);
    return out;
}

bool inner_to_field(LBRSESSION session, const std::uint16_t* word, BKOBJECT& object, std::size_t at) {
    const BookText text = inner(word);
    std::string ansi;
    if (from_book_text(session, text.data(), ansi) != 0)
        return false;
    object.set_text(at, 256, ansi);
    return true;
}

// Borrows the view and the list, which must outlive it. menu_item and text_line leave the cursor
// where their reading ended and rely on BkGetObjectsAt to put it back; only heading_like restores
// it itself, because text_line reads on afterwards.
class Collector {
public:
    Collector(ViewObject& view, LinkListObject& list) : m_view(view), m_list(list), m_cursor(*view.cursor) {}

    void append(const BKOBJECT& object) { m_list.records.push_back(std::make_unique<BKOBJECT>(object)); }

    // A menu line: its label word and the text after it.
    BKRC menu_item(std::uint16_t ordinal) {
        // Menu ordinals start after the main lines: with 40 main lines and a record base of 200,
        // ordinal 42 is record 202.
        const auto record_number = static_cast<std::uint16_t>(ordinal - m_view.main_lines + m_view.menu_record_base);
        LBRRC rc = BkCursorSeekRecord(m_cursor, record_number);
        Record record {};
        if (rc == 0)
            rc = BkCursorReadRecord(m_cursor, 0, record, 0);
        if (rc != 0)
            return rc == 1 ? BKRC_END : BkMapLibraryError(rc);
        // Unit 0 is the count and the text starts at unit 1. A record of 20 units is read from
        // unit 7, one of 3 units from unit 4, its terminator, so reading never starts behind a
        // short record's end.
        std::uint16_t at = std::min<std::uint16_t>(7, static_cast<std::uint16_t>(record[0] + 1));
        BkSkipBookBlanks(record, at);
        const std::uint16_t* label = BkTakeBookWord(record, at);
        BkSkipBookBlanks(record, at);
        BKOBJECT object;
        object.set16(BKOBJ_TYPE_AT, BKOBJ_MENUITEM);
        object.set_units(BKOBJ_ID_AT, 120, label);
        std::string ansi;
        if (from_book_text(m_cursor.session, label, ansi) != 0)
            return BKRC_CONVERT;
        object.set_text(BKOBJ_NUMBER_AT, 256, ansi);
        if (from_book_text(m_cursor.session, record + at, ansi) != 0)
            return BKRC_CONVERT;
        object.set_text(BKOBJ_TITLE_AT, 256, ansi);
        append(object);
        return BKRC_OK;
    }

    // The "CSELECT" ranges in front of a text line that cover the column.
    BKRC text_line(std::uint16_t ordinal, std::uint32_t column) {
        LBRRC rc = BkCursorGoToOrdinal(m_cursor, ordinal);
        if (rc != 0)
            return rc == 1 ? BKRC_END : BkMapLibraryError(rc);
        for (;;) {
            Record record {};
            rc = BkCursorReadRecord(m_cursor, 0, record, 0);
            if (rc != 0)
                return rc == 1 ? BKRC_END : BkMapLibraryError(rc);
            // The first record that is empty or starts with a blank ends the tag records in front
            // of the line. Finding no range is no error: the list just stays empty.
            if (record[0] == 0 || record[1] == ' ')
                return BKRC_OK;
            if (BkCompareBookTag(m_cursor.session, record + 1, "CSELECT", 7) != 0)
                continue;
            std::uint16_t at = 8;
            BkSkipBookBlanks(record, at);
            const std::uint32_t start = BkReadBookNumber(record, at);
            BkSkipBookBlanks(record, at);
            const std::uint32_t length = BkReadBookNumber(record, at);
            // The range is half open: start 10 and length 5 cover columns 10 to 14. A range that
            // covers the column does not end the loop, so overlapping ranges can each give an
            // object.
            if (column < start || column >= start + length)
                continue;
            BkSkipBookBlanks(record, at);
            // An error stops the scan, but objects appended before it stay in the list, and
            // BkGetObjectsAt hands them out along with the error code.
            const BKRC result = range(record, at);
            if (result != BKRC_OK)
                return result;
        }
    }

private:
    // The type of the id decides which fields are filled. A type without a case adds nothing and
    // still answers BKRC_OK, so text_line goes on to the next range.
    BKRC range(std::uint16_t* record, std::uint16_t at) {
        const std::uint16_t* id = BkTakeBookWord(record, at);
        const std::uint16_t type = BkGetObjectType(m_cursor.session, id);
        BKOBJECT object;
        object.set16(BKOBJ_TYPE_AT, type);
        switch (type) {
        case 1: case 3: case 4: case 7: case 8: case 9: case 10: case 11: case 12:
            object.set_units(BKOBJ_ID_AT, 120, id);
            return heading_like(object, id);
        case BKOBJ_PICTURE:
            object.set_units(BKOBJ_ID_AT, 120, id);
            // The title is the id without its first three units; an id of 2 units gives id + 2,
            // its terminator, and so an empty title.
            object.set_units(BKOBJ_TITLE_AT, 256, id + std::min<std::size_t>(3, book_length(id)));
            append(object);
            return BKRC_OK;
        case BKOBJ_FOOTNOTE:
            object.set_units(BKOBJ_ID_AT, 120, id);
            append(object);
            return BKRC_OK;
        case BKOBJ_LINK:
            return link(object, record, at);
        case BKOBJ_OUTSIDE:
            return outside(object, record, at);
        default:
            return BKRC_OK;
        }
    }

    // An in-book element: its heading number and title from its "SH" and
    // "ST" records; an id the book lacks gives no object.
    BKRC heading_like(BKOBJECT& object, const std::uint16_t* id) {
        // A block apart from the view's own position, which holds the place from before the whole
        // look-up and is still needed at the end.
        std::uint8_t saved[LBR_POSITION_BYTES] {};
        BkSaveCursorPosition(m_cursor, saved);
        BKRC result = BKRC_OK;
        LBRRC rc = BkCursorGoToId(m_cursor, id);
        if (rc == 0) {
            std::uint16_t value[LBR_VALUE_UNITS] {};
            // Once the id is found, its "SH" and "ST" records have to be there: the library's 1
            // now means BKRC_FORMAT, not an absent object.
            rc = BkCursorFindTagFrom(m_cursor, m_view.search_results, "SH", value);
            std::string ansi;
            if (rc == 0)
                result = from_book_text(m_cursor.session, value, ansi) == 0 ? BKRC_OK : BKRC_CONVERT;
            else
                result = rc == 1 ? BKRC_FORMAT : BkMapLibraryError(rc);
            object.set_text(BKOBJ_NUMBER_AT, 256, ansi);
            if (result == BKRC_OK) {
                // The title leaves out the first unit of the "ST" value. An empty value is passed
                // whole, as value + 1 would lie behind its terminator.
                rc = BkCursorFindTagFrom(m_cursor, m_view.search_results, "ST", value);
                if (rc == 0)
                    result = from_book_text(m_cursor.session, value[0] == 0 ? value : value + 1, ansi) == 0
                                 ? BKRC_OK
                                 : BKRC_CONVERT;
                else
                    result = rc == 1 ? BKRC_FORMAT : BkMapLibraryError(rc);
                object.set_text(BKOBJ_TITLE_AT, 256, ansi);
            }
            if (result == BKRC_OK)
                append(object);
        } else if (rc != 1) {
            result = BkMapLibraryError(rc);
        }
        // Reached on success and on failure alike: text_line's next read must deliver the record
        // after this range, not one near the heading.
        BkRestoreCursorPosition(m_cursor, saved);
        return result;
    }

    // "LNK..." <TYPE> <target> word <docnum> <find text>
    BKRC link(BKOBJECT& object, std::uint16_t* record, std::uint16_t at) {
        BkSkipBookBlanks(record, at);
        const std::uint16_t* kind = BkTakeBookWord(record, at);
        if (!starts_with_angle(kind))
            return BKRC_OK;
        if (BkCompareBookTag(m_cursor.session, kind, "<BOOK>", 7) == 0) {
            object.set16(BKOBJ_VALUE_AT, BKOBJ_LINK);
            BkSkipBookBlanks(record, at);
            BkTakeBookWord(record, at);
        } else {
            // The type is looked up past the '<'. Type 0 still gives an object, with value 0 and
            // no target, document number or find text.
            const std::uint16_t target_type = BkGetObjectType(m_cursor.session, kind + 1);
            object.set16(BKOBJ_VALUE_AT, target_type);
            if (target_type == 0) {
                append(object);
                return BKRC_OK;
            }
            BkSkipBookBlanks(record, at);
            const BookText target = inner(BkTakeBookWord(record, at));
            object.set_units(BKOBJ_TARGET_AT, 118, target.data());
        }
        BkSkipBookBlanks(record, at);
        BkTakeBookWord(record, at);
        // Both fields are needed: an unbracketed word in either place drops the object without an
        // error, even when the first field was already filled.
        for (const std::size_t field : { BKOBJ_DOCNUM_AT, BKOBJ_FIND_AT }) {
            BkSkipBookBlanks(record, at);
            const std::uint16_t* word = take_bracketed(record, at);
            if (!starts_with_angle(word))
                return BKRC_OK;
            if (!inner_to_field(m_cursor.session, word, object, field))
                return BKRC_CONVERT;
        }
        append(object);
        return BKRC_OK;
    }

    // "OUT..." <kind> <program> rest: the bracketed word after the id only
    // marks the target as one; the program is the word after it, without
    // its first and last characters.
    BKRC outside(BKOBJECT& object, std::uint16_t* record, std::uint16_t at) {
        BkSkipBookBlanks(record, at);
        if (!starts_with_angle(BkTakeBookWord(record, at)))
            return BKRC_OK;
        object.set16(BKOBJ_VALUE_AT, 0);
        BkSkipBookBlanks(record, at);
        const std::uint16_t* program = BkTakeBookWord(record, at);
        if (!inner_to_field(m_cursor.session, program, object, BKOBJ_OUTSIDE_AT))
            return BKRC_CONVERT;
        BkSkipBookBlanks(record, at);
        const std::uint16_t* rest = record + at;
        std::string ansi;
        // A bracketed rest loses its first and last units and is stored at once; any other rest is
        // only converted here and stored below. It runs to the record's end, blanks included.
        const bool ok = rest[0] == '<' ? inner_to_field(m_cursor.session, rest, object, BKOBJ_REST_AT)
                                       : from_book_text(m_cursor.session, rest, ansi) == 0;
        if (!ok)
            return BKRC_CONVERT;
        if (rest[0] != '<')
            object.set_text(BKOBJ_REST_AT, 256, ansi);
        append(object);
        return BKRC_OK;
    }

    ViewObject& m_view;
    LinkListObject& m_list;
    const BKCURSOR& m_cursor;
};

} // namespace

// With a bad view handle none of the outputs is written. Otherwise flag is 1 and list is a handle
// for the caller to free, or 0 when no object was found. A nonzero count can come with an error
// code.
BKRC BkGetObjectsAt(BKVIEW view, std::int32_t line, std::uint16_t column, std::uint32_t,
                    std::uint16_t* count, std::uint16_t* flag, BKLINK* list) {
    ViewObject* v = find_masked<ViewObject>(view);
    if (v == nullptr)
        return BKRC_BADHANDLE;
    auto owned = std::make_unique<LinkListObject>();
    owned->view = view;
    LinkListObject& made = *owned;
    *list = registry_add(std::move(owned));
    *flag = 1;

    // The document may stand where another view left it: put it back at
    // this view's place before that place is saved.
    BkActivateView(*v, true);
    BkSaveCursorPosition(*v->cursor, v->position.data());
    // A position outside the topic maps to 0, 0: no objects.
    BKBOOKPOSITION position;
    BkMapDisplayPosition(view, BKDISPLAYPOSITION { line, column }, &position);
    const std::uint16_t o = position.line;
    BKRC result = BKRC_OK;
    Collector collect(*v, made);
    if (o != 0) {
        if (is_contents_topic(*v) || is_index_topic(*v)) {
            // The contents and index lines carry their own links: the
            // entry's number (display columns from 0, the label's from 1)
            // or the reference word under the column.
            std::string label;
            const BKRC rc = is_contents_topic(*v)
                                ? BkGetContentsLabel(*v, line, static_cast<std::uint16_t>(column + 1), label)
                                : BkGetIndexReference(*v, BKDISPLAYPOSITION { line, column }, label);
            BookText id;
            if (rc == BKRC_OK && !label.empty() && to_book_text(v->cursor->session, label, id) == 0) {
                BKOBJECT object;
                object.set16(BKOBJ_TYPE_AT, is_contents_topic(*v) ? BKOBJ_CONTENTS : BKOBJ_INDEX);
                object.set_units(BKOBJ_ID_AT, 120, id.data());
                collect.append(object);
            }
        } else if (o > v->main_lines) {
            // A line number equal to main_lines matches neither this branch nor the next and gives
            // no objects.
            result = collect.menu_item(o);
        } else if (o < v->main_lines) {
            // Range columns count the record's three leading units.
            result = collect.text_line(o, static_cast<std::uint32_t>(position.column) + 3);
        }
    }
    *count = static_cast<std::uint16_t>(made.records.size());
    // Removal destroys the object behind made, so the count is taken before and made is not
    // touched afterwards.
    if (made.records.empty()) {
        registry_remove(made.id());
        *list = 0;
    }
    BkRestoreCursorPosition(*v->cursor, v->position.data());
    return result;
}

// Records count from 1; 0 asks for the primary one. The pointer still belongs to the list and dies
// with it; after a failure it is null.
BKRC BkGetLinkItem(BKLINK list, std::uint16_t n, const BKOBJECT** item) {
    *item = nullptr;
    const LinkListObject* l = find_plain<LinkListObject>(list);
    if (l == nullptr)
        return BKRC_BADHANDLE;
    if (n == 0) {
        *item = l->primary.get();
        return *item == nullptr ? BKRC_NOLINKITEM : BKRC_OK;
    }
    if (n > l->records.size())
        return BKRC_NOLINKITEM;
    *item = l->records[n - 1].get();
    return BKRC_OK;
}

BKRC BkFreeLinkList(BKLINK list) {
    if (find_plain<LinkListObject>(list) == nullptr)
        return BKRC_BADHANDLE;
    registry_remove(list);
    return BKRC_OK;
}
