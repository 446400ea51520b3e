// The two mappings from book-access library results to BKRC_ codes.
#include "book_engine.h"

// Expects a negative library result: -12003 becomes 12003. The single codes must be tested before
// the ranges, or 12003 would come out as BKRC_FORMAT. Zero also ends in BKRC_CONVERT, so callers
// test for success first.
BKRC BkMapLibraryError(std::int16_t result) {
    const auto v = static_cast<std::int16_t>(-result);
    if (v == 12003 || v == 12105 || v == 12301 || v == 12302)
        return BKRC_TOOMANYBOOKS;
    if (v == 12101 || v == 12102)
        return BKRC_NOMEMORY;
    if (v >= 12000 && v <= 12099)
        return BKRC_FORMAT;
    if (v >= 12200 && v <= 12299)
        return BKRC_LIBRARY;
    return BKRC_CONVERT;
}

// Takes the code as it is, without negating it. Here too 12101 and 12102 must come before the
// range that contains them.
BKRC BkMapSearchError(std::uint16_t result) {
    if (result == 12101 || result == 12102)
        return BKRC_SEARCHNOMEMORY;
    if (result == 1)
        return BKRC_SEARCHFAILED;
    if (result >= 12000 && result <= 12099)
        return BKRC_SEARCHBOOK;
    if (result >= 12100 && result <= 12199)
        return BKRC_SEARCHFAILED;
    if (result >= 12200 && result <= 12299) {
        switch (result) {
        case 12205: return BKRC_SEARCH08;
        case 12206: return BKRC_SEARCH09;
        case 12207: return BKRC_SEARCH10;
        case 12208: return BKRC_SEARCH11;
        case 12209: return BKRC_SEARCH24;
        case 12211: return BKRC_SEARCH12;
        case 12215: return BKRC_SEARCH07;
        case 12224: return BKRC_SEARCH27;
        default: return BKRC_SEARCHQUERY;
        }
    }
    // A value outside the cases above goes back unchanged, zero included.
    return result;
}
