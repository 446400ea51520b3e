// A book's properties, read afresh from its front-matter control records
// on every call.
#include "book_records.h"
#include "book_text.h"
#include "engine_objects.h"

namespace {

// Saves the document position on construction and puts it back on leaving.
class SavedPosition {
public:
    // The block is zeroed by its member initializer before the constructor body runs, so the saved
    // position is not overwritten.
    explicit SavedPosition(LBRDOC document) : m_document(document) { LbrSavePosition(document, m_block); }
    ~SavedPosition() { restore(); }
    // A copy would restore the same position a second time when it went out of scope, possibly
    // after the document had moved on.
    SavedPosition(const SavedPosition&) = delete;
    SavedPosition& operator=(const SavedPosition&) = delete;
    // May be called repeatedly: the saved block is not used up, so one object can rewind the
    // document before each of several searches.
    void restore() const { LbrRestorePosition(m_document, m_block); }

private:
    LBRDOC m_document;
    std::uint8_t m_block[LBR_POSITION_BYTES] {};
};

// A property into a fixed field: 0, absent (empty field) or the mapped
// failure; a failed conversion gives BKRC_CONVERT.
BKRC read_property(LBRDOC document, LBRSESSION session, const char* tag, char* field, std::size_t size) {
    std::uint16_t value[LBR_VALUE_UNITS] {};
    const LBRRC rc = find_tag(document, tag, value);
    // Cleared before the result is examined, so an absent tag or a library failure leaves an empty
    // string rather than old contents.
    field[0] = '\0';
    if (rc == 1)
        return BKRC_OK;
    if (rc != 0)
        return BkMapLibraryError(rc);
    return book_to_field(session, value, field, size) ? BKRC_OK : BKRC_CONVERT;
}

// The "CAUTHOR=" values from the current position joined by blanks within
// 255 characters.
BKRC read_authors(LBRDOC document, LBRSESSION session, char* field, std::size_t size) {
    BookText joined;
    std::uint16_t value[LBR_VALUE_UNITS] {};
    for (;;) {
        const LBRRC rc = find_tag(document, "CAUTHOR=", value);
        if (rc == 1)
            break;
        if (rc != 0)
            return BkMapLibraryError(rc);
        const std::size_t n = book_length(value);
        // The extra 1 is the blank added after each author. With 201 units joined, a value of 53
        // makes 255 and fits, while 54 makes 256 and ends the list. An author that does not fit is
        // not cut, and later ones are not tried. An empty value ends the list too.
        if (n == 0 || joined.size() + n + 1 > 255)
            break;
        joined.insert(joined.end(), value, value + n);
        joined.push_back(' ');
    }
    field[0] = '\0';
    if (joined.empty())
        return BKRC_OK;
    // book_to_field needs a terminated text. The blank after the last author is still in front of
    // this terminator and goes into the field.
    joined.push_back(0);
    return book_to_field(session, joined.data(), field, size) ? BKRC_OK : BKRC_CONVERT;
}

// Expects info to be cleared already, since an absent id or version leaves its field untouched.
// The first failure ends the reading, with earlier fields kept.
BKRC read_book_info(const BookObject& book, BKBOOKINFO& info) {
    const LBRDOC document = book.document;
    const LBRSESSION session = book.session->library;
    BKRC result = go_to_book_start(document);
    if (result != BKRC_OK)
        return result;
    // Saved after the move to the book start, so each restore below rewinds there. A tag search
    // continues from the current place, and without the rewind a record lying before the previous
    // hit would be missed.
    const SavedPosition start(document);
    if ((result = read_property(document, session, "CTITLE=", info.title, sizeof info.title)) != BKRC_OK)
        return result;
    start.restore();
    if ((result = read_property(document, session, "L", info.language, sizeof info.language)) != BKRC_OK)
        return result;
    start.restore();
    if ((result = read_property(document, session, "CDOCNUM=", info.docnum, sizeof info.docnum)) != BKRC_OK)
        return result;
    std::uint16_t value[LBR_VALUE_UNITS] {};
    LBRRC rc = LbrGetBookId(document, value);
    // Result 1 is tolerated and leaves the id empty, while other failures end the call.
    if (rc != 0 && rc != 1)
        return BkMapLibraryError(rc);
    if (rc == 0 && !book_to_field(session, value, info.id, sizeof info.id))
        return BKRC_CONVERT;
    start.restore();
    if ((result = BkGetRestrictionText(document, value)) != BKRC_OK)
        return result;
    if (!book_to_field(session, value, info.restriction, sizeof info.restriction))
        return BKRC_CONVERT;
    start.restore();
    if ((result = read_property(document, session, "CDATE=", info.date, sizeof info.date)) != BKRC_OK)
        return result;
    start.restore();
    // Repeated author records are gathered by searching onwards from each hit, which can leave the
    // document far into the front matter; hence the restore after it.
    if ((result = read_authors(document, session, info.authors, sizeof info.authors)) != BKRC_OK)
        return result;
    start.restore();
    rc = find_version_text(document, value);
    if (rc != 0 && rc != 1)
        return BkMapLibraryError(rc);
    if (rc == 0 && !book_to_field(session, value, info.version, sizeof info.version))
        return BKRC_CONVERT;
    return BKRC_OK;
}

} // namespace

