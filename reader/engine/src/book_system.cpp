// Starting and ending the book-access library, and sessions with their
// chain of open books.
#include "engine_objects.h"

// Starts and ends the underlying library and keeps the session objects that books are opened
// under. The library session obtained at initialization is passed to BkCreateSession, which stores
// it without taking over its termination. Callers hold masked handles, while the registry owns the
// objects and each session lists its books by plain pointer. Destroying a session closes its books
// first, and each close comes back here to unlink the book.
BKRC BkInitBookSystem(std::uint16_t version, std::uint16_t codePage, const char* tablePath,
                      std::uint16_t zero1, std::uint16_t zero2, LBRSESSION* session) {
    const LBRRC rc = LbrInit(version, codePage, tablePath, zero1, zero2, session);
    return rc == 0 ? BKRC_OK : BkMapLibraryError(rc);
}

BKRC BkTermBookSystem(LBRSESSION session) {
    const LBRRC rc = LbrTerminate(session);
    return rc == 0 ? BKRC_OK : BkMapLibraryError(rc);
}

BKRC BkSetSearchCharacters(LBRSESSION session, const BKSEARCHCHARS& chars) {
    const LBRRC rc = LbrSetSearchChars(session, chars.and_text, chars.or_text, chars.not_text);
    return rc == 0 ? BKRC_OK : BkMapLibraryError(rc);
}

BKRC BkCreateSession(LBRSESSION librarySession, std::uint32_t codePage, const char* label,
                     BKSESSION* session) {
    auto object = std::make_unique<SessionObject>();
    object->library = librarySession;
    object->code_page = codePage;
    // A null or empty label falls back to the default, so the stored label is never empty.
    object->label = (label == nullptr || *label == '\0') ? "Subtopics" : label;
    // Built once here, so that text conversions in this session can use the table instead of
    // calling the library each time.
    object->ansi = std::make_unique<const AnsiTable>(librarySession);
    *session = mask_handle(registry_add(std::move(object)));
    return BKRC_OK;
}

BKRC BkDestroySession(BKSESSION session) {
    SessionObject* object = find_masked<SessionObject>(session);
    if (object == nullptr)
        return BKRC_BADHANDLE;
    // Each close unlinks its book from the chain, so walk a copy.
    const std::vector<BookObject*> books = object->books;
    for (BookObject* book : books)
        BkCloseBook(mask_handle(book->id()));
    // The session goes last because BkCloseBook still reaches it through each book's session
    // pointer.
    registry_remove(object->id());
    return BKRC_OK;
}

// The pointer refers to the session's own string, so it must not be used after the session is
// destroyed.
const char* BkGetSessionLabel(BKSESSION session) {
    const SessionObject* object = find_masked<SessionObject>(session);
    return object == nullptr ? nullptr : object->label.c_str();
}

std::size_t BkGetSessionBookCount(BKSESSION session) {
    const SessionObject* object = find_masked<SessionObject>(session);
    return object == nullptr ? 0 : object->books.size();
}

BKRC BkLinkBook(SessionObject& session, BookObject& book) {
    session.books.push_back(&book);
    return BKRC_OK;
}

BKRC BkUnlinkBook(SessionObject& session, BookObject& book) {
    return unlink_from_chain(session.books, book);
}
