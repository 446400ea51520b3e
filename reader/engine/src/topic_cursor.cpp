// The topic cursor: a view's way into its book's library document, carrying
// the book's format version with the document and session.
#include "book_engine.h"
#include "book_records.h"
#include "book_text.h"

BKRC BkCreateCursor(LBRDOC document, LBRSESSION session, std::unique_ptr<BKCURSOR>& cursor) {
    std::uint8_t saved[LBR_POSITION_BYTES] {};
    LbrSavePosition(document, saved);
    BKRC result = BKRC_OK;
    std::uint16_t value[LBR_VALUE_UNITS] {};
    LBRRC rc = LbrGoToTopic(document, 0);
    if (rc == 0)
        rc = find_version_text(document, value);
    if (rc == 1) {
        result = BKRC_FORMAT;
    } else if (rc != 0) {
        result = BkMapLibraryError(rc);
    } else {
        cursor = std::make_unique<BKCURSOR>();
        cursor->document = document;
        cursor->session = session;
        std::string text;
        result = from_book_text(session, value, text) == 0
                     ? BkParseFormatVersion(text.c_str(), &cursor->version)
                     : BKRC_CONVERT;
    }
    LbrRestorePosition(document, saved);
    return result;
}

LBRRC BkCursorReadRecord(const BKCURSOR& cursor, std::uint32_t value, std::uint16_t* record,
                         std::uint16_t flag) {
    return LbrReadRecord(cursor.document, value, record, flag);
}

LBRRC BkCursorSeekRecord(const BKCURSOR& cursor, std::uint16_t record) {
    return LbrSeekRecord(cursor.document, record);
}

LBRRC BkCursorGoToOrdinal(const BKCURSOR& cursor, std::uint16_t ordinal) {
    return LbrGoToOrdinal(cursor.document, ordinal);
}

LBRRC BkCursorGoToLabel(const BKCURSOR& cursor, const std::uint16_t* label) {
    return LbrGoToLabel(cursor.document, label);
}

LBRRC BkCursorGoToTopic(const BKCURSOR& cursor, std::uint16_t topic) {
    return LbrGoToTopic(cursor.document, topic);
}

LBRRC BkCursorGoToTopicEntry(const BKCURSOR& cursor, std::uint16_t topic) {
    return LbrGoToTopicEntry(cursor.document, topic);
}

LBRRC BkCursorGoToId(const BKCURSOR& cursor, const std::uint16_t* id) {
    return LbrGoToId(cursor.document, id);
}

LBRRC BkCursorGoToHit(const BKCURSOR& cursor, LBRRESULTS results, std::uint16_t first,
                      std::uint16_t value) {
    return LbrGoToHit(cursor.document, results, first, value);
}

LBRRC BkCursorFindTag(const BKCURSOR& cursor, std::uint32_t context, const char* tag,
                      std::uint16_t* value, std::uint16_t flag) {
    return LbrFindTag(cursor.document, context, tag, value, flag);
}

LBRRC BkCursorFindTagFrom(const BKCURSOR& cursor, std::uint32_t context, const char* tag,
                          std::uint16_t* value) {
    return LbrFindTagFrom(cursor.document, context, tag, value);
}

std::int32_t BkCursorGetOrdinal(const BKCURSOR& cursor) {
    return LbrGetOrdinal(cursor.document);
}

void BkCursorPreviousRecord(const BKCURSOR& cursor) {
    LbrPreviousRecord(cursor.document);
}

LBRRC BkSaveCursorPosition(const BKCURSOR& cursor, std::uint8_t* position) {
    return LbrSavePosition(cursor.document, position);
}

LBRRC BkRestoreCursorPosition(const BKCURSOR& cursor, const std::uint8_t* position) {
    return LbrRestorePosition(cursor.document, position);
}
