#include "list_fixture.h"

#include <string>
#include <vector>

namespace {

class RevisionsAndSearch : public NavigatorTest {
protected:
    void SetUp() override {
        NavigatorTest::SetUp();
        open("LISTS.BOO");
    }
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
    EXPECT_EQ(BkGetRevisionsItem(m_set, 4, &entry), BKRC_END);
    EXPECT_EQ(BkGetRevisionsItem(m_set, 0, &entry), BKRC_END);
}

TEST_F(RevisionsAndSearch, ABookWithoutRevisionsHasAnEmptyList) {
    BkFreeNavigatorLists(m_set);
    BkCloseBook(m_book);
    open("HEADINGS.BOO");
    EXPECT_EQ(BkBuildRevisionsList(m_set), 1);
    EXPECT_EQ(BkGetRevisionsCount(m_set), 0);
}

TEST_F(RevisionsAndSearch, SearchResultsInOneOrTwoRows) {
    ASSERT_EQ(BkBuildTopicsList(m_set), BKRC_OK);
    std::uint16_t count = 0;
    const LBRRESULTS results = search_word(m_library, m_book, "wire", count);
    ASSERT_EQ(count, 2);   // "Wiring" has "wires": the hits are in 1.2 ... and the index?
    ASSERT_EQ(BkBuildSearchList(m_set, results, count), BKRC_OK);
    EXPECT_EQ(BkGetSearchListCount(m_set, 0), 2);
    EXPECT_EQ(BkGetSearchListCount(m_set, 1), 4);
    const auto before = place();
    BKNAVENTRY entry;
    ASSERT_EQ(BkGetSearchListItem(m_set, 1, 1, &entry), BKRC_OK);
    EXPECT_STREQ(entry.number_text, "1.2");
    EXPECT_STREQ(entry.text, "Plugs");
    ASSERT_EQ(BkGetSearchListItem(m_set, 2, 1, &entry), BKRC_OK);
    EXPECT_STREQ(entry.text, "Plug text with a wire.");
    EXPECT_EQ(place(), before);
    std::uint32_t topic = 0;
    ASSERT_EQ(BkGetSearchListTarget(m_set, 2, 1, &topic, 0), BKRC_OK);
    EXPECT_EQ(topic, 7u);
    ASSERT_EQ(BkGetSearchListTarget(m_set, 2, 0, &topic, 0), BKRC_OK);
    EXPECT_EQ(topic, 8u);
    EXPECT_EQ(BkGetSearchListItem(m_set, 5, 1, &entry), BKRC_END);
    EXPECT_EQ(BkGetSearchListItem(m_set, 3, 0, &entry), BKRC_END);
    // The results stay the caller's: replacing the list leaves them to free.
    std::uint16_t second_count = 0;
    const LBRRESULTS second = search_word(m_library, m_book, "text", second_count);
    ASSERT_EQ(BkBuildSearchList(m_set, second, second_count), BKRC_OK);
    EXPECT_EQ(BkGetSearchListCount(m_set, 0), second_count);
    EXPECT_EQ(LbrFreeSearchResults(document(), results), 0);
    EXPECT_EQ(LbrFreeSearchResults(document(), second), 0);
}

} // namespace
