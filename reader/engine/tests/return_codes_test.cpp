/*
 * Checks, table by table, how two pure functions turn numeric library and search results into the
 * reader's own return codes, mostly at the edges of the ranges.
 */
#include "book_engine.h"

#include <gtest/gtest.h>

namespace {

// Single codes take precedence over the range around them: -12003 means too many books although
// -12000, -12004 and -12099 are format errors. The sign matters too, so 12004 gives BKRC_CONVERT
// where -12004 gives BKRC_FORMAT.
TEST(LibraryErrorMapping, ClassifiesNegatedResults) {
    const struct {
        std::int16_t result;
        BKRC code;
    } cases[] = {
        { -12003, BKRC_TOOMANYBOOKS }, { -12105, BKRC_TOOMANYBOOKS }, { -12301, BKRC_TOOMANYBOOKS },
        { -12302, BKRC_TOOMANYBOOKS }, { -12101, BKRC_NOMEMORY },     { -12102, BKRC_NOMEMORY },
        { -12000, BKRC_FORMAT },       { -12004, BKRC_FORMAT },       { -12099, BKRC_FORMAT },
        { -12100, BKRC_CONVERT },      { -12150, BKRC_CONVERT },      { -12199, BKRC_CONVERT },
        { -12200, BKRC_LIBRARY },      { -12250, BKRC_LIBRARY },      { -12299, BKRC_LIBRARY },
        { -12300, BKRC_CONVERT },      { 1, BKRC_CONVERT },           { 12004, BKRC_CONVERT },
        { 5, BKRC_CONVERT },
    };
    for (const auto& c : cases)
        EXPECT_EQ(BkMapLibraryError(c.result), c.code) << c.result;
}

// Search results come in positive. Within 12200 to 12299 some have a code of their own, such as
// 12205, and the others tested fall back to BKRC_SEARCHQUERY. The values tested outside 12000 to
// 12299 pass through unchanged, except 1, which is a failed search.
TEST(SearchErrorMapping, ClassifiesSearchResults) {
    const struct {
        std::uint16_t result;
        BKRC code;
    } cases[] = {
        { 12101, BKRC_SEARCHNOMEMORY }, { 12102, BKRC_SEARCHNOMEMORY }, { 1, BKRC_SEARCHFAILED },
        { 12000, BKRC_SEARCHBOOK },     { 12003, BKRC_SEARCHBOOK },     { 12099, BKRC_SEARCHBOOK },
        { 12100, BKRC_SEARCHFAILED },   { 12150, BKRC_SEARCHFAILED },   { 12205, BKRC_SEARCH08 },
        { 12206, BKRC_SEARCH09 },       { 12207, BKRC_SEARCH10 },       { 12208, BKRC_SEARCH11 },
        { 12209, BKRC_SEARCH24 },       { 12211, BKRC_SEARCH12 },       { 12215, BKRC_SEARCH07 },
        { 12224, BKRC_SEARCH27 },       { 12200, BKRC_SEARCHQUERY },    { 12210, BKRC_SEARCHQUERY },
        { 12299, BKRC_SEARCHQUERY },    { 5000, 5000 },                 { 12400, 12400 },
        { 11999, 11999 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(BkMapSearchError(c.result), c.code) << c.result;
}

} // namespace
