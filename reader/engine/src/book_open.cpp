// Opening, identifying and closing books.
#include "book_records.h"
#include "book_text.h"
#include "engine_objects.h"

#include <cstring>

namespace {

// The version code of a library document's version record.
BKRC read_version_code(LBRDOC document, LBRSESSION session, bool* found, std::uint16_t* code) {
    std::uint16_t value[LBR_VALUE_UNITS] {};
    const LBRRC rc = find_version_text(document, value);
    *found = rc == 0;
    *code = 0;
    // A return of 1 means neither version tag exists. That counts as success with found false, so
    // the caller decides: BkOpenBook refuses such a book, while read_book_file_info goes on to
    // describe it.
    if (rc == 1)
        return BKRC_OK;
    if (rc != 0)
        return BkMapLibraryError(rc);
    std::string text;
    if (from_book_text(session, value, text) != 0)
        return BKRC_CONVERT;
    // The parser's own result is dropped. A version text it does not know leaves code 0 with found
    // still true, which both callers let through.
    BkParseFormatVersion(text.c_str(), code);
    return BKRC_OK;
}

// Searches from the book start wherever the document stood, then puts the caller's position back
// on success and failure alike. Library result 1 becomes BKRC_ABSENT.
BKRC read_tagged_record(LBRDOC document, const char* tag, std::uint16_t* text) {
    std::uint8_t saved[LBR_POSITION_BYTES] {};
    LbrSavePosition(document, saved);
    BKRC result = go_to_book_start(document);
    if (result == BKRC_OK) {
        const LBRRC rc = find_tag(document, tag, text);
        result = rc == 0 ? BKRC_OK : rc == 1 ? BKRC_ABSENT : BkMapLibraryError(rc);
    }
    LbrRestorePosition(document, saved);
    return result;
}

// Takes the low byte of two neighbouring units as decimal digits without checking them, so the
// caller must know that digits are there. Units '0' and '7' give 7.
int two_digits(const std::uint16_t* id, std::size_t at) {
    const auto digit = [](std::uint16_t unit) { return (unit & 0xFF) - '0'; };
    return digit(id[at]) * 10 + digit(id[at + 1]);
}

// Stops at the first failure, leaving the fields read up to then filled in. The tag searches made
// directly here run forward from the current place, so each is preceded by a return to start.
BKRC read_book_file_info(LBRDOC document, LBRSESSION session, BKBOOKFILEINFO& info) {
    BKRC result = go_to_book_start(document);
    if (result != BKRC_OK)
        return result;
    std::uint8_t start[LBR_POSITION_BYTES] {};
    LbrSavePosition(document, start);

    bool found = false;
    std::uint16_t code = 0;
    result = read_version_code(document, session, &found, &code);
    if (result != BKRC_OK)
        return result;
    if (found && code == 1)
        return BKRC_BADVERSION;

    std::uint16_t value[LBR_VALUE_UNITS] {};
    if ((result = BkGetTitleRecord(document, value)) != BKRC_OK)
        return result;
    if (!book_to_field(session, value, info.title, sizeof info.title))
        return BKRC_CONVERT;
    LbrRestorePosition(document, start);
    if ((result = BkGetDocnumRecord(document, value)) != BKRC_OK)
        return result;
    if (!book_to_field(session, value, info.docnum, sizeof info.docnum))
        return BKRC_CONVERT;
    const auto docnum_length = static_cast<std::uint16_t>(book_length(value));

    LbrRestorePosition(document, start);
    LBRRC rc = find_tag(document, "CBASENUM=", value);
    if (rc != 0 && rc != 1)
        return BkMapLibraryError(rc);
    // Without a "CBASENUM=" record the whole document number counts as the base. Lengths are in
    // book-text units, not in bytes of the converted field.
    info.basenum_length = rc == 0 ? static_cast<std::uint16_t>(book_length(value)) : docnum_length;
    LbrRestorePosition(document, start);
    rc = find_tag(document, "CDOCLEVEL=", value);
    if (rc != 0 && rc != 1)
        return BkMapLibraryError(rc);
    info.level_length = rc == 0 ? static_cast<std::uint16_t>(book_length(value)) : 0;

    std::uint16_t id[LBR_BOOKID_UNITS + 2] {};
    rc = LbrGetBookId(document, id);
    if (rc != 0)
        return BkMapLibraryError(rc);
    // Two-digit years below 70 belong to this century.
    const int yy = two_digits(id, 6);
    const int year = (yy < 70 ? 2000 : 1900) + yy;
    // The id holds month, day and year at units 0, 3 and 6. Digits 03, 15 and 98 give 1998 * 10000
    // + 3 * 100 + 15 = 19980315.
    info.date = year * 10000 + two_digits(id, 0) * 100 + two_digits(id, 3);
    // A blank at unit 9 means there is no time, and -1 keeps that apart from midnight, which is 0.
    // Digits 14, 05 and 30 at units 9, 12 and 15 give 140530.
    info.time = id[9] == ' ' ? -1 : two_digits(id, 9) * 10000 + two_digits(id, 12) * 100 + two_digits(id, 15);
    // An id that cannot be converted only empties the field; the date and time are already taken
    // from the raw units.
    if (!book_to_field(session, id, info.id, sizeof info.id))
        info.id[0] = '\0';
    return BKRC_OK;
}

} // namespace

