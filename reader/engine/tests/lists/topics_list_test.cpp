/*
 * Checks the topics list that the navigator builds either from a book's headings or from its
 * contents entries, and the ring of topics seen. The tests compare the visible rows as short
 * strings, then toggle or expand items and compare again. Row numbers count visible items only, so
 * collapsing an item changes which topic a later row leads to. Large lists are built in batches as
 * rows are asked for.
 */
#include "list_fixture.h"

#include <string>
#include <vector>

namespace {

class TopicsList : public NavigatorTest {
protected:
    // "marker level number title" of every visible item.
    std::vector<std::string> visible() {
        std::vector<std::string> out;
        for (std::uint32_t v = 1; v <= BkGetTopicsCount(m_set); ++v) {
            BKNAVENTRY entry;
            EXPECT_EQ(BkGetTopicsItem(m_set, v, &entry), BKRC_OK);
            // The marker is '-' for an expanded item, '+' for a collapsed one and a blank for an
            // item without children, so "+0 1 Wiring" is a collapsed item at level 0.
            out.push_back(std::string(1, entry.marker) + std::to_string(entry.level) + " " +
                          entry.number_text + " " + entry.text);
        }
        return out;
    }
    // Takes a visible row, not a topic number, so the answer for the same row can change after a
    // toggle.
    std::uint32_t target(std::uint32_t v) {
        std::uint32_t topic = 0;
        EXPECT_EQ(BkGetTopicsTarget(m_set, v, &topic, 0), BKRC_OK);
        return topic;
    }
};

TEST_F(TopicsList, FromHeadingsCollapseAndExpand) {
    open("HEADINGS.BOO");
    ASSERT_EQ(BkBuildTopicsList(m_set), BKRC_OK);
    const std::vector<std::string> all { "-0 1 Wiring", " 1 1.1 Colours", " 1 1.2 Plugs", " 0 2 Power" };
    EXPECT_EQ(visible(), all);
    ASSERT_EQ(BkToggleTopicsItem(m_set, 1), BKRC_OK);
    EXPECT_EQ(visible(), (std::vector<std::string> { "+0 1 Wiring", " 0 2 Power" }));
    // With 1.1 and 1.2 hidden, Power moves up from row 4 to row 2 but still leads to topic 4.
    EXPECT_EQ(target(2), 4u);
    ASSERT_EQ(BkToggleTopicsItem(m_set, 2), BKRC_OK);   // no children: nothing changes
    EXPECT_EQ(BkGetTopicsCount(m_set), 2);
    ASSERT_EQ(BkToggleTopicsItem(m_set, 1), BKRC_OK);
    EXPECT_EQ(visible(), all);
    EXPECT_EQ(target(3), 3u);
    BKNAVENTRY entry;
    EXPECT_EQ(BkGetTopicsItem(m_set, 5, &entry), BKRC_END);
    EXPECT_EQ(BkGetTopicsItem(m_set, 0, &entry), BKRC_END);
}

TEST_F(TopicsList, FromContentsEntriesWithNestedCollapse) {
    open("LISTS.BOO");
    ASSERT_EQ(BkBuildTopicsList(m_set), BKRC_OK);
    // These values match the places of the CONTENTS and INDEX rows in the list below.
    EXPECT_EQ(m_set.parts.contents, 1);
    EXPECT_EQ(m_set.parts.index, 4);
    // Levels start at 1 when the list comes from contents entries; the list from headings starts
    // at 0.
    const std::vector<std::string> all {
        " 1 CONTENTS Contents", " 1 FIGURES Figures", " 1 TABLES Tables", " 1 INDEX Index",
        "-1 1 Wiring", " 2 1.1 Colours", " 2 1.2 Plugs", " 1 2 Power",
    };
    EXPECT_EQ(visible(), all);
    EXPECT_EQ(target(6), 6u);
    ASSERT_EQ(BkExpandAllTopics(m_set, 0), BKRC_OK);
    // Collapsing hides 1.1 and 1.2, which leaves 6 of 8 rows. Row 6, which led to topic 6, now
    // leads to Power, topic 8.
    EXPECT_EQ(BkGetTopicsCount(m_set), 6);
    EXPECT_EQ(target(6), 8u);
    ASSERT_EQ(BkExpandAllTopics(m_set, 1), BKRC_OK);
    EXPECT_EQ(visible(), all);
    EXPECT_NE(m_set.topics->flags & BKLIST_EXPANDED_ALL, 0);
}

TEST_F(TopicsList, ExpandingKeepsACollapsedChildCollapsed) {
    // 1 > 1.1 > 1.1.1: collapse 1.1, then 1, then expand 1 again.
    open("DEEP.BOO");
    ASSERT_EQ(BkBuildTopicsList(m_set), BKRC_OK);
    // The child has to be collapsed first, while it is still visible as row 2; once its parent is
    // collapsed, row 2 is the heading Two.
    ASSERT_EQ(BkToggleTopicsItem(m_set, 2), BKRC_OK);
    ASSERT_EQ(BkToggleTopicsItem(m_set, 1), BKRC_OK);
    EXPECT_EQ(visible(), (std::vector<std::string> { "+0 1 One", " 0 2 Two" }));
    ASSERT_EQ(BkToggleTopicsItem(m_set, 1), BKRC_OK);
    // Expanding the parent shows 1.1 again with its own '+', so 1.1.1 stays hidden until
    // everything is expanded.
    EXPECT_EQ(visible(), (std::vector<std::string> { "-0 1 One", "+1 1.1 One one", " 0 2 Two" }));
    ASSERT_EQ(BkExpandAllTopics(m_set, 1), BKRC_OK);
    EXPECT_EQ(visible(), (std::vector<std::string> { "-0 1 One", "-1 1.1 One one", " 2 1.1.1 Deep", " 0 2 Two" }));
}

TEST_F(TopicsList, LargeListsGrowBatchByBatch) {
    open("MANYFIG.BOO");
    ASSERT_EQ(BkBuildTopicsList(m_set), BKRC_OK);
    EXPECT_EQ(BkGetTopicsCount(m_set), 1001);
    // The count already covers all 1001 items although only 700 are built. Asking for row 1001
    // builds the rest.
    EXPECT_EQ(m_set.topics->built, 700);
    BKNAVENTRY entry;
    ASSERT_EQ(BkGetTopicsItem(m_set, 1001, &entry), BKRC_OK);
    EXPECT_EQ(m_set.topics->built, 1001);
    EXPECT_STREQ(entry.number_text, "1000");
    EXPECT_STREQ(entry.text, "Topic 1000");   // past the kept titles: read from the topic
    // Collapse all builds the whole list first; nothing here has children.
    ASSERT_EQ(BkExpandAllTopics(m_set, 0), BKRC_OK);
    EXPECT_EQ(BkGetTopicsCount(m_set), 1001);
}

TEST_F(TopicsList, TopicTextsOfTopicsNotInTheList) {
    open("HEADINGS.BOO");
    ASSERT_EQ(BkBuildTopicsList(m_set), BKRC_OK);
    char title[256] {};
    char number[60] {};
    // Topics count from 0 in this call: Power is 3 here, while the list of the same book gives it
    // as target 4.
    ASSERT_EQ(BkGetTopicTexts(m_set, 3, title, number), BKRC_OK);
    EXPECT_STREQ(title, "Power");
    EXPECT_STREQ(number, "2");
    EXPECT_EQ(BkGetTopicTexts(m_set, 4, title, number), BKRC_ABSENT);
    // The title is emptied on failure, so the earlier "Power" does not linger in the buffer.
    EXPECT_STREQ(title, "");
    // The largest 32-bit value would wrap to 0 if 1 were added, and it must still be reported as
    // absent. The number buffer may be null.
    EXPECT_EQ(BkGetTopicTexts(m_set, 0xFFFFFFFFu, title, nullptr), BKRC_ABSENT);
}

TEST_F(TopicsList, TopicsSeenRing) {
    open("MANYFIG.BOO");
    ASSERT_EQ(BkBuildTopicsList(m_set), BKRC_OK);
    std::uint32_t topic = 0;
    EXPECT_EQ(BkGetTopicsSeenCount(m_set), 0);
    EXPECT_EQ(BkGetTopicSeenTarget(m_set, 1, &topic, 0), BKRC_END);
    ASSERT_EQ(BkAddTopicSeen(m_set, 5), BKRC_OK);
    // Adding the topic that is already the newest returns 22 and leaves the count at 1.
    EXPECT_EQ(BkAddTopicSeen(m_set, 5), 22);
    EXPECT_EQ(BkGetTopicsSeenCount(m_set), 1);
    for (std::uint16_t t = 6; t <= 60; ++t)
        ASSERT_EQ(BkAddTopicSeen(m_set, t), BKRC_OK);
    // Topics 5 to 60 make 56 additions, but the ring keeps 50, so 5 to 10 have dropped out. Row 1
    // is the newest, 60, and row 50 the oldest, 11.
    EXPECT_EQ(BkGetTopicsSeenCount(m_set), 50);
    ASSERT_EQ(BkGetTopicSeenTarget(m_set, 1, &topic, 0), BKRC_OK);
    EXPECT_EQ(topic, 60u);
    ASSERT_EQ(BkGetTopicSeenTarget(m_set, 50, &topic, 0), BKRC_OK);
    EXPECT_EQ(topic, 11u);
    EXPECT_EQ(BkGetTopicSeenTarget(m_set, 51, &topic, 0), BKRC_END);
    BKNAVENTRY entry;
    ASSERT_EQ(BkGetTopicSeenItem(m_set, 2, &entry), BKRC_OK);   // topic 59
    // Headings in this book are numbered one behind their topics, so topic 59 shows number 58.
    EXPECT_STREQ(entry.number_text, "58");
    EXPECT_STREQ(entry.text, "Topic 58");
    ASSERT_EQ(BkResetTopicsSeen(m_set), BKRC_OK);
    // A reset does not empty the ring: the newest topic, 60, stays as its single entry.
    EXPECT_EQ(BkGetTopicsSeenCount(m_set), 1);
    ASSERT_EQ(BkGetTopicSeenTarget(m_set, 1, &topic, 0), BKRC_OK);
    EXPECT_EQ(topic, 60u);
}

} // namespace
