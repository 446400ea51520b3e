/*
 * Checks the lists of figures and tables: their captions, the topics they lead to, how a long list
 * is built in parts, and what is left of them when the book closes. The tests open a book into
 * m_set and build the topics list first, because that fills in the parts where the other lists
 * find their topics. Items are then asked for by number, from 1, and a number outside the list
 * gives BKRC_END. The last test takes in the other navigator lists as well, since they too read
 * from the book on demand.
 */
#include "list_fixture.h"

#include <vector>

namespace {

class CaptionLists : public NavigatorTest {};

struct CaptionCase {
    const char* book;
    // Picks the table calls over the figure calls, which have the same signatures.
    bool tables;
    std::uint32_t item;
    const char* caption;
    std::uint32_t topic;
};

TEST_F(CaptionLists, CaptionsAndTopLinkTargets) {
    const std::vector<CaptionCase> cases {
        { "LISTS.BOO", false, 1, "The wires", 5 },
        { "LISTS.BOO", false, 2, "The colours", 6 },
        { "LISTS.BOO", true, 1, "The pins", 6 },
    };
    open("LISTS.BOO");
    ASSERT_EQ(BkBuildTopicsList(m_set), BKRC_OK);   // fills the book parts
    ASSERT_EQ(BkBuildFiguresList(m_set), BKRC_OK);
    ASSERT_EQ(BkBuildTablesList(m_set), BKRC_OK);
    EXPECT_EQ(BkGetFiguresCount(m_set), 2);
    EXPECT_EQ(BkGetTablesCount(m_set), 1);
    for (const CaptionCase& c : cases) {
        SCOPED_TRACE(c.caption);
        BKNAVENTRY entry;
        // Reading an item or its target has to leave the reading place where it was, so it is
        // taken here and compared at the end.
        const auto before = place();
        ASSERT_EQ((c.tables ? BkGetTablesItem : BkGetFiguresItem)(m_set, c.item, &entry), BKRC_OK);
        EXPECT_STREQ(entry.text, c.caption);
        // Starts with an 'x' so that the zero expected in link[0] must come from the call.
        std::uint16_t link[256] { 'x', 0 };
        std::uint32_t topic = 99;
        ASSERT_EQ((c.tables ? BkGetTablesTarget : BkGetFiguresTarget)(m_set, c.item, link, 256, &topic, 0), BKRC_OK);
        EXPECT_EQ(topic, c.topic);
        EXPECT_EQ(link[0], 0);
        EXPECT_EQ(place(), before);
    }
    BKNAVENTRY entry;
    EXPECT_EQ(BkGetFiguresItem(m_set, 0, &entry), BKRC_END);
    EXPECT_EQ(BkGetFiguresItem(m_set, 3, &entry), BKRC_END);
    // Only the low 16 bits of an item number count.
    ASSERT_EQ(BkGetFiguresItem(m_set, 0x10001, &entry), BKRC_OK);
    EXPECT_STREQ(entry.text, "The wires");
}

// The count covers the whole list from the start, but 700 entries are built at first. Item 700 is
// still within them and builds nothing; item 701 brings in the remaining 300.
TEST_F(CaptionLists, ABookOfAThousandFiguresIsBuiltInBatches) {
    open("MANYFIG.BOO");
    ASSERT_EQ(BkBuildTopicsList(m_set), BKRC_OK);
    ASSERT_EQ(BkBuildFiguresList(m_set), BKRC_OK);
    EXPECT_EQ(BkGetFiguresCount(m_set), 1000);
    EXPECT_EQ(m_set.figures->built, 700);
    BKNAVENTRY entry;
    ASSERT_EQ(BkGetFiguresItem(m_set, 700, &entry), BKRC_OK);
    EXPECT_EQ(m_set.figures->built, 700);
    EXPECT_STREQ(entry.text, "Figure number 700");
    ASSERT_EQ(BkGetFiguresItem(m_set, 701, &entry), BKRC_OK);
    EXPECT_EQ(m_set.figures->built, 1000);
    EXPECT_STREQ(entry.text, "Figure number 701");
    ASSERT_EQ(BkGetFiguresItem(m_set, 1000, &entry), BKRC_OK);
    EXPECT_STREQ(entry.text, "Figure number 1000");
    std::uint16_t link[256] {};
    std::uint32_t topic = 0;
    ASSERT_EQ(BkGetFiguresTarget(m_set, 1000, link, 256, &topic, 0), BKRC_OK);
    EXPECT_EQ(topic, 1001u);
    EXPECT_EQ(BkGetFiguresItem(m_set, 1001, &entry), BKRC_END);
}

TEST_F(CaptionLists, ABookWithoutTablesGivesAnEmptyList) {
    open("HEADINGS.BOO");
    ASSERT_EQ(BkBuildTopicsList(m_set), BKRC_OK);
    // The build reports that there are no tables but leaves an empty list behind, which makes the
    // second build below answer BKRC_OK. That result does not mean the book has tables, so callers
    // need the count.
    EXPECT_EQ(BkBuildTablesList(m_set), BKRC_ABSENT);
    EXPECT_EQ(BkGetTablesCount(m_set), 0);
    BKNAVENTRY entry;
    EXPECT_EQ(BkGetTablesItem(m_set, 1, &entry), BKRC_END);
    // Built once: a second build keeps the list.
    EXPECT_EQ(BkBuildTablesList(m_set), BKRC_OK);
}

// The lists hold views of their own, which are gone by the time the lists are freed. Freeing must
// cope with those dead handles and still set the pointers in the set to null.
TEST_F(CaptionLists, ListsOutliveTheirBooksViewsWithoutHarm) {
    open("LISTS.BOO");
    ASSERT_EQ(BkBuildTopicsList(m_set), BKRC_OK);
    ASSERT_EQ(BkBuildFiguresList(m_set), BKRC_OK);
    // Closing the book destroys every view, the lists' own too.
    ASSERT_EQ(BkCloseBook(m_book), BKRC_OK);
    m_book = 0;
    BkFreeNavigatorLists(m_set);
    EXPECT_EQ(m_set.figures, nullptr);
    EXPECT_EQ(m_set.topics, nullptr);
}

TEST_F(CaptionLists, AListWhoseBookClosedAnswersBadHandle) {
    open("LISTS.BOO");
    ASSERT_EQ(BkBuildTopicsList(m_set), BKRC_OK);
    // The four builders share one signature. This book has to contain every one of these parts, or
    // a build would not answer BKRC_OK.
    for (BKRC (*build)(BKNAVSET&) : { BkBuildFiguresList, BkBuildTablesList, BkBuildIndexList, BkBuildRevisionsList })
        ASSERT_EQ(build(m_set), BKRC_OK);
    std::uint16_t hits = 0;
    const LBRRESULTS results = search_word(m_library, m_book, "wire", hits);
    ASSERT_EQ(BkBuildSearchList(m_set, results, hits), BKRC_OK);
    ASSERT_EQ(BkAddTopicSeen(m_set, 3), BKRC_OK);
    // Nothing of the lists has been read yet: every item is read from the
    // book after it closed.
    ASSERT_EQ(BkCloseBook(m_book), BKRC_OK);
    m_book = 0;
    BKNAVENTRY entry;
    std::uint16_t link[256] {};
    std::uint32_t topic = 0;
    char title[256];
    // The calls all run while this array is filled, in the order written, and their results are
    // checked afterwards, so one wrong answer does not hide the others. The output variables are
    // shared scratch space and their contents are not looked at.
    const struct {
        const char* call;
        BKRC rc;
    } calls[] = {
        { "figures item", BkGetFiguresItem(m_set, 2, &entry) },
        { "figures target", BkGetFiguresTarget(m_set, 1, link, 256, &topic, 0) },
        { "tables item", BkGetTablesItem(m_set, 1, &entry) },
        { "tables target", BkGetTablesTarget(m_set, 1, link, 256, &topic, 0) },
        { "index item", BkGetIndexItem(m_set, 3, &entry) },
        { "index target", BkGetIndexTarget(m_set, 3, 1, &topic, 0) },
        { "topics item", BkGetTopicsItem(m_set, 2, &entry) },
        { "topics target", BkGetTopicsTarget(m_set, 2, &topic, 0) },
        { "topics toggle", BkToggleTopicsItem(m_set, 2) },
        { "topics expand", BkExpandAllTopics(m_set, 1) },
        { "topic texts", BkGetTopicTexts(m_set, 3, title, nullptr) },
        { "topics seen item", BkGetTopicSeenItem(m_set, 1, &entry) },
        { "revisions item", BkGetRevisionsItem(m_set, 1, &entry) },
        { "search topic row", BkGetSearchListItem(m_set, 1, 1, &entry) },
        { "search context row", BkGetSearchListItem(m_set, 2, 1, &entry) },
    };
    for (const auto& c : calls)
        EXPECT_EQ(c.rc, BKRC_BADHANDLE) << c.call;
    // The results went with their document.
    BkFreeNavigatorLists(m_set);
}

} // namespace
