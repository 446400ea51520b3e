// Readers of a book's front-matter records.
#include "book_records.h"

#include "book_engine.h"

// Wraps the library's forward tag search and start-of-book move for the other units, passing on
// result 1 as "not found", and turns digit text into a bounded number.
LBRRC find_tag(LBRDOC document, const char* tag, std::uint16_t* value) {
    return LbrFindTag(document, 0, tag, value, 0);
}

LBRRC find_version_text(LBRDOC document, std::uint16_t* value) {
    const LBRRC rc = find_tag(document, "CBLDVERS=", value);
    if (rc != 1)
        return rc;
    return find_tag(document, "CVERSION=", value);
}

std::uint16_t go_to_book_start(LBRDOC document) {
    const LBRRC rc = LbrGoToTopic(document, 0);
    if (rc == 0)
        return BKRC_OK;
    return rc == 1 ? BKRC_FORMAT : BkMapLibraryError(rc);
}

std::uint32_t read_decimal(const std::uint16_t* value) {
    std::uint32_t n = 0;
    for (; *value >= '0' && *value <= '9'; ++value) {
        n = n * 10 + (*value - '0');
        // Checking after every digit keeps the sum far from 32-bit overflow: "70000" reaches 70000
        // and returns 65535. A text without a leading digit gives 0.
        if (n > 65535)
            return 65535;
    }
    return n;
}
