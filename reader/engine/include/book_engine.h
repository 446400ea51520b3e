// The book engine: sessions, open books, topic cursors, searches, footnotes,
// objects and link lists over the book-access library. A plain function
// library: the object worked on comes first, out arguments follow the inputs,
// most functions answer a 16-bit BKRC_ code.
//
// Handles are engine ids, checked on every call: a null, stale, destroyed or
// wrongly kinded handle gives BKRC_BADHANDLE without touching any object.
// Session, book and view handles are masked (id XOR BK_HANDLE_MASK, so the
// mask itself is the null handle); footnote and link-list handles are plain
// ids (0 is null).
#pragma once

#include <librane.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

using BKRC = std::uint16_t;
using BKSESSION = std::uint32_t;
using BKBOOK = std::uint32_t;
using BKVIEW = std::uint32_t;
using BKFOOT = std::uint32_t;
using BKLINK = std::uint32_t;

constexpr std::uint32_t BK_HANDLE_MASK = 0x5A3C96E1u;
constexpr std::uint32_t BK_NULL_HANDLE = BK_HANDLE_MASK;

// ---- return codes -------------------------------------------------------
constexpr BKRC BKRC_OK = 0;
constexpr BKRC BKRC_BADHANDLE = 11001;
constexpr BKRC BKRC_NOMEMORY = 11002;
constexpr BKRC BKRC_NOTFOUND = 11003;
constexpr BKRC BKRC_ABSENT = 11005;
constexpr BKRC BKRC_END = 11006;
constexpr BKRC BKRC_NOHITS = 11007;
constexpr BKRC BKRC_BADVERSION = 11008;
constexpr BKRC BKRC_HITININDEX = 11010;
constexpr BKRC BKRC_CONVERT = 11021;
constexpr BKRC BKRC_FORMAT = 11022;
constexpr BKRC BKRC_TOOMANYBOOKS = 11023;
constexpr BKRC BKRC_LIBRARY = 11030;
constexpr BKRC BKRC_NOTINCHAIN = 11041;
constexpr BKRC BKRC_NOTLINKED = 11042;
constexpr BKRC BKRC_BREAK = 11076;
constexpr BKRC BKRC_NOLINKITEM = 11101;
constexpr BKRC BKRC_SEARCHDONE = 11801;
constexpr BKRC BKRC_SEARCHNOMEMORY = 11802;
constexpr BKRC BKRC_SEARCHQUERY = 11803;
constexpr BKRC BKRC_SEARCHFAILED = 11804;
constexpr BKRC BKRC_SEARCHBOOK = 11805;
constexpr BKRC BKRC_SEARCH07 = 11807;
constexpr BKRC BKRC_SEARCH08 = 11808;
constexpr BKRC BKRC_SEARCH09 = 11809;
constexpr BKRC BKRC_SEARCH10 = 11810;
constexpr BKRC BKRC_SEARCH11 = 11811;
constexpr BKRC BKRC_SEARCH12 = 11812;
constexpr BKRC BKRC_SEARCHHITINDEX = 11822;
constexpr BKRC BKRC_SEARCH24 = 11824;
constexpr BKRC BKRC_SEARCH27 = 11827;

// Library failure (general calls) to a BKRC_ code.
BKRC BkMapLibraryError(std::int16_t result);
// Library search result (nonzero) to a BKRC_ code; values outside the
// search classes come back unchanged.
BKRC BkMapSearchError(std::uint16_t result);

// ---- book system and sessions ------------------------------------------
BKRC BkInitBookSystem(std::uint16_t version, std::uint16_t codePage, const char* tablePath,
                      std::uint16_t zero1, std::uint16_t zero2, LBRSESSION* session);
BKRC BkTermBookSystem(LBRSESSION session);

// The operator texts: only and_text, or_text and not_text are handed on.
struct BKSEARCHCHARS {
    const char* unused[4] { nullptr, nullptr, nullptr, nullptr };
    const char* and_text { nullptr };
    const char* or_text { nullptr };
    const char* not_text { nullptr };
};
BKRC BkSetSearchCharacters(LBRSESSION session, const BKSEARCHCHARS& chars);

BKRC BkCreateSession(LBRSESSION librarySession, std::uint32_t codePage, const char* label,
                     BKSESSION* session);
BKRC BkDestroySession(BKSESSION session);
// The subtopics label of a session ("Subtopics" unless one was given), or
// null for a bad handle.
const char* BkGetSessionLabel(BKSESSION session);
// Number of open books of a session (0 for a bad handle).
std::size_t BkGetSessionBookCount(BKSESSION session);