// Returns the first non-empty value among three tags, or an empty text if there is none. The
// search begins at the caller's current position, so callers go to the book start first, and that
// position is put back on every return. text must have room for LBR_VALUE_UNITS units and is
// written only on success.
BKRC BkGetRestrictionText(LBRDOC document, std::uint16_t* text) {
    const SavedPosition start(document);
    std::uint16_t value[LBR_VALUE_UNITS] {};
    for (const char* tag : { "CRESMAT1=", "CSECURITY=", "CCOPYRIGHT=" }) {
        start.restore();
        const LBRRC rc = find_tag(document, tag, value);
        if (rc != 0 && rc != 1)
            return BkMapLibraryError(rc);
        if (rc == 0 && value[0] != 0)
            break;
        // Clears whatever the failed search left, so that running out of tags yields an empty
        // text.
        value[0] = 0;
    }
    copy_book_text(text, LBR_VALUE_UNITS, value);
    return BKRC_OK;
}

// The array holds two strings of 256 bytes each: the title in the first half and the restriction
// text in the second.
BKRC BkGetBookTitle(BKBOOK book, char (&title)[512]) {
    const BookObject* object = find_masked<BookObject>(book);
    if (object == nullptr)
        return BKRC_BADHANDLE;
    const LBRDOC document = object->document;
    const LBRSESSION session = object->session->library;
    BKRC result = go_to_book_start(document);
    if (result != BKRC_OK)
        return result;
    std::uint8_t start[LBR_POSITION_BYTES] {};
    LbrSavePosition(document, start);

    // A book without a short title reports BKRC_ABSENT even when its full
    // title fills in; the document decides what that means.
    std::uint16_t value[LBR_VALUE_UNITS] {};
    LBRRC rc = find_tag(document, "CSTITLE=", value);
    if (rc != 0 && rc != 1)
        return BkMapLibraryError(rc);
    // Absent and empty differ here. A missing short title sets BKRC_ABSENT, while a present but
    // empty one keeps BKRC_OK; both go on to the full title.
    if (rc == 1) {
        result = BKRC_ABSENT;
        value[0] = 0;
    }
    if (value[0] == 0) {
        LbrRestorePosition(document, start);
        rc = find_tag(document, "CTITLE=", value);
        if (rc != 0 && rc != 1)
            return BkMapLibraryError(rc);
        if (rc == 1) {
            result = BKRC_ABSENT;
            value[0] = 0;
        }
    }
    if (!book_to_field(session, value, title, 256))
        return BKRC_CONVERT;
    // BkGetRestrictionText searches forward from where the document stands, so it has to be
    // rewound from the title record first.
    LbrRestorePosition(document, start);
    const BKRC restriction = BkGetRestrictionText(document, value);
    if (restriction != BKRC_OK)
        return restriction;
    if (!book_to_field(session, value, title + 256, 256))
        return BKRC_CONVERT;
    // May be BKRC_ABSENT with both halves filled in, so callers should not take that code to mean
    // that title is unusable.
    return result;
}

