// Books whose records a compiler would never write: huge counts, levels that
// are not digits, directives and headings that do not parse.
#include "list_fixture.h"
#include "formatted_line.h"

#include <book_image.h>

#include <string>
#include <vector>

namespace {

using Records = std::vector<std::string>;

librane::BookImage bad_book() {
    librane::BookImage image;
    // The index of an entry is its topic number, with the front matter at 0, and records within a
    // topic count from 0 as well. The tests position by these numbers, so adding or moving records
    // here changes where they start.
    image.topics = {
        { "CTOPIC 0", "CBLDVERS=2.1", "CBOOKID=01/02/94 03:04:05", "CTITLE=Bad", "CSTITLE=", "CDOCNUM=BAD-1",
          "CTOPICS=99999999999", "CCONTENTS=CONTENTS", "CFIGURES=FIGURES", "CTABLES=", "CINDEX=", "CREFLOW=ON" },
        { "CTOPIC 1", "SH", "CHDLEVEL:H1", "ST  Contents", "CSUMMARY 0 0",
          "CTOCE x 0 1             One", "CTOCE 1 0 FIGURES       Figures" },
        { "CTOPIC 2", "SH", "CHDLEVEL:H1", "ST  Figures", "CSUMMARY 4294967296999 0",
          "CSELECT 3 5 TOPONE", "   First", "   Second", "CFONT 3 5 H ", "   Third" },
        { "CTOPIC 3", "SH3", "ST  Three", "CSUMMARY 4 0", "CZ  L   IND 2 7", "   after a bad directive",
          "CZ  L   IND 5 1", "   a negative indent", "SH9", "   last" },
        { "CTOPIC 4", "SH4", "ST  Four", "CSUMMARY 1 0", "CZ  F", "CZ  L   IND 5 7", "   text" },
    };
    // Label "1" leads to topic 3 and not to topic 1, which tells a target found by label from one
    // taken as a topic number.
    image.labels = { { "1", 3, 1 }, { "CONTENTS", 1, 1 }, { "FIGURES", 2, 1 }, { "ONE", 3, 1 } };
    return image;
}

class BadBooks : public NavigatorTest {
protected:
    void SetUp() override {
        NavigatorTest::SetUp();
        write_host_file("BAD.BOO", librane::write_book_file(bad_book()));
        ASSERT_EQ(BkOpenBook(m_session, "C:\\BAD.BOO", &m_book), BKRC_OK);
        // The lists need both before they are built. The session member takes m_library, the
        // library's session, and not m_session.
        m_set.book = m_book;
        m_set.session = m_library;
    }
};

TEST_F(BadBooks, HugeCountsAndOddLevelsStayBounded) {
    // Comes before the figures list because it fills in the book parts.
    ASSERT_EQ(BkBuildTopicsList(m_set), BKRC_OK);
    // Two entries against a topic count far past 16 bits: targets by label.
    EXPECT_EQ(BkGetTopicsCount(m_set), 2);
    EXPECT_NE(m_set.topics->flags & BKLIST_LABEL_MODE, 0);
    BKNAVENTRY entry;
    ASSERT_EQ(BkGetTopicsItem(m_set, 1, &entry), BKRC_OK);
    EXPECT_EQ(entry.level, 0);   // "x" is no level
    EXPECT_EQ(entry.marker, '-');
    EXPECT_STREQ(entry.text, "One");
    std::uint32_t topic = 0;
    // The contents entry "One" names label 1, which is topic 3; the next entry names FIGURES,
    // topic 2.
    ASSERT_EQ(BkGetTopicsTarget(m_set, 1, &topic, 0), BKRC_OK);
    EXPECT_EQ(topic, 3u);
    ASSERT_EQ(BkGetTopicsTarget(m_set, 2, &topic, 0), BKRC_OK);
    EXPECT_EQ(topic, 2u);

    ASSERT_EQ(BkBuildFiguresList(m_set), BKRC_OK);
    EXPECT_EQ(BkGetFiguresCount(m_set), 3);   // the topic ends after three
    const char* captions[] { "First", "Second", "Third" };
    for (std::uint32_t i = 1; i <= 3; ++i) {
        ASSERT_EQ(BkGetFiguresItem(m_set, i, &entry), BKRC_OK);
        EXPECT_STREQ(entry.text, captions[i - 1]);
        // Figures without a link of their own take the one before.
        std::uint16_t link[256] {};
        // TOPONE, ahead of "First", is the one link in the figures topic and leads to label ONE in
        // topic 3, so all three captions must give 3.
        ASSERT_EQ(BkGetFiguresTarget(m_set, i, link, 256, &topic, 0), BKRC_OK);
        EXPECT_EQ(topic, 3u) << i;
    }
    EXPECT_EQ(BkGetFiguresItem(m_set, 4, &entry), BKRC_END);
    // The largest 16-bit item number has to end the same way as the first one past the list.
    EXPECT_EQ(BkGetFiguresItem(m_set, 65535, &entry), BKRC_END);
}

TEST_F(BadBooks, AHugeTopicCountEndsWithTheBooksTopics) {
    librane::BookImage image = bad_book();
    // Index 7 is the CCONTENTS= record of bad_book's front matter and moves if records are put in
    // before it.
    image.topics[0][7] = "CCONTENTS=";   // topics from their headings
    write_host_file("BAD2.BOO", librane::write_book_file(image));
    // A set of its own beside the fixture's m_set, so this test frees its lists and closes its
    // book itself.
    BKNAVSET set;
    ASSERT_EQ(BkOpenBook(m_session, "C:\\BAD2.BOO", &set.book), BKRC_OK);
    set.session = m_library;
    ASSERT_EQ(BkBuildTopicsList(set), BKRC_OK);
    EXPECT_EQ(BkGetTopicsCount(set), 4);
    BKNAVENTRY entry;
    ASSERT_EQ(BkGetTopicsItem(set, 4, &entry), BKRC_OK);
    EXPECT_STREQ(entry.number_text, "4");
    EXPECT_STREQ(entry.text, "Four");
    EXPECT_EQ(BkGetTopicsItem(set, 5, &entry), BKRC_END);
    BkFreeNavigatorLists(set);
    BkCloseBook(set.book);
}

// Each error is reported for one call, and the next call goes on with the following record, so a
// bad directive or heading costs the topic nothing else.
TEST_F(BadBooks, DirectivesAndHeadingsThatDoNotParse) {
    BKVIEW handle = BK_NULL_HANDLE;
    ASSERT_EQ(BkCreateView(m_book, nullptr, 20000, &handle), BKRC_OK);
    // The positioning and formatting calls work on the object itself, which is looked up from the
    // handle.
    ViewObject& view = *find_masked<ViewObject>(handle);
    std::int32_t lines = 0, first = 0;
    // Record 1 of topic 3 is its "SH3", so the heading is the first thing read.
    ASSERT_EQ(BkPositionAtRecord(view, 3, 1, &lines, &first), BKRC_OK);
    view.flags |= 0x20;
    struct Step {
        BKRC rc;
        const char* text;
        std::uint8_t style;
        BKLAYOUTSTATE layout;
    };
    // Each layout is the state after that step. An indent is its column less 3: IND 5 1 gives 5 -
    // 3 = 2 for the first line, while 1 - 3 = -2 is held at 0. In IND 2 7 the first column already
    // falls short, so the directive fails with the mode set to 1 and both indents still 0.
    const std::vector<Step> steps {
        { BKRC_OK, "3 Three", 26, { 0, 0, 0 } },               // no "CHDLEVEL": face 26
        { BKRC_FORMAT, "", 0, { 1, 0, 0 } },                   // first column 2
        { BKRC_OK, "after a bad directive", 0, { 1, 0, 0 } },
        { BKRC_BREAK, "", 0, { 1, 2, 0 } },                    // other column 1: no indent
        { BKRC_OK, "a negative indent", 0, { 1, 2, 0 } },
        { BKRC_FORMAT, "9", 0, { 1, 2, 0 } },                  // a heading without its title
        { BKRC_OK, "last", 0, { 1, 2, 0 } },
        { BKRC_END, "", 0, { 1, 2, 0 } },
    };
    // Both are kept across the calls, since a directive sets the layout for the lines after it.
    BKLAYOUTSTATE layout;
    BKREADSTATE read;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(i);
        const Formatted f = format_next(m_library, view, layout, read);
        EXPECT_EQ(f.rc, steps[i].rc);
        EXPECT_EQ(f.text, steps[i].text);
        EXPECT_EQ(f.style, steps[i].style);
        EXPECT_EQ(layout.mode, steps[i].layout.mode);
        EXPECT_EQ(layout.first_indent, steps[i].layout.first_indent);
        EXPECT_EQ(layout.other_indent, steps[i].layout.other_indent);
    }
}

