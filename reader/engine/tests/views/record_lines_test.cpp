// Record-mode display lines: one line per record with the formatter's faces,
// links and picture kind, the menu part, the heading, two views of one book
// read in turn.
#include "view_fixture.h"

namespace {

using RecordLines = ViewTest;

TEST_F(RecordLines, EachTopicShowsItsRecordsWithFacesLinksAndMenu) {
    // In the attribute strings z stands for a character with a face, L for one of a link and a dot
    // for a plain one, one letter per character of the text: "bold" sits at columns 2 to 5 and
    // "link" at 18 to 21. Each entry carries its own line number because only some lines of a
    // topic are listed.
    struct Line {
        std::int32_t n;
        const char* text;
        const char* attributes;
        std::uint16_t kind;
    };
    const struct {
        const char* label;
        std::int32_t count;
        std::vector<Line> lines;
    } topics[] = {
        { "PARA", 8, {
            { 0, "1 Paragraphs", "zzzzzzzzzzzz", 0 },
            { 1, "  alpha beta gamma", "..................", 0 },
            { 4, " ", ".", 0 },
            { 7, "thirteen fourteen fifteen sixteen", ".................................", 0 } } },
        { "FACES", 3, {
            { 1, "A bold word and a link here.", "..zzzz............LLLL......", 0 },
            { 2, "LOGO", "LLLL", 1 } } },
        { "MENU", 6, {
            { 2, "Menu text two.", "..............", 0 },
            { 3, "Subtopics", ".........", 0 },
            { 4, "PARA Back to paragraphs", "LLLL...................", 0 },
            { 5, "FACES The faces", "LLLLL..........", 0 } } },
    };
    for (const auto& topic : topics) {
        std::int32_t count = 0;
        const BKVIEW view = view_at(topic.label, &count);
        EXPECT_EQ(count, topic.count) << topic.label;
        for (const Line& expected : topic.lines) {
            BKLINE line;
            ASSERT_EQ(BkGetDisplayLine(view, expected.n, &line), BKRC_OK) << topic.label << expected.n;
            EXPECT_EQ(std::string(line.text, line.text_length), expected.text) << topic.label << expected.n;
            EXPECT_EQ(attribute_letters(line), expected.attributes) << topic.label << expected.n;
            EXPECT_EQ(line.kind, expected.kind) << topic.label << expected.n;
            EXPECT_EQ(line.line_number, expected.n);
            EXPECT_EQ(line.line_count, topic.count);
        }
        BKLINE line;
        // Lines run from 0 to count - 1, so the count itself and -1 are the nearest numbers
        // outside the topic.
        EXPECT_EQ(BkGetDisplayLine(view, topic.count, &line), BKRC_END) << topic.label;
        EXPECT_EQ(BkGetDisplayLine(view, -1, &line), BKRC_END) << topic.label;
    }
}

TEST_F(RecordLines, TheHeadingLineCarriesTheLevelFaceAsStyle) {
    const BKVIEW para = view_at("PARA");
    const BKVIEW faces = view_at("FACES");
    BKLINE line;
    ASSERT_EQ(BkGetDisplayLine(para, 0, &line), BKRC_OK);
    EXPECT_EQ(line.style, 26);
    ASSERT_EQ(BkGetDisplayLine(faces, 0, &line), BKRC_OK);
    EXPECT_EQ(line.style, 27);
    // The same BKLINE still holds 27 from the call above, so the 0 shows that the style is written
    // for body lines too.
    ASSERT_EQ(BkGetDisplayLine(faces, 1, &line), BKRC_OK);
    EXPECT_EQ(line.style, 0);
}

TEST_F(RecordLines, TwoViewsReadInTurnEachKeepTheirOwnTopic) {
    const BKVIEW a = view_at("PARA");
    const BKVIEW b = view_at("LONG");
    std::vector<std::string> seen_a, seen_b;
    // After the first read, each call follows one that read the other topic, so a view relying on
    // the place the last call left would show the wrong text. Eight lines are the whole of PARA,
    // which lets seen_a be compared with a fresh view read straight through.
    for (std::int32_t n = 0; n < 8; ++n) {
        seen_a.push_back(text(a, n));
        seen_b.push_back(text(b, n));
    }
    EXPECT_EQ(seen_a, all_lines(view_at("PARA")));
    EXPECT_EQ(seen_b[0], "2 Long paragraph");
    EXPECT_EQ(seen_b[7], "w7a w7b w7c w7d");
}

TEST_F(RecordLines, AnotherTopicsHeadingDoesNotMoveTheView) {
    const BKVIEW view = view_at("PARA");
    EXPECT_EQ(text(view, 1), "  alpha beta gamma");
    BKTOPICHEADING heading;
    // Starts non-empty so that the empty string checked below must have been written by the call.
    char security[64] = "x";
    ASSERT_EQ(BkGetTopicHeading(view, 4, &heading, security, sizeof security), BKRC_OK);
    EXPECT_STREQ(heading.title, "Menu topic");
    EXPECT_STREQ(heading.number, "1.2");
    EXPECT_EQ(heading.topic, 4);
    EXPECT_STREQ(security, "");
    EXPECT_EQ(text(view, 2), "    delta epsilon");
    // -1 asks for the heading of the view's own topic, and the security text can be left out with
    // a null buffer of size 0.
    ASSERT_EQ(BkGetTopicHeading(view, -1, &heading, nullptr, 0), BKRC_OK);
    EXPECT_STREQ(heading.title, "Paragraphs");
    EXPECT_EQ(text(view, 3), "    zeta");
    EXPECT_EQ(BkGetTopicHeading(view, 99, &heading, nullptr, 0), BKRC_ABSENT);
}

} // namespace

namespace {

TEST_F(RecordLines, DisplayPositionsNameTheirLineAndColumn) {
    // "MENU": heading, two text lines, then the menu heading and two items.
    const BKVIEW view = view_at("MENU");
    const struct {
        std::int32_t line;
        std::uint16_t column;
        BKRC rc;
        std::uint16_t book_line, book_column;
    } cases[] = {
        { 0, 4, BKRC_OK, 0, 4 },   // the heading
        { 2, 5, BKRC_OK, 2, 5 },
        { 4, 1, BKRC_OK, 4, 1 },   // a menu item
        { -1, 3, BKRC_END, 0, 0 }, // before the topic: no record
        { 6, 0, BKRC_END, 0, 0 },  // past its last line
    };
    for (const auto& c : cases) {
        // Starting from 9:9 shows that a position outside the topic still writes 0:0. The accepted
        // rows come back with the same numbers, since in record mode a display line is one record.
        BKBOOKPOSITION book { 9, 9 };
        EXPECT_EQ(BkMapDisplayPosition(view, BKDISPLAYPOSITION { c.line, c.column }, &book), c.rc) << c.line;
        EXPECT_EQ(book.line, c.book_line) << c.line;
        EXPECT_EQ(book.column, c.book_column) << c.line;
    }
}

} // namespace