// ---- books and their properties ------------------------------------------
struct BKSELECTION {
    std::uint16_t topic { 0 };
    std::int32_t start_line { 0 };
    std::uint16_t start_column { 0 };
    std::int32_t end_line { 0 };
    std::uint16_t end_column { 0 };
};

struct BKBOOKPARTS {
    std::uint16_t contents { 0 };
    std::uint16_t figures { 0 };
    std::uint16_t tables { 0 };
    std::uint16_t index { 0 };
    std::uint16_t revisions { 0 };
};

struct BKBOOKINFO {
    char language[256] {};
    char title[256] {};
    char docnum[256] {};
    char id[18] {};
    char restriction[256] {};
    char date[256] {};
    char version[256] {};
    char authors[256] {};
};

struct BKBOOKFILEINFO {
    std::uint16_t basenum_length { 0 };
    std::uint16_t level_length { 0 };
    char title[256] {};
    char docnum[256] {};
    std::int32_t date { 0 };   // yyyymmdd
    std::int32_t time { 0 };   // hhmmss, -1 when the identification has none
    char id[18] {};
};

BKRC BkOpenBook(BKSESSION session, const char* path, BKBOOK* book);
BKRC BkCloseBook(BKBOOK book);
BKRC BkGetLibraryDocument(BKBOOK book, LBRDOC* document);
// title in bytes 0-255, restriction text in bytes 256-511.
BKRC BkGetBookTitle(BKBOOK book, char (&title)[512]);
BKRC BkGetBookParts(BKBOOK book, BKBOOKPARTS* parts);
BKRC BkGetBookInfo(BKBOOK book, BKBOOKINFO* info);
BKRC BkGetTopicCount(BKBOOK book, std::uint32_t* count);
int BkIsReflowAllowed(BKBOOK book);
BKRC BkQueryBookFile(BKSESSION session, const char* path, BKBOOKFILEINFO* info);
// The book-text helpers take buffers of LBR_VALUE_UNITS units.
BKRC BkGetRestrictionText(LBRDOC document, std::uint16_t* text);
BKRC BkParseFormatVersion(const char* version, std::uint16_t* code);
BKRC BkGetTitleRecord(LBRDOC document, std::uint16_t* text);
BKRC BkGetDocnumRecord(LBRDOC document, std::uint16_t* text);

// ---- topic cursor ---------------------------------------------------------
struct BKCURSOR {
    std::uint16_t version { 0 };
    LBRDOC document { 0 };
    LBRSESSION session { 0 };
};

// The cursor is made in every case where the version record was found; its
// result is 0, or BKRC_FORMAT for a version text that is not recognised.
BKRC BkCreateCursor(LBRDOC document, LBRSESSION session, std::unique_ptr<BKCURSOR>& cursor);
// The cursor's calls go straight to the library: they are made for every
// record of every display line.
inline LBRRC BkCursorReadRecord(const BKCURSOR& cursor, std::uint32_t value, std::uint16_t* record,
                                std::uint16_t flag) {
    return LbrReadRecord(cursor.document, value, record, flag);
}
// The same record one byte a unit (the library's narrow read).
inline LBRRC BkCursorReadBytes(const BKCURSOR& cursor, std::uint32_t value, std::uint8_t* record) {
    return LbrReadRecordBytes(cursor.document, value, record);
}
inline LBRRC BkCursorSeekRecord(const BKCURSOR& cursor, std::uint16_t record) {
    return LbrSeekRecord(cursor.document, record);
}
inline LBRRC BkCursorGoToOrdinal(const BKCURSOR& cursor, std::uint16_t ordinal) {
    return LbrGoToOrdinal(cursor.document, ordinal);
}
inline LBRRC BkCursorGoToLabel(const BKCURSOR& cursor, const std::uint16_t* label) {
    return LbrGoToLabel(cursor.document, label);
}
inline LBRRC BkCursorGoToTopic(const BKCURSOR& cursor, std::uint16_t topic) {
    return LbrGoToTopic(cursor.document, topic);
}
inline LBRRC BkCursorGoToTopicEntry(const BKCURSOR& cursor, std::uint16_t topic) {
    return LbrGoToTopicEntry(cursor.document, topic);
}
inline LBRRC BkCursorGoToId(const BKCURSOR& cursor, const std::uint16_t* id) {
    return LbrGoToId(cursor.document, id);
}
inline LBRRC BkCursorGoToHit(const BKCURSOR& cursor, LBRRESULTS results, std::uint16_t first,
                             std::uint16_t value) {
    return LbrGoToHit(cursor.document, results, first, value);
}
inline LBRRC BkCursorFindTag(const BKCURSOR& cursor, std::uint32_t context, const char* tag,
                             std::uint16_t* value, std::uint16_t flag) {
    return LbrFindTag(cursor.document, context, tag, value, flag);
}
inline LBRRC BkCursorFindTagFrom(const BKCURSOR& cursor, std::uint32_t context, const char* tag,
                                 std::uint16_t* value) {
    return LbrFindTagFrom(cursor.document, context, tag, value);
}
inline std::int32_t BkCursorGetOrdinal(const BKCURSOR& cursor) { return LbrGetOrdinal(cursor.document); }
inline void BkCursorPreviousRecord(const BKCURSOR& cursor) { LbrPreviousRecord(cursor.document); }
inline LBRRC BkSaveCursorPosition(const BKCURSOR& cursor, std::uint8_t* position) {
    return LbrSavePosition(cursor.document, position);
}
inline LBRRC BkRestoreCursorPosition(const BKCURSOR& cursor, const std::uint8_t* position) {
    return LbrRestorePosition(cursor.document, position);
}
// True when the document already stands where the saved position says.
inline bool BkCursorIsAtPosition(const BKCURSOR& cursor, const std::uint8_t* position) {
    return LbrIsAtPosition(cursor.document, position) == 1;
}
// Puts the document where reading record R of the topic left it and saves
// that place into the position.
inline LBRRC BkCursorSetReadPosition(const BKCURSOR& cursor, std::uint16_t topic, std::uint32_t record,
                                     std::uint8_t* position) {
    return LbrSetReadPosition(cursor.document, topic, record, position);
}

