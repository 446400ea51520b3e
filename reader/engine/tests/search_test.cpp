/*
 * Runs searches against the engine test book and checks what comes back: return codes, hit counts,
 * the order of hits and the index words that fit the word at the caret. The fixture opens the book
 * first, because the library document comes from it, and then creates the search context. That
 * context is shared by running a search and by fetching words, and the latter leaves the word's
 * place in it. The last test needs no book: it builds a hit table from a plain buffer.
 */
#include "book_engine.h"
#include "engine_fixture.h"
#include "search_request.h"

#include <gtest/gtest.h>


namespace {

// The engine test book open, with a search context.
class Search : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        book = open_book("ENGTEST.BOO");
        // The document handle serves the direct library calls in the tests, which step to a hit
        // and free the results of a finished search.
        ASSERT_EQ(BkGetLibraryDocument(book, &document), BKRC_OK);
        ASSERT_EQ(BkCreateSearch(search), BKRC_OK);
    }
    BKBOOK book { 0 };
    LBRDOC document { 0 };
    std::unique_ptr<BKSEARCH> search;
};


TEST_F(Search, RunsRequestsAndMapsTheirFailures) {

    const struct {
        const char* text;
        BKRC result;
        std::uint16_t hits;
    } cases[] = {
        { "diagram", BKRC_SEARCHDONE, 1 },
        { "footnote & setup", BKRC_SEARCHDONE, 1 },
        { "diagram & readme", BKRC_SEARCHDONE, 0 },
        { "nowhere", BKRC_SEARCHDONE, 0 },
        { "(diagram", BKRC_SEARCH08, 0 },
        { "", BKRC_SEARCH12, 0 },
    };
    // A search that finds nothing still ends with BKRC_SEARCHDONE, and its results are freed like
    // any others. A query that can't be read, such as one with an open parenthesis or no text,
    // returns its own code, and nothing is freed for it.
    for (const auto& c : cases) {
        std::uint16_t hits = 99;
        LBRRESULTS results = 0;
        EXPECT_EQ(BkRunSearch(book, *search, search_request(m_library, c.text), &hits, &results, nullptr, nullptr), c.result)
            << c.text;
        if (c.result == BKRC_SEARCHDONE) {
            EXPECT_EQ(hits, c.hits) << c.text;
            EXPECT_EQ(LbrFreeSearchResults(document, results), 0) << c.text;
        }
    }
    std::uint16_t hits = 0;
    LBRRESULTS results = 0;
    EXPECT_EQ(BkRunSearch(BK_NULL_HANDLE, *search, search_request(m_library, "diagram"), &hits, &results, nullptr, nullptr),
              BKRC_SEARCHBOOK);
    EXPECT_EQ(BkDestroySearch(search), BKRC_OK);
}

TEST_F(Search, MatchScopeAndOrderReachTheLibrary) {
    const struct {
        const char* text;
        std::uint8_t match, scope;
        std::uint16_t order;
        std::uint16_t hits;
        std::int32_t first_topic;
    } cases[] = {
        { "Setup", 1, 0x08, 2, 1, 3 },      // case-sensitive: only "Setup text."
        { "Setup", 2, 0x08, 2, 2, 2 },      // any case: "setup" of topic 2 too
        { "Getting", 2, 0x08, 2, 0, 0 },    // only in a title
        { "Getting", 2, 0x04, 2, 1, 2 },
        { "footnote", 2, 0x08, 2, 2, 2 },   // in sequence
        { "footnote", 2, 0x08, 0, 2, 4 },   // by importance: two hits in the footnotes
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " " + std::to_string(c.match) + " " + std::to_string(c.scope) + " " +
                     std::to_string(c.order));
        BKSEARCHREQUEST r = search_request(m_library, c.text);
        // The request holds the match mode in two fields, and both are set together, as
        // search_request does for its default.
        r.match16 = r.match = c.match;
        r.scope = c.scope;
        r.order = c.order;
        std::uint16_t hits = 99;
        LBRRESULTS results = 0;
        ASSERT_EQ(BkRunSearch(book, *search, r, &hits, &results, nullptr, nullptr), BKRC_SEARCHDONE);
        EXPECT_EQ(hits, c.hits);
        // Without hits there is no first hit to go to, so first_topic is not looked at in the
        // "Getting" row that expects 0. For "footnote" both orders give 2 hits, and only the topic
        // of the first one, 2 or 4, tells them apart.
        if (c.hits != 0) {
            ASSERT_EQ(LbrGoToHit(document, results, 1, 1), 0);
            EXPECT_EQ(LbrGetTopicNumber(document), c.first_topic);
        }
        EXPECT_EQ(LbrFreeSearchResults(document, results), 0);
    }
}