BKRC BkParseFormatVersion(const char* version, std::uint16_t* code) {
    static constexpr struct {
        const char* text;
        std::uint16_t code;
    } versions[] = { { "2.1", 4 }, { "1.3", 3 }, { "1.2", 2 }, { "1.0", 1 } };
    for (const auto& v : versions) {
        // Only the first three characters count, so "1.3.2" gives code 3 just as "1.3" does.
        if (std::strncmp(version, v.text, 3) == 0) {
            *code = v.code;
            return BKRC_OK;
        }
    }
    *code = 0;
    return BKRC_FORMAT;
}

BKRC BkGetTitleRecord(LBRDOC document, std::uint16_t* text) {
    return read_tagged_record(document, "CTITLE=", text);
}

BKRC BkGetDocnumRecord(LBRDOC document, std::uint16_t* text) {
    return read_tagged_record(document, "CDOCNUM=", text);
}

BKRC BkOpenBook(BKSESSION session, const char* path, BKBOOK* book) {
    SessionObject* owner = find_masked<SessionObject>(session);
    if (owner == nullptr)
        return BKRC_BADHANDLE;
    LBRDOC document = 0;
    const LBRRC rc = LbrOpenBook(owner->library, path, &document);
    if (rc != 0)
        return BkMapLibraryError(rc);

    LbrGoToTopic(document, 0);
    bool found = false;
    std::uint16_t code = 0;
    BKRC result = read_version_code(document, owner->library, &found, &code);
    // Opening is stricter than BkQueryBookFile: a document without a version record is not
    // accepted as a book.
    if (result == BKRC_OK && !found)
        result = BKRC_FORMAT;
    if (result == BKRC_OK && code == 1)
        result = BKRC_BADVERSION;
    if (result != BKRC_OK) {
        // No BookObject owns the document yet, so it has to be closed here or it would stay open.
        LbrCloseBook(document);
        return result;
    }

    auto object = std::make_unique<BookObject>();
    object->document = document;
    object->session = owner;
    // The reference stays good after the move below, because moving the unique_ptr hands over
    // ownership without relocating the object.
    BookObject& opened = *object;
    *book = mask_handle(registry_add(std::move(object)));
    // This must follow registration, since BkIsReflowAllowed finds the book through its handle.
    opened.reflow_allowed = static_cast<std::uint16_t>(BkIsReflowAllowed(*book));
    BkLinkBook(*owner, opened);
    return BKRC_OK;
}

BKRC BkCloseBook(BKBOOK book) {
    BookObject* object = find_masked<BookObject>(book);
    if (object == nullptr)
        return BKRC_BADHANDLE;
    // The loop walks a copy so that destroying views cannot upset the iteration if the book's own
    // list changes.
    const std::vector<ViewObject*> views = object->views;
    for (ViewObject* view : views)
        BkDestroyView(mask_handle(view->id()));
    BkUnlinkBook(*object->session, *object);
    // The document handle is taken out first because the object must not be touched once the
    // registry has dropped it. The views go before the document they read from is closed.
    const LBRDOC document = object->document;
    registry_remove(object->id());
    LbrCloseBook(document);
    return BKRC_OK;
}

BKRC BkGetLibraryDocument(BKBOOK book, LBRDOC* document) {
    const BookObject* object = find_masked<BookObject>(book);
    if (object == nullptr)
        return BKRC_BADHANDLE;
    *document = object->document;
    return BKRC_OK;
}

BKRC BkQueryBookFile(BKSESSION session, const char* path, BKBOOKFILEINFO* info) {
    const SessionObject* owner = find_masked<SessionObject>(session);
    if (owner == nullptr)
        return BKRC_BADHANDLE;
    LBRDOC document = 0;
    const LBRRC rc = LbrOpenBook(owner->library, path, &document);
    if (rc == LBR_NOTFOUND)
        return BKRC_NOTFOUND;
    if (rc != 0)
        return BkMapLibraryError(rc);
    // The document is opened for this query alone and never registered or linked to the session,
    // so it is closed whatever the reading returned.
    const BKRC result = read_book_file_info(document, owner->library, *info);
    LbrCloseBook(document);
    return result;
}