// ---- search ---------------------------------------------------------------
struct BKSEARCHREQUEST {
    LBRSESSION session { 0 };
    char text[256] {};
    std::uint16_t match16 { 0 };
    char second[4] { 'S', 0, 0, 0 };
    std::uint16_t mode { 0 };
    std::uint16_t value16 { 0 };
    std::uint32_t value32 { 0 };
    std::uint8_t match { 0 };
    std::uint8_t scope { 0 };
    std::uint8_t library_word { 0 };
    std::uint8_t library_byte { 0 };
    std::uint16_t zero { 0 };
    std::uint16_t order { 0 };    // 0 by importance, 2 in sequence, 1 go to matches
    std::uint16_t zeros[3] { 0, 0, 0 };
};

struct BKSEARCH {
    std::uint16_t query[256] {};
    std::uint16_t second[256] {};   // stays empty: nothing sets it
    std::uint16_t zero_word { 0 };
    std::uint32_t zero_long { 0 };
    std::uint8_t fetch_flag { 0 };
    std::unique_ptr<std::uint16_t[]> results;   // LBR_FETCH_BYTES bytes
    std::uint16_t word_start { 0 };
    std::uint16_t word_end { 0 };
};

// One word of a fetched result buffer.
struct BKHIT {
    const std::uint16_t* record { nullptr };   // the {n, units, 0} record
    const std::uint16_t* text { nullptr };     // its units
};
struct BKHITTABLE {
    std::uint16_t head { 2 };
    std::uint16_t count { 0 };
    const std::uint16_t* buffer { nullptr };
    std::vector<BKHIT> hits;
};

BKRC BkCreateSearch(std::unique_ptr<BKSEARCH>& search);
BKRC BkDestroySearch(std::unique_ptr<BKSEARCH>& search);
BKRC BkRunSearch(BKBOOK book, BKSEARCH& search, const BKSEARCHREQUEST& request,
                 std::uint16_t* hitCount, LBRRESULTS* results, void* out1, void* out2);
// caret: position in the request text; word receives the looked-up word in
// ANSI (at most wordSize - 1 characters).
BKRC BkFetchSearchResults(BKSEARCH& search, LBRDOC document, LBRSESSION session,
                          const char* request, std::uint16_t caret,
                          std::unique_ptr<BKHITTABLE>& table, char* word, std::size_t wordSize);
BKRC BkGetSearchHitText(const BKSEARCH* search, LBRSESSION session, const BKHITTABLE& table,
                        std::uint16_t hit, char* text, std::size_t textSize);
// buffer holds bufferBytes bytes of {n, units, 0} records; a record that
// would run past them ends the table there.
BKRC BkBuildHitTable(const std::uint16_t* buffer, std::size_t bufferBytes, std::uint16_t count,
                     std::unique_ptr<BKHITTABLE>& table);
