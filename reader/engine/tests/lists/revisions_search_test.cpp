/*
 * Checks the revisions list and the search results list that the navigator builds from small test
 * books. Each test starts with LISTS.BOO open, builds its lists into the shared m_set and reads
 * them back by row number, counted from 1. The search tests build the topics list first, then hand
 * a result block to the search list. That block stays with the test, which frees it at the end
 * through the document handle of the open book.
 */
#include "list_fixture.h"

#include <book_view.h>

#include <string>
#include <vector>

namespace {

class RevisionsAndSearch : public NavigatorTest {
protected:
    void SetUp() override {
        NavigatorTest::SetUp();
        open("LISTS.BOO");
    }
    // Asks the open book for its handle on each call, so the handle belongs to whatever m_book
    // holds at that moment. It is needed to free search results.
    LBRDOC document() {
        LBRDOC d = 0;
        BkGetLibraryDocument(m_book, &d);
        return d;
    }
};

TEST_F(RevisionsAndSearch, RevisionsInRunsOfOneCharacter) {
    ASSERT_EQ(BkBuildRevisionsList(m_set), BKRC_OK);   // builds the topics list too
    ASSERT_NE(m_set.topics, nullptr);
    struct Row {
        char mark;
        bool continues;
        const char* number;
        const char* title;
        std::uint32_t topic;
    };
    // Topics 5 and 6 both carry mark A, so the second continues the run. Topic 7 changes to B and
    // starts a new one.
    const std::vector<Row> rows {
        { 'A', false, "1", "Wiring", 5 }, { 'A', true, "1.1", "Colours", 6 }, { 'B', false, "1.2", "Plugs", 7 },
    };
    ASSERT_EQ(BkGetRevisionsCount(m_set), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        BKNAVENTRY entry;
        ASSERT_EQ(BkGetRevisionsItem(m_set, i + 1, &entry), BKRC_OK);
        EXPECT_EQ(entry.revision_mark, rows[i].mark);
        EXPECT_STREQ(entry.number_text, rows[i].number);
        EXPECT_STREQ(entry.text, rows[i].title);
        EXPECT_EQ((m_set.revisions->items[i]->flags & BKITEM_SPECIAL) != 0, rows[i].continues);
        std::uint32_t topic = 0;
        ASSERT_EQ(BkGetRevisionsTarget(m_set, i + 1, &topic, 0), BKRC_OK);
        EXPECT_EQ(topic, rows[i].topic);
    }
    BKNAVENTRY entry;
    // Three rows are numbered 1 to 3, so both 4 and 0 lie outside.
    EXPECT_EQ(BkGetRevisionsItem(m_set, 4, &entry), BKRC_END);
    EXPECT_EQ(BkGetRevisionsItem(m_set, 0, &entry), BKRC_END);
}

TEST_F(RevisionsAndSearch, ABookWithoutRevisionsHasAnEmptyList) {
    // SetUp has already opened LISTS.BOO, so its lists and then the book are released before
    // another book takes their place.
    BkFreeNavigatorLists(m_set);
    BkCloseBook(m_book);
    open("HEADINGS.BOO");
    // A book without revisions makes the build return 1, and the count can still be asked for.
    EXPECT_EQ(BkBuildRevisionsList(m_set), 1);
    EXPECT_EQ(BkGetRevisionsCount(m_set), 0);
}

TEST_F(RevisionsAndSearch, SearchResultsInOneOrTwoRows) {
    ASSERT_EQ(BkBuildTopicsList(m_set), BKRC_OK);
    std::uint16_t count = 0;
    const LBRRESULTS results = search_word(m_library, m_book, "wire | power", count);
    ASSERT_EQ(count, 2);
    ASSERT_EQ(BkBuildSearchList(m_set, results, count), BKRC_OK);
    EXPECT_EQ(BkGetSearchListCount(m_set, 0), 2);
    // With the two-row flag each hit takes a title row and a context row: 2 hits give 4 rows.
    EXPECT_EQ(BkGetSearchListCount(m_set, 1), 4);
    struct Row {
        std::uint32_t row;
        std::uint16_t two_rows;
        const char* number;
        const char* text;
        std::uint32_t topic;
    };
    // In two-row form, odd rows hold the heading and even rows the line of the hit, so rows 3 and
    // 4 both belong to the second result. In one-row form that result is row 2. Both rows of a
    // pair lead to the same topic.
    const std::vector<Row> rows {
        { 1, 1, "1.2", "Plugs", 7 }, { 2, 1, "", "Plug text with a wire.", 7 },
        { 3, 1, "2", "Power", 8 }, { 4, 1, "", "2 Power", 8 },   // a hit in the title
        { 1, 0, "1.2", "Plugs", 7 }, { 2, 0, "2", "Power", 8 },
    };
    // Reading a context row must not move the reader's place, so it is noted here and compared
    // after all rows have been read.
    const auto before = place();
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text);
        BKNAVENTRY entry;
        ASSERT_EQ(BkGetSearchListItem(m_set, r.row, r.two_rows, &entry), BKRC_OK);
        EXPECT_STREQ(entry.number_text, r.number);
        EXPECT_STREQ(entry.text, r.text);
        std::uint32_t topic = 0;
        ASSERT_EQ(BkGetSearchListTarget(m_set, r.row, r.two_rows, &topic, 0), BKRC_OK);
        EXPECT_EQ(topic, r.topic);
    }
    EXPECT_EQ(place(), before);
    // The special flag marks the result whose hit is in the title (Power). The first result, a hit
    // in body text, goes without it.
    EXPECT_EQ((m_set.search->items[1]->flags & BKITEM_SPECIAL) != 0, true);
    EXPECT_EQ((m_set.search->items[0]->flags & BKITEM_SPECIAL) != 0, false);
    // The context row carries the line's hit attributes.
    BKNAVENTRY entry;
    ASSERT_EQ(BkGetSearchListItem(m_set, 2, 1, &entry), BKRC_OK);
    // In "Plug text with a wire." the word wire takes offsets 17 to 20, so the blank at 16 and the
    // full stop at 21 stay plain.
    EXPECT_EQ(entry.attributes[16], 0);
    EXPECT_EQ(entry.attributes[17], BK_ATTR_HIT);   // "wire"
    EXPECT_EQ(entry.attributes[20], BK_ATTR_HIT);
    EXPECT_EQ(entry.attributes[21], 0);
    // The last row is 4 in two-row form but 2 in one-row form, so the limit depends on the flag.
    EXPECT_EQ(BkGetSearchListItem(m_set, 5, 1, &entry), BKRC_END);
    EXPECT_EQ(BkGetSearchListItem(m_set, 3, 0, &entry), BKRC_END);
    EXPECT_EQ(BkGetSearchListItem(m_set, 0, 1, &entry), BKRC_END);

    // The results stay the caller's: replacing the list leaves them to free.
    std::uint16_t second_count = 0;
    const LBRRESULTS second = search_word(m_library, m_book, "text", second_count);
    ASSERT_EQ(BkBuildSearchList(m_set, second, second_count), BKRC_OK);
    EXPECT_EQ(BkGetSearchListCount(m_set, 0), second_count);
    // Both blocks are still there to be freed, the first one even though its list has been
    // replaced.
    EXPECT_EQ(LbrFreeSearchResults(document(), results), 0);
    EXPECT_EQ(LbrFreeSearchResults(document(), second), 0);
}

TEST_F(RevisionsAndSearch, AContextRowOfAnIndexEntryHitShowsTheEntrysLine) {
    ASSERT_EQ(BkBuildTopicsList(m_set), BKRC_OK);
    // "bolt" is only an index term of 1.2, in front of its text line.
    std::uint16_t count = 0;
    // The indexed scope is added because the word does not occur in the text line itself.
    const LBRRESULTS results = search_word(m_library, m_book, "bolt", count, LBR_SCOPE_TEXT | LBR_SCOPE_INDEXED);
    ASSERT_EQ(count, 1);
    ASSERT_EQ(BkBuildSearchList(m_set, results, count), BKRC_OK);
    const auto before = place();
    BKNAVENTRY entry;
    ASSERT_EQ(BkGetSearchListItem(m_set, 2, 1, &entry), BKRC_OK);
    EXPECT_STREQ(entry.text, "Plug text with a wire.");
    EXPECT_EQ(entry.attributes[17], 0);   // the line holds no hit of its own
    EXPECT_EQ(place(), before);
    EXPECT_EQ(LbrFreeSearchResults(document(), results), 0);
}

} // namespace
