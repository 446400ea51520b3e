// The contents and index topics: their own line layouts, the links on
// them, and positioning at a record of the contents.
#include "book_objects.h"
#include "view_fixture.h"

namespace {

using SpecialTopics = ViewTest;

struct Expected {
    std::int32_t n;
    const char* text;
    const char* attributes;
};

void expect_lines(BKVIEW view, const std::vector<Expected>& lines) {
    for (const Expected& e : lines) {
        BKLINE line;
        ASSERT_EQ(BkGetDisplayLine(view, e.n, &line), BKRC_OK) << e.n;
        EXPECT_EQ(std::string(line.text, line.text_length), e.text) << e.n;
        EXPECT_EQ(attribute_letters(line), e.attributes) << e.n;
        EXPECT_EQ(line.source_length, line.text_length) << e.n;
        EXPECT_EQ(line.kind, 0) << e.n;
    }
}

std::vector<std::string> object_ids(BKVIEW view, std::int32_t line, std::uint16_t column,
                                    std::uint16_t type) {
    std::uint16_t count = 0, flag = 0;
    BKLINK list = 0;
    EXPECT_EQ(BkGetObjectsAt(view, line, column, 0, &count, &flag, &list), BKRC_OK);
    std::vector<std::string> ids;
    for (std::uint16_t i = 1; i <= count; ++i) {
        const BKOBJECT* object = nullptr;
        EXPECT_EQ(BkGetLinkItem(list, i, &object), BKRC_OK);
        EXPECT_EQ(object->get16(BKOBJ_TYPE_AT), type);
        std::string id;
        for (std::size_t at = BKOBJ_ID_AT; object->get16(at) != 0; at += 2)
            id += static_cast<char>(object->get16(at));
        ids.push_back(id);
    }
    if (list != 0)
        BkFreeLinkList(list);
    return ids;
}

TEST_F(SpecialTopics, ContentsEntriesShowTheirNumberAsALinkThenIndentAndTitle) {
    std::int32_t count = 0;
    const BKVIEW view = view_at("CONTENTS", &count);
    EXPECT_EQ(count, 8);   // the heading, one entry per topic, the text line
    expect_lines(view, {
        { 2, "1            Paragraphs", "L......................" },
        // Level 2: the number padded to 13, then 2 blanks per indent level.
        { 3, "1.1            Faces and links", "LLL..........................." },
        { 5, "2            Long paragraph", "L.........................." },
        { 7, "Read the topics in order.", "........................." },
    });
    BKLINE line;
    EXPECT_EQ(BkGetDisplayLine(view, count, &line), BKRC_END);
    // A click on the number is the entry's label; one on the title is none.
    EXPECT_EQ(object_ids(view, 3, 0, BKOBJ_CONTENTS), std::vector<std::string> { "1.1" });
    EXPECT_EQ(object_ids(view, 3, 2, BKOBJ_CONTENTS), std::vector<std::string> { "1.1" });
    EXPECT_TRUE(object_ids(view, 3, 20, BKOBJ_CONTENTS).empty());
    EXPECT_TRUE(object_ids(view, 0, 0, BKOBJ_CONTENTS).empty());
    // Reading went on from the place the lookups left.
    EXPECT_EQ(text(view, 4), "1.2            Menu topic");
}

TEST_F(SpecialTopics, IndexTermsIndentByLevelAndMarkTheirReferences) {
    std::int32_t count = 0;
    const BKVIEW view = view_at("INDEX", &count);
    expect_lines(view, {
        { 1, "A", "{" },   // a letter heading, face 27
        { 2, "alpha  1.1", ".......LLL" },
        { 3, "  beta  1.1", "........LLL" },
        { 5, "gamma  1.2", ".......LLL" },
    });
    EXPECT_EQ(count, 6);
    BKLINE line;
    EXPECT_EQ(BkGetDisplayLine(view, 6, &line), BKRC_END);   // "CENDINDEX"
    EXPECT_EQ(object_ids(view, 3, 9, BKOBJ_INDEX), std::vector<std::string> { "1.1" });
    EXPECT_TRUE(object_ids(view, 3, 3, BKOBJ_INDEX).empty());   // on the term
    EXPECT_TRUE(object_ids(view, 3, 6, BKOBJ_INDEX).empty());   // on a blank
    EXPECT_TRUE(object_ids(view, 1, 0, BKOBJ_INDEX).empty());
    // Two views of the index agree after one of them looked things up.
    const BKVIEW other = view_at("INDEX");
    EXPECT_EQ(all_lines(other), all_lines(view));
}

} // namespace
