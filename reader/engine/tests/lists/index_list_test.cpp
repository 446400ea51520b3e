#include "list_fixture.h"

#include <book_image.h>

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

// Term records a compiler would not write: levels with blanks or without
// digits, empty and blank references, a term with nothing after it.
TEST_F(NavigatorTest, IndexTermsOfOddRecords) {
    librane::BookImage image;
    image.topics = {
        { "CTOPIC 0", "CBLDVERS=2.1", "CBOOKID=01/02/94 03:04:05", "CTITLE=Odd", "CSTITLE=", "CDOCNUM=ODD-1",
          "CTOPICS=3", "CCONTENTS=", "CFIGURES=", "CTABLES=", "CINDEX=INDEX", "CREFLOW=ON" },
        { "CTOPIC 1", "SH", "ST  Index", "CIDELM;", "CGPSEP  A", "CITERM;alpha; 3; 1;;  ; 2", "CITERM;beta",
          "CITERM;gamma;x; 1", "CITERM;delta;;", "CENDINDEX" },
        { "CTOPIC 2", "SH", "ST  One", "   one" },
        { "CTOPIC 3", "SH", "ST  Two", "   two" },
    };
    image.labels = { { "INDEX", 1, 1 }, { "1", 2, 1 }, { "2", 3, 1 } };
    write_host_file("ODD.BOO", librane::write_book_file(image));
    ASSERT_EQ(BkOpenBook(m_session, "C:\\ODD.BOO", &m_book), BKRC_OK);
    m_set.book = m_book;
    m_set.session = m_library;
    ASSERT_EQ(BkGetBookParts(m_book, &m_set.parts), BKRC_OK);
    ASSERT_EQ(BkBuildIndexList(m_set), BKRC_OK);

    struct Line {
        const char* text;
        std::uint16_t count;
        std::uint16_t level;   // where the references start
        std::uint32_t first_target;
        BKRC target_rc;
    };
    const std::vector<Line> lines {
        { " - A -", 0, 0, 0, 1 },
        { "    alpha, 1, 2", 2, 9, 2, BKRC_OK },
        { "beta", 0, 4, 0, 1 },
        { "gamma, 1", 1, 5, 2, BKRC_OK },
        { "delta", 0, 5, 0, 1 },
    };
    ASSERT_EQ(BkGetIndexCount(m_set), lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        BKNAVENTRY entry;
        ASSERT_EQ(BkGetIndexItem(m_set, i + 1, &entry), BKRC_OK);
        EXPECT_STREQ(entry.text, lines[i].text);
        EXPECT_EQ(entry.count, lines[i].count) << lines[i].text;
        EXPECT_EQ(entry.level, lines[i].level) << lines[i].text;
        std::uint32_t topic = 99;
        EXPECT_EQ(BkGetIndexTarget(m_set, i + 1, 1, &topic, 0), lines[i].target_rc) << lines[i].text;
        EXPECT_EQ(topic, lines[i].first_target) << lines[i].text;
    }
    std::uint32_t topic = 0;
    ASSERT_EQ(BkGetIndexTarget(m_set, 2, 2, &topic, 0), BKRC_OK);
    EXPECT_EQ(topic, 3u);
}

} // namespace
