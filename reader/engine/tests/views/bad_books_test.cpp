// Books whose records a compiler would never write: counts far past 16
// bits, levels and indents that are not digits, an index without its end,
// and a run of paragraph directives that reflow must get through.
#include "view_fixture.h"

#include <book_image.h>

namespace {

// Gives every character a width of 1, so a reflow width of 40 means 40 characters.
std::uint16_t per_char(void*, const char*, std::uint16_t count, std::uint8_t) { return count; }

librane::BookImage bad_book() {
    librane::BookImage image;
    // These 2000 records stand between the two text lines of topic 3. They show nothing
    // themselves, so a reader looking for the next line has to pass them all.
    std::vector<std::string> directives(2000, "CZ  P");
    std::vector<std::string> body { "CTOPIC 3", "SH1", "CHDLEVEL:H1", "ST  One", "CSUMMARY 99999999999 0",
                                    "   text one" };
    body.insert(body.end(), directives.begin(), directives.end());
    body.push_back("   after the directives");
    body.push_back("CEND");
    image.topics = {
        { "CTOPIC 0", "CBLDVERS=2.1", "CBOOKID=01/02/94 03:04:05", "CTITLE=Bad", "CSTITLE=", "CDOCNUM=BAD-1",
          "CTOPICS=4", "CCONTENTS=CONTENTS", "CFIGURES=", "CTABLES=", "CINDEX=INDEX", "CREFLOW=ON" },
        { "CTOPIC 1", "SH", "CHDLEVEL:H1", "ST  Contents", "CSUMMARY 0 0", "CTOCE 1 x ONE          One",
          "CTOCE 1 9 TWO Two" },
        { "CTOPIC 2", "SH", "CHDLEVEL:H1", "ST  Index", "CSUMMARY 0 0", "CIDELM;", "CITERM;alpha;q; ONE",
          "CITERM;beta;9; TWO", "CITERM no delimiter" },
        body,
        // A menu part claimed, but no "CMENU".
        { "CTOPIC 4", "SH2", "CHDLEVEL:H1", "ST  Two", "CSUMMARY 1 99999999", "   text two", "CEND" },
    };
    image.labels = { { "CONTENTS", 1, 1 }, { "INDEX", 2, 1 }, { "ONE", 3, 1 }, { "TWO", 3, 1 } };
    return image;
}

class BadBooks : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        write_host_file("BAD.BOO", librane::write_book_file(bad_book()));
        ASSERT_EQ(BkOpenBook(m_session, "C:\\BAD.BOO", &m_bad), BKRC_OK);
        BKBOOKPARTS parts;
        ASSERT_EQ(BkGetBookParts(m_bad, &parts), BKRC_OK);
    }
    // Expects the positioning to succeed, so it doesn't suit topic 4, whose missing menu makes
    // that call return BKRC_END.
    BKVIEW bad_view(std::int32_t topic, std::int32_t* count = nullptr) {
        const BKVIEW view = make_view(m_bad);
        std::int32_t lines = 0, first = 0;
        EXPECT_EQ(BkPositionView(view, topic, 0, &lines, &first), BKRC_OK) << topic;
        if (count != nullptr)
            *count = lines;
        return view;
    }
    BKBOOK m_bad { 0 };
};

TEST_F(BadBooks, HugeSummaryCountsStopAt16BitsAndTheLinesAtTheTopicsEnd) {
    std::int32_t count = 0;
    const BKVIEW view = bad_view(3, &count);
    // The claimed line count is held at 65535 and the heading adds one. The count is only what the
    // summary claims: reading the lines yields three.
    EXPECT_EQ(count, 65536);
    const std::vector<std::string> lines { "1 One", "text one", "after the directives" };
    EXPECT_EQ(all_lines(view), lines);
    BKLINE line;
    EXPECT_EQ(BkGetDisplayLine(view, 40000, &line), BKRC_END);
    EXPECT_EQ(BkGetDisplayLine(view, 70000, &line), BKRC_END);
}

TEST_F(BadBooks, AMenuPartWithoutItsMenuIsTheTopicsEnd) {
    const BKVIEW view = make_view(m_bad);
    std::int32_t count = -1, first = 0;
    // The call fails but still writes the count, so a caller can't take a filled count as a sign
    // of success.
    EXPECT_EQ(BkPositionView(view, 4, 0, &count, &first), BKRC_END);
    EXPECT_EQ(count, 1 + 1 + 65535);   // the menu's count stops at 16 bits with its heading
}

TEST_F(BadBooks, AThousandDirectivesInARowStillEndInLines) {
    const BKVIEW view = bad_view(3);
    // Reflow is turned on after the view is placed. Every line is shorter than 40 characters, so
    // none is broken and the result must equal the one without reflow.
    ASSERT_EQ(BkSetReflow(view, per_char, nullptr, 40), BKRC_OK);
    const std::vector<std::string> lines { "1 One", "text one", "after the directives" };
    EXPECT_EQ(all_lines(view), lines);
}

TEST_F(BadBooks, LevelsThatAreNotDigitsIndentByTheirBounds) {
    std::int32_t count = 0;
    const BKVIEW contents = bad_view(1, &count);
    EXPECT_EQ(count, 3);
    // The level "x" adds no indent. The entry with level 9 has the same 10 blanks after its label
    // and 18 more, so the indent goes between the label and the title.
    EXPECT_EQ(text(contents, 1), "ONE          One");
    EXPECT_EQ(text(contents, 2), "TWO" + std::string(10 + 18, ' ') + "Two");

    const BKVIEW index = bad_view(2, &count);
    EXPECT_EQ(count, 4);   // no "CENDINDEX": the topic's end ends it
    EXPECT_EQ(text(index, 1), "alpha  ONE");
    // In the index the indent stands before the term: none for the level "q" and 16 blanks for 9.
    EXPECT_EQ(text(index, 2), std::string(16, ' ') + "beta  TWO");
    BKLINE line;
    // The malformed term still counts as one of the four lines. Reading it gives BKRC_ABSENT,
    // while the index after it gives BKRC_END, so a bad line can be told from the end of the
    // topic.
    EXPECT_EQ(BkGetDisplayLine(index, 3, &line), BKRC_ABSENT);   // a term without delimiters
    EXPECT_EQ(BkGetDisplayLine(index, 4, &line), BKRC_END);
}

} // namespace
