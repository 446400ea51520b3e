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
