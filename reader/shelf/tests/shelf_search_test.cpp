// The multiple-book search over the sample bookshelf: its results against
// each book searched on its own, and the books it cannot search.
#include "shelf_fixture.h"

#include "shelf/shelf_file.h"
#include "shelf/shelf_search.h"

#include <gtest/gtest.h>

#include <map>

using namespace shelf_test;

namespace {

// Runs SearchShelfBooks over sample bookshelves and compares its hits per book with a direct
// search of each book file. Both sides use the session opened in SetUp and the same match and
// scope values, without which the counts could not be compared. ReadShelfFile fills a list,
// request() prepares the search, and the search leaves its hits in that list, where shelf_hits
// reads them by book name. Further tests cover chosen books, records without paths, vanished files
// and requests without a word.
constexpr std::uint8_t MATCH = LBR_MATCH_FUZZY;
constexpr std::uint8_t SCOPE = LBR_SCOPE_TEXT | LBR_SCOPE_TITLES | LBR_SCOPE_INDEXED;

class ShelfSearchTest : public ShelfTest {
protected:
    void SetUp() override
    {
        ShelfTest::SetUp();
        copy_samples();
        ASSERT_EQ(LbrInit(200, 437, "C:\\VQXW*.TAB", 0, 0, &m_session), LBR_OK);
        // The requests below use these characters, as in "shelf | figure". They belong to the
        // session, so book_hits searches under the same setting.
        ASSERT_EQ(LbrSetSearchChars(m_session, "&", "|", "!"), LBR_OK);
    }
    // googletest calls this even when an ASSERT in SetUp has failed, and m_session may then still
    // be 0. The session ends before the base class tears down, the reverse of SetUp.
    void TearDown() override
    {
        LbrTerminate(m_session);
        ShelfTest::TearDown();
    }

    SHELFSEARCHREQ request(const std::string& text) const
    {
        SHELFSEARCHREQ req;
        req.session = m_session;
        req.request = text;
        // Options 0 and 1 must stay equal to query.match and query.scope in book_hits.
        req.options[0] = MATCH;
        req.options[1] = SCOPE;
        req.options[3] = 1;
        return req;
    }

    // The hits of one book searched by itself: each matching topic's hits.
    std::uint32_t book_hits(const char* path, const std::string& text) const
    {
        LBRDOC doc = 0;
        // ASSERT macros need a void function, so a failed open is recorded here and the function
        // carries on.
        EXPECT_EQ(LbrOpenBook(m_session, path, &doc), LBR_OK) << path;
        // The query takes 16-bit units ended by a zero. Widening char by char is enough for the
        // ASCII texts used here, and the vector must outlive the search because query.text points
        // into it.
        std::vector<uint16_t> units(text.begin(), text.end());
        units.push_back(0);
        LBRQUERY query {};
        query.text = units.data();
        query.match = MATCH;
        query.scope = SCOPE;
        LBROPTIONS options {};
        uint16_t topics = 0;
        LBRRESULTS results = 0;
        std::uint32_t hits = 0;
        // Any other result counts as no hits, and there are then no results to free.
        if (LbrRunSearch(doc, &query, &options, 0, &topics, &results, 0, 0, 0, 0, nullptr, nullptr) == LBR_OK) {
            // The flag is 1 for the first call and 0 for the following ones, which step on from
            // topic to topic until a call no longer returns LBR_OK.
            for (uint16_t first = 1; LbrGoToHit(doc, results, first, 1) == LBR_OK; first = 0) {
                uint16_t location = 0, topic_hits = 0;
                LbrGetHitLocation(doc, results, 0, &location, &topic_hits);
                // A topic that matches but reports no hits counts as one: topics with 3, 0 and 2
                // hits add up to 6.
                hits += std::max<uint16_t>(topic_hits, 1);
            }
            LbrFreeSearchResults(doc, results);
        }
        LbrCloseBook(doc);
        return hits;
    }