// Each part's record holds a label. Going to that label and asking for the topic number turns it
// into the number stored in parts. A missing record gives BKRC_ABSENT at the end, but the other
// parts are still looked up.
BKRC BkGetBookParts(BKBOOK book, BKBOOKPARTS* parts) {
    BookObject* object = find_masked<BookObject>(book);
    if (object == nullptr)
        return BKRC_BADHANDLE;
    const LBRDOC document = object->document;
    BKRC result = go_to_book_start(document);
    if (result != BKRC_OK)
        return result;
    std::uint8_t start[LBR_POSITION_BYTES] {};
    LbrSavePosition(document, start);

    static constexpr struct {
        const char* tag;
        std::uint16_t BKBOOKPARTS::*field;
        bool skip_first_unit;
    } part_tags[] = {
        { "CCONTENTS=", &BKBOOKPARTS::contents, false },
        { "CFIGURES=", &BKBOOKPARTS::figures, false },
        { "CTABLES=", &BKBOOKPARTS::tables, false },
        { "CINDEX", &BKBOOKPARTS::index, true },
    };
    *parts = BKBOOKPARTS {};
    std::uint16_t value[LBR_VALUE_UNITS] {};
    bool first = true;
    for (const auto& part : part_tags) {
        // Going to a label moves the document away from the front matter, so every search after
        // the first has to return to the start.
        if (!first)
            LbrRestorePosition(document, start);
        first = false;
        LBRRC rc = find_tag(document, part.tag, value);
        if (rc == 1) {
            result = BKRC_ABSENT;
            continue;
        }
        if (rc != 0)
            return BkMapLibraryError(rc);
        const std::uint16_t* label = value;
        // The "CINDEX" tag is searched without an equals sign, and one leading unit of its value
        // is not part of the label. The test for 0 keeps an empty value from being stepped past
        // its terminator.
        if (part.skip_first_unit && *label != 0)
            ++label;
        rc = LbrGoToLabel(document, label);
        // A label that leads nowhere, result 1, leaves the part at 0 without changing the returned
        // code.
        if (rc == 0) {
            parts->*part.field = static_cast<std::uint16_t>(LbrGetTopicNumber(document));
        } else if (rc != 1) {
            return BkMapLibraryError(rc);
        }
    }
    // Kept on the book as well as returned; a part that was not found is stored as 0. A library
    // failure above returns before these are updated.
    object->contents_topic = parts->contents;
    object->index_topic = parts->index;
    LbrRestorePosition(document, start);
    const LBRRC rc = find_tag(document, "CREVISIONS", value);
    if (rc != 0 && rc != 1)
        return BkMapLibraryError(rc);
    parts->revisions = rc == 0 ? 1 : 0;
    return result;
}

BKRC BkGetBookInfo(BKBOOK book, BKBOOKINFO* info) {
    const BookObject* object = find_masked<BookObject>(book);
    if (object == nullptr)
        return BKRC_BADHANDLE;
    *info = BKBOOKINFO {};
    // Holds the caller's position, taken before read_book_info moves to the book start. That
    // function's own saved position is restored first on leaving, so this one has the last word.
    const SavedPosition entry(object->document);
    return read_book_info(*object, *info);
}

BKRC BkGetTopicCount(BKBOOK book, std::uint32_t* count) {
    const BookObject* object = find_masked<BookObject>(book);
    if (object == nullptr)
        return BKRC_BADHANDLE;
    const SavedPosition entry(object->document);
    const BKRC result = go_to_book_start(object->document);
    if (result != BKRC_OK)
        return result;
    std::uint16_t value[LBR_VALUE_UNITS] {};
    const LBRRC rc = find_tag(object->document, "CTOPICS=", value);
    // A missing count is treated as a malformed book, unlike the optional properties, whose
    // absence gives an empty field.
    if (rc == 1)
        return BKRC_FORMAT;
    if (rc != 0)
        return BkMapLibraryError(rc);
    *count = read_decimal(value);
    return BKRC_OK;
}

// Answers 0 for a bad handle, a missing or empty record and any library failure, so callers cannot
// tell these from a plain refusal.
int BkIsReflowAllowed(BKBOOK book) {
    const BookObject* object = find_masked<BookObject>(book);
    if (object == nullptr)
        return 0;
    const SavedPosition entry(object->document);
    if (LbrGoToTopic(object->document, 0) != 0)
        return 0;
    std::uint16_t value[LBR_VALUE_UNITS] {};
    // Testing the first unit for 0 ensures that the second unit, read below, is not beyond the
    // terminator.
    if (find_tag(object->document, "CREFLOW=", value) != 0 || value[0] == 0)
        return 0;
    const LBRSESSION session = object->session->library;
    BookText n;
    // The letter is converted to book text so that both sides of the comparison are book-text
    // units.
    if (to_book_text(session, "N", n) != 0)
        return 0;
    return LbrMapChar(session, value[1]) == n[0] ? 1 : 0;
}