TEST_F(Search, FetchesTheWordsThatFitTheWordAtTheCaret) {
    std::unique_ptr<BKHITTABLE> table;
    char word[64] = "unchanged";
    ASSERT_EQ(BkFetchSearchResults(*search, document, m_library, "the foot", 6, table, word, sizeof word), BKRC_OK);
    EXPECT_STREQ(word, "foot");
    // Word positions count from 1 and include both ends: in "the foot" the "f" is character 5 and
    // the last "t" is 8.
    EXPECT_EQ(search->word_start, 5);
    EXPECT_EQ(search->word_end, 8);
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->count, 2);
    char text[64];
    ASSERT_EQ(BkGetSearchHitText(search.get(), m_library, *table, 0, text, sizeof text), BKRC_OK);
    EXPECT_STREQ(text, "footnote");
    ASSERT_EQ(BkGetSearchHitText(search.get(), m_library, *table, 1, text, sizeof text), BKRC_OK);
    EXPECT_STREQ(text, "Footnotes");
    // Hits in the table count from 0, unlike link items, so with two hits index 2 is the first one
    // refused.
    EXPECT_EQ(BkGetSearchHitText(search.get(), m_library, *table, 2, text, sizeof text), BKRC_SEARCHHITINDEX);
    // A word in the middle of the query: its place ends where its flags
    // end; the text is the flagged run and the one unit after it.
    ASSERT_EQ(BkFetchSearchResults(*search, document, m_library, "the foot & line", 6, table, word, sizeof word),
              BKRC_OK);
    EXPECT_STREQ(word, "foot ");
    EXPECT_EQ(search->word_start, 5);
    EXPECT_EQ(search->word_end, 8);
    ASSERT_EQ(table->count, 2);
    // A text longer than the caller's buffer is cut.
    char small[4];
    // Four bytes leave room for three characters and the terminator. Cutting the text still counts
    // as success, so the return code doesn't tell the caller that something is lost.
    ASSERT_EQ(BkGetSearchHitText(search.get(), m_library, *table, 0, small, sizeof small), BKRC_OK);
    EXPECT_STREQ(small, "foo");

    // No word at the caret: no flags, so the word is empty and ends before
    // it starts.
    ASSERT_EQ(BkFetchSearchResults(*search, document, m_library, "  ", 1, table, word, sizeof word), BKRC_OK);
    EXPECT_STREQ(word, "");
    EXPECT_EQ(search->word_start, 3);
    EXPECT_EQ(search->word_end, 2);
    EXPECT_EQ(table->count, 0);
}

TEST(HitTable, WalksRecordsWithinTheBuffer) {
    // Each record is a length, that many units and a zero. The first takes units 0 to 4 and the
    // second 5 to 7, which fills the buffer exactly, so a count of 3 would have to read past it.
    const std::uint16_t buffer[] = { 3, 'a', 'b', 'c', 0, 1, 'x', 0 };
    std::unique_ptr<BKHITTABLE> table;
    ASSERT_EQ(BkBuildHitTable(buffer, sizeof buffer, 2, table), BKRC_OK);
    ASSERT_EQ(table->hits.size(), 2u);
    // The table points into the caller's buffer instead of copying the text, so the buffer must
    // outlive the table.
    EXPECT_EQ(table->hits[0].text, buffer + 1);
    EXPECT_EQ(table->hits[1].record, buffer + 5);
    EXPECT_EQ(table->hits[1].text, buffer + 6);
    // A count that runs past the buffer, or a record without its terminator.
    EXPECT_EQ(BkBuildHitTable(buffer, sizeof buffer, 3, table), BKRC_SEARCHFAILED);
    // The length 2 puts the terminator at unit 3, where 'c' stands, so the record is refused
    // although it lies within the buffer.
    const std::uint16_t unterminated[] = { 2, 'a', 'b', 'c' };
    EXPECT_EQ(BkBuildHitTable(unterminated, sizeof unterminated, 1, table), BKRC_SEARCHFAILED);
}

} // namespace
