#include "list_fixture.h"

#include <vector>

namespace {

class IndexList : public NavigatorTest {
protected:
    void SetUp() override {
        NavigatorTest::SetUp();
        open("LISTS.BOO");
        ASSERT_EQ(BkBuildTopicsList(m_set), BKRC_OK);
        ASSERT_EQ(BkBuildIndexList(m_set), BKRC_OK);
    }
};

TEST_F(IndexList, LinesOfHeadingsAndTerms) {
    struct Line {
        const char* text;
        std::uint16_t count;
        std::uint16_t level;
    };
    const std::vector<Line> lines {
        { " - B -", 0, 0 }, { "bolt, 1.2", 1, 4 }, { " - C -", 0, 0 },
        { "cable, 1, 2", 2, 5 }, { " - W -", 0, 0 }, { "wire, 1, 1.1", 2, 4 },
    };
    ASSERT_EQ(BkGetIndexCount(m_set), lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        BKNAVENTRY entry;
        ASSERT_EQ(BkGetIndexItem(m_set, i + 1, &entry), BKRC_OK);
        EXPECT_STREQ(entry.text, lines[i].text);
        EXPECT_EQ(entry.count, lines[i].count) << lines[i].text;
        EXPECT_EQ(entry.level, lines[i].level) << lines[i].text;
    }
    BKNAVENTRY entry;
    EXPECT_EQ(BkGetIndexItem(m_set, 7, &entry), BKRC_END);
}

TEST_F(IndexList, TargetsOfReferences) {
    struct Target {
        std::uint32_t item, reference;
        BKRC rc;
        std::uint32_t topic;
    };
    const std::vector<Target> targets {
        { 1, 1, 1, 0 },        // a group heading has none
        { 2, 1, BKRC_OK, 7 },  // bolt: 1.2
        { 2, 5, BKRC_OK, 7 },  // one reference answers every number
        { 4, 0, BKRC_OK, 5 },  // cable: 1
        { 4, 1, BKRC_OK, 5 },
        { 4, 2, BKRC_OK, 8 },  // cable: 2
        { 4, 3, 1, 0 },        // past the references
        { 6, 2, BKRC_OK, 6 },  // wire: 1.1
        { 9, 1, BKRC_END, 0 },
    };
    for (const Target& t : targets) {
        std::uint32_t topic = 99;
        const auto before = place();
        EXPECT_EQ(BkGetIndexTarget(m_set, t.item, t.reference, &topic, 0), t.rc) << t.item << "/" << t.reference;
        EXPECT_EQ(topic, t.topic) << t.item << "/" << t.reference;
        EXPECT_EQ(place(), before);
    }
    // The entry's line is unchanged by the look-ups.
    BKNAVENTRY entry;
    ASSERT_EQ(BkGetIndexItem(m_set, 4, &entry), BKRC_OK);
    EXPECT_STREQ(entry.text, "cable, 1, 2");
}

} // namespace
