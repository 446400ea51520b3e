// Positioning a view: by topic number (relative ones included), by label,
// the first line, the view options and the selection.
#include "view_fixture.h"

namespace {

using Positioning = ViewTest;

// A positive topic number is absolute and a negative one is relative to the view's topic: -2 steps
// forward, -3 steps back. A refused call returns BKRC_ABSENT and leaves the view on the topic it
// had.
TEST_F(Positioning, TopicNumbersAndFirstLines) {
    const BKVIEW view = make_view();
    std::int32_t count = -5, first = -5;
    ASSERT_EQ(BkPositionView(view, 2, 0, &count, &first), BKRC_OK);
    EXPECT_EQ(count, 8);
    EXPECT_EQ(text(view, 0), "1 Paragraphs");
    // The rows run in order on one view, so each topic_after also depends on the rows above: -2
    // moves from 2 to 3, -3 returns to 2, and the refusal of 0 must then leave 2. Moving a row
    // changes what later ones expect.
    const struct {
        std::int32_t topic, first;
        BKRC rc;
        std::uint16_t topic_after;
    } cases[] = {
        { -2, 0, BKRC_OK, 3 },          // the next topic
        { -3, 0, BKRC_OK, 2 },          // and back
        { 0, 0, BKRC_ABSENT, 2 },
        { 0x10000, 0, BKRC_ABSENT, 2 }, // only the low half is a topic, and 0 is none
        { 0x10003, 0, BKRC_OK, 3 },
        { 2, 0, BKRC_OK, 2 },
        { -7, 0, BKRC_ABSENT, 2 },
        { 99, 0, BKRC_ABSENT, 2 },
        { 2, 65535, BKRC_ABSENT, 2 },
        { 2, 65536, BKRC_OK, 2 },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BkPositionView(view, c.topic, c.first, &count, &first), c.rc) << c.topic << " " << c.first;
        std::uint16_t topic = 0;
        ASSERT_EQ(BkGetViewTopic(view, &topic), BKRC_OK);
        EXPECT_EQ(topic, c.topic_after) << c.topic;
    }
    ASSERT_EQ(BkPositionView(view, 1, 0, &count, &first), BKRC_OK);
    EXPECT_EQ(BkPositionView(view, -3, 0, &count, &first), BKRC_ABSENT);
    // The last topic has no next one.
    std::uint32_t topics = 0;
    // Topics are numbered from 1, so the count is also the number of the last topic.
    ASSERT_EQ(BkGetTopicCount(m_book, &topics), BKRC_OK);
    ASSERT_EQ(BkPositionView(view, static_cast<std::int32_t>(topics), 0, &count, &first), BKRC_OK);
    EXPECT_EQ(BkPositionView(view, -2, 0, &count, &first), BKRC_ABSENT);
}

TEST_F(Positioning, KeepingTheTopicMovesTheFirstLineOnly) {
    const BKVIEW view = view_at("MENU");
    std::int32_t count = -5, first = -5;
    ASSERT_EQ(BkPositionView(view, -1, 3, &count, &first), BKRC_OK);
    EXPECT_EQ(count, -5);   // not written
    EXPECT_EQ(first, 3);
    EXPECT_EQ(text(view, 0), "Subtopics");
    EXPECT_EQ(text(view, -1), "Menu text two.");
    BKLINE line;
    EXPECT_EQ(BkGetDisplayLine(view, 3, &line), BKRC_END);
}

TEST_F(Positioning, LabelsAndHeadings) {
    const BKVIEW view = make_view();
    std::int32_t count = 0, first = 7;
    EXPECT_EQ(BkGoToLabel(view, "   ", &count, &first), BKRC_ABSENT);
    EXPECT_EQ(BkGoToLabel(view, "NO SUCH THING", &count, &first), BKRC_ABSENT);
    // Leading blanks and letter case do not matter: this finds the label FACES.
    ASSERT_EQ(BkGoToLabel(view, "  faces", &count, &first), BKRC_OK);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(text(view, 0), "1.1 Faces and links");
    std::uint16_t version = 0;
    ASSERT_EQ(BkGetFormatVersion(view, &version), BKRC_OK);
    EXPECT_EQ(version, 4);
}

TEST_F(Positioning, TheSelectionBelongsToOneTopicAndComesOutOrdered) {
    const BKVIEW view = view_at("PARA");
    const BKVIEW other = view_at("MENU");
    BKSELECTION selection;
    EXPECT_EQ(BkGetSelection(view, &selection), BKRC_ABSENT);
    const BKSELECTIONPOINT anchor { 5, 10 }, end { 5, 3 };
    BKVIEWOPTION option;
    option.kind = 6;
    option.value = 1;
    option.point = &anchor;
    ASSERT_EQ(BkSetViewOption(view, option), BKRC_OK);
    option.point = &end;
    ASSERT_EQ(BkSetViewOption(view, option), BKRC_OK);
    ASSERT_EQ(BkGetSelection(view, &selection), BKRC_OK);
    EXPECT_EQ(selection.topic, 2);
    EXPECT_EQ(selection.start_line, 5);
    EXPECT_EQ(selection.start_column, 3);
    EXPECT_EQ(selection.end_line, 5);
    EXPECT_EQ(selection.end_column, 10);
    // A selection that lies in another topic than this view's is told apart from having none:
    // BKRC_END here, BKRC_ABSENT above.
    EXPECT_EQ(BkGetSelection(other, nullptr), BKRC_END);
    // Positioning any view of the book clears it.
    std::int32_t count = 0, first = 0;
    ASSERT_EQ(BkPositionView(other, -1, 0, &count, &first), BKRC_OK);
    EXPECT_EQ(BkGetSelection(view, nullptr), BKRC_ABSENT);
}

TEST_F(Positioning, ReflowOptionWithoutACacheLeavesRecordMode) {
    const BKVIEW view = view_at("PARA");
    BKVIEWOPTION option;
    option.kind = 2;
    option.value = 1;
    option.width = 20;
    ASSERT_EQ(BkSetViewOption(view, option), BKRC_OK);
    BKLINE line;
    // Reflowed at width 20, this text would end in a blank, so the bare text and kind 0 show that
    // records are still served.
    ASSERT_EQ(BkGetDisplayLine(view, 1, &line), BKRC_OK);
    EXPECT_EQ(line.kind, 0);
    EXPECT_EQ(std::string(line.text), "  alpha beta gamma");
    EXPECT_EQ(BkSetViewOption(BK_NULL_HANDLE, option), BKRC_BADHANDLE);
}

} // namespace