TEST_F(BadBooks, DirectivesInARowAreEachReportedOnce) {
    BKVIEW handle = BK_NULL_HANDLE;
    ASSERT_EQ(BkCreateView(m_book, nullptr, 20000, &handle), BKRC_OK);
    ViewObject& view = *find_masked<ViewObject>(handle);
    std::int32_t lines = 0, first = 0;
    ASSERT_EQ(BkPositionAtRecord(view, 4, 3, &lines, &first), BKRC_OK);   // after the title
    view.flags |= 0x20;
    BKLAYOUTSTATE layout;
    BKREADSTATE read;
    // Two directives give one break each, then comes the text. Reading on past the end repeats
    // BKRC_END.
    const BKRC expected[] { BKRC_BREAK, BKRC_BREAK, BKRC_OK, BKRC_END, BKRC_END };
    for (BKRC rc : expected)
        EXPECT_EQ(format_next(m_library, view, layout, read).rc, rc);
    ASSERT_EQ(BkPositionAtRecord(view, 4, 3, &lines, &first), BKRC_OK);
    // The move does not touch the read state, which still stands at the end of the topic, so it is
    // cleared by hand. The layout is left as it was.
    read = BKREADSTATE {};
    // These two calls use up the directives, so that the third returns the text line.
    format_next(m_library, view, layout, read);
    format_next(m_library, view, layout, read);
    const Formatted f = format_next(m_library, view, layout, read);
    EXPECT_EQ(f.text, "text");
    EXPECT_EQ(f.flags, BKFMT_PARAGRAPH);
    // IND 5 7 gives the indents 5 - 3 = 2 and 7 - 3 = 4.
    EXPECT_EQ(layout.mode, 1);
    EXPECT_EQ(layout.first_indent, 2);
    EXPECT_EQ(layout.other_indent, 4);
}

} // namespace
