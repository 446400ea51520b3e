// Indented and hanging paragraphs as the book compiler writes them, in
// record mode and reflowed; labels inside a topic; objects on reflowed lines.
#include "book_objects.h"
#include "view_fixture.h"

#include <string>
#include <utility>
#include <vector>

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

// The objects under a position of a reflowed line: a link that the line
// broke away from its record's start, and a menu item.
TEST_F(Layouts, LinksAndMenuItemsOfReflowedLines) {
    const auto objects = [](BKVIEW view, std::int32_t line, std::uint16_t column) {
        std::uint16_t count = 0, flag = 0;
        BKLINK list = 0;
        EXPECT_EQ(BkGetObjectsAt(view, line, column, 0, &count, &flag, &list), BKRC_OK);
        std::vector<std::pair<std::uint16_t, std::string>> found;
        for (std::uint16_t i = 1; i <= count; ++i) {
            const BKOBJECT* object = nullptr;
            EXPECT_EQ(BkGetLinkItem(list, i, &object), BKRC_OK);
            const std::uint16_t type = object->get16(BKOBJ_TYPE_AT);
            // A link's target id, or a menu item's label.
            std::string id;
            for (std::size_t at = type == BKOBJ_LINK ? BKOBJ_TARGET_AT : BKOBJ_ID_AT; object->get16(at) != 0; at += 2)
                id += static_cast<char>(object->get16(at));
            found.emplace_back(type, id);
        }
        if (list != 0)
            BkFreeLinkList(list);
        return found;
    };
    using Found = std::vector<std::pair<std::uint16_t, std::string>>;
    const BKVIEW second = layout_view(true);
    std::int32_t count = 0, first = 0;
    ASSERT_EQ(BkGoToLabel(second, "SECOND", &count, &first), BKRC_OK);
    ASSERT_EQ(text(second, 1), "Read on and see ");
    ASSERT_EQ(text(second, 2), "the label here.");
    EXPECT_EQ(objects(second, 2, 2), (Found { { BKOBJ_LINK, "INBODY" } }));
    EXPECT_EQ(objects(second, 2, 12), Found {});
    EXPECT_EQ(objects(second, 1, 2), Found {});
    const BKVIEW menu = make_view();
    ASSERT_EQ(BkGoToLabel(menu, "MENU", &count, &first), BKRC_OK);
    ASSERT_EQ(BkSetReflow(menu, one_pixel_each, nullptr, 20), BKRC_OK);
    const std::vector<std::string> lines { "1.2 Menu topic", "Menu text one.", "Menu text two.", "Subtopics",
                                           "PARA Back to paragraphs", "FACES The faces" };
    EXPECT_EQ(all_lines(menu), lines);
    EXPECT_EQ(objects(menu, 5, 1), (Found { { BKOBJ_MENUITEM, "FACES" } }));
    EXPECT_EQ(objects(menu, 3, 0), Found {});   // the menu heading
}

} // namespace