    // Book name to hits, from the list's last search.
    static std::map<std::string, std::uint32_t> shelf_hits(SHELFLIST& list)
    {
        std::map<std::string, std::uint32_t> hits;
        // hit_counts is indexed by position in the hits order, not by the entry's place in the
        // list, so both lookups must use the same i.
        for (std::uint16_t i = 0; i < list.hit_count; ++i)
            hits[GetSortedEntry(SHELFKEY_HITS, i, false, list)->name] = list.hit_counts[i];
        return hits;
    }

    LBRSESSION m_session { 0 };
};

TEST_F(ShelfSearchTest, SampleShelfFindsWhatEachBookFindsOnItsOwn)
{
    SHELFLIST list;
    ASSERT_EQ(ReadShelfFile("C:\\SAMPLES\\SAMPLES.BKS", "", list), SHELFRC_OK);
    ASSERT_EQ(list.inside_index, 2);
    for (const char* text : { "search", "bookshelf", "picture", "index", "search index", "shelf | figure",
                              "nothingatall" }) {
        SCOPED_TRACE(text);
        SHELFSEARCHREQ req = request(text);
        // Starts at 9 so that the 0 expected below proves the search wrote it.
        std::uint16_t not_searched = 9;
        // With no chosen positions, the whole list is searched.
        ASSERT_EQ(SearchShelfBooks("", req, &not_searched, nullptr, 0, SHELFKEY_NAME, false, list), SHELFRC_OK);
        EXPECT_EQ(not_searched, 0);
        // Books with no hits are left out, as the search's own list holds only books with hits.
        std::map<std::string, std::uint32_t> expected;
        for (const char* name : { "GUIDE", "TOUR" })
            if (std::uint32_t hits = book_hits((std::string("C:\\SAMPLES\\") + name + ".BOO").c_str(), text))
                expected[name] = hits;
        EXPECT_EQ(shelf_hits(list), expected);
        // Keeps the comparison from passing on two empty maps: each text but the last must be
        // found in at least one book.
        EXPECT_EQ(expected.empty(), std::string(text) == "nothingatall");
        for (std::uint16_t i = 1; i < list.hit_count; ++i)
            EXPECT_GE(list.hit_counts[i - 1], list.hit_counts[i]) << "most hits first";
    }
}

TEST_F(ShelfSearchTest, ChosenBooksOnlyAreSearchedAndLeftUnmarked)
{
    SHELFLIST list;
    ASSERT_EQ(ReadShelfFile("C:\\SAMPLES\\SAMPLES.BKS", "", list), SHELFRC_OK);
    // GUIDE is at 0 and TOUR at 1.
    const std::uint16_t tour = 1;  // by name
    SHELFSEARCHREQ req = request("search");
    ASSERT_EQ(SearchShelfBooks("", req, nullptr, &tour, 1, SHELFKEY_NAME, false, list), SHELFRC_OK);
    std::map<std::string, std::uint32_t> expected;
    if (std::uint32_t hits = book_hits("C:\\SAMPLES\\TOUR.BOO", "search"))
        expected["TOUR"] = hits;
    EXPECT_EQ(shelf_hits(list), expected);
    // The search may mark its chosen books while it runs, but no entry, TOUR included, may keep
    // the mark afterwards.
    for (const SHELFBOOK& entry : list.entries)
        EXPECT_EQ(entry.flags & SHELFBOOK_CHOSEN, 0) << entry.name;
}

TEST_F(ShelfSearchTest, OnlyRequestsOfSeveralWordsLocateIndexBookFiles)
{
    // Records without paths, and an index stamp that the index matches.
    write_file("SAMPLES/NOPATH.BKS",
               dos_lines({ "", "BKSHELF=S", "BKSINDEX=SAMPLES", "BKIDATETIME=12/03/93 08:00:00", "BKIBOOKS=2",
                           "SHVQXL2M00", "BKNAME=GUIDE", "BKDATETIME=12/01/93 09:30:00", "BKFLAG=I", "SHVQXL2M01",
                           "BKNAME=TOUR", "BKDATETIME=12/02/93 10:00:00", "BKFLAG=I" }));
    SHELFLIST list;
    ASSERT_EQ(ReadShelfFile("C:\\SAMPLES\\NOPATH.BKS", "", list), SHELFRC_OK);
    // The one-word search must come first, because the search for two words fills in the paths of
    // this same list.
    SHELFSEARCHREQ one = request("search");
    ASSERT_EQ(SearchShelfBooks("", one, nullptr, nullptr, 0, SHELFKEY_NAME, false, list), SHELFRC_OK);
    for (const SHELFBOOK& entry : list.entries)
        EXPECT_EQ(entry.path, nullptr) << entry.name;
    SHELFSEARCHREQ two = request("search index");
    ASSERT_EQ(SearchShelfBooks("", two, nullptr, nullptr, 0, SHELFKEY_NAME, false, list), SHELFRC_OK);
    // The records give no path, so the files are found in the bookshelf's own folder.
    EXPECT_STREQ(list.entries[0].path, "C:\\SAMPLES\\GUIDE.BOO");
    EXPECT_STREQ(list.entries[1].path, "C:\\SAMPLES\\TOUR.BOO");
}

TEST_F(ShelfSearchTest, BooksThatCannotBeSearchedAreCounted)
{
    struct MissingCase {
        const char* what;
        std::vector<std::string> records;
        SHELFRC rc;
        std::uint16_t not_searched;
    };
    const std::vector<std::string> guide = { "SHVQXL2M00", "BKNAME=GUIDE", "DOSNAME=C:\\SAMPLES\\GUIDE.BOO",
                                             "BKDATETIME=12/01/93 09:30:00", "BKFLAG=I" };
    // This record names a folder where the test puts no book.
    const std::vector<std::string> gone = { "SHGONE", "BKNAME=GONE", "DOSNAME=C:\\ELSEWHERE\\GONE.BOO",
                                            "BKDATETIME=12/01/93 09:30:00", "BKFLAG=I" };
    std::vector<std::string> both = guide;
    both.insert(both.end(), gone.begin(), gone.end());
    const std::vector<MissingCase> cases = { { "one book vanished", both, SHELFRC_OK, 1 },
                                             { "every book vanished", gone, SHELFRC_NOTINDEXED, 1 } };
    // Each case writes the same bookshelf file anew. With GUIDE still there the search succeeds
    // and counts one book as not searched; with GONE alone nothing is left to search and the call
    // fails, but the count is still set.
    for (const MissingCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> lines = { "", "BKSHELF=S", "BKSINDEX=", "BKIBOOKS=0" };
        lines.insert(lines.end(), c.records.begin(), c.records.end());
        write_file("SAMPLES/MISSING.BKS", dos_lines(lines));
        SHELFLIST list;
        ASSERT_EQ(ReadShelfFile("C:\\SAMPLES\\MISSING.BKS", "", list), SHELFRC_OK);
        SHELFSEARCHREQ req = request("search");
        std::uint16_t not_searched = 0;
        EXPECT_EQ(SearchShelfBooks("", req, &not_searched, nullptr, 0, SHELFKEY_NAME, false, list), c.rc);
        EXPECT_EQ(not_searched, c.not_searched);
    }
}

TEST_F(ShelfSearchTest, RequestWithoutAWordIsRefused)
{
    SHELFLIST list;
    ASSERT_EQ(ReadShelfFile("C:\\SAMPLES\\SAMPLES.BKS", "", list), SHELFRC_OK);
    // These hold only operators, wildcards, punctuation and blanks, or nothing at all.
    for (const char* text : { "( & )", "", "* ? , | ! " }) {
        SHELFSEARCHREQ req = request(text);
        EXPECT_EQ(SearchShelfBooks("", req, nullptr, nullptr, 0, SHELFKEY_NAME, false, list), SHELFRC_NOWORD) << text;
    }
    SHELFSEARCHREQ long_request = request(std::string(300, 'a'));
    // The request is shortened in place, from 300 characters to 254. Only that length is checked,
    // not the return code.
    SearchShelfBooks("", long_request, nullptr, nullptr, 0, SHELFKEY_NAME, false, list);
    EXPECT_EQ(long_request.request.size(), 254u);
}

} // namespace
