// Indented and hanging paragraphs as the book compiler writes them, in
// record mode and reflowed, and labels that stand inside a topic's body.
#include "book_objects.h"
#include "view_fixture.h"

namespace {

std::uint16_t one_pixel_each(void*, const char*, std::uint16_t count, std::uint8_t) { return count; }

class Layouts : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        m_layouts = open_book(std::string(VIEW_TEST_BOOKS) + "/LAYOUT.BOO");
    }
    BKVIEW layout_view(bool reflow) {
        const BKVIEW view = make_view(m_layouts);
        if (reflow) {
            EXPECT_EQ(BkSetReflow(view, one_pixel_each, nullptr, 20), BKRC_OK);
        }
        return view;
    }
    BKBOOK m_layouts { 0 };
};

TEST_F(Layouts, IndentedAndHangingParagraphsKeepEveryWord) {
    const BKVIEW records = layout_view(false);
    std::int32_t count = 0, first = 0;
    ASSERT_EQ(BkGoToLabel(records, "LAYOUTS", &count, &first), BKRC_OK);
    // The records carry their indents as blanks.
    EXPECT_EQ(all_lines(records), (std::vector<std::string> {
                                      "1 Layouts", "alpha beta gamma", "    delta epsilon", "    zeta",
                                      "  Text after the label.", "    More text.", " ", "Last line." }));
    const BKVIEW reflowed = layout_view(true);
    ASSERT_EQ(BkGoToLabel(reflowed, "LAYOUTS", &count, &first), BKRC_OK);
    // "hang 7": the first line from the margin, the others indented by 4;
    // "indent 5 7": the first line by 2, the others by 4.
    EXPECT_EQ(all_lines(reflowed), (std::vector<std::string> {
                                       "1 Layouts", "alpha beta gamma ", "    delta epsilon ", "    zeta",
                                       "  Text after the ", "    label. More ", "    text.", " ", "Last line." }));
    // The font run still covers its word, behind the indent.
    BKLINE line;
    for (const BKVIEW view : { records, reflowed }) {
        ASSERT_EQ(BkGetDisplayLine(view, 2, &line), BKRC_OK);
        EXPECT_EQ(attribute_letters(line).substr(0, 17), "..........zzzzzzz");
    }
}

TEST_F(Layouts, ALabelInsideATopicShowsItsTopicFromTheLabel) {
    for (const bool reflow : { false, true }) {
        SCOPED_TRACE(reflow ? "reflowed" : "records");
        const BKVIEW view = layout_view(reflow);
        std::int32_t count = 0, first = -1;
        ASSERT_EQ(BkGoToLabel(view, "inbody", &count, &first), BKRC_OK);
        EXPECT_EQ(count, 8);
        EXPECT_EQ(first, 4);
        EXPECT_EQ(text(view, 0), reflow ? "  Text after the " : "  Text after the label.");
        EXPECT_EQ(text(view, -4), "1 Layouts");
        std::uint16_t topic = 0;
        ASSERT_EQ(BkGetViewTopic(view, &topic), BKRC_OK);
        EXPECT_EQ(topic, 1);
    }
}

} // namespace
