// Book properties from front matter the compiler writes in one form only:
// an identification without a time, a lower-case reflow value, authors at
// the length limit or with an empty value among them; and face 9.
#include "altered_book.h"

#include <functional>

namespace {

using Properties = AlteredBookTest;
using Alteration = std::function<void(librane::BookImage&)>;

// The old author records are all removed first, so the image holds exactly the given list in the
// given order. Comparing rfind at position 0 with 0 is a prefix test, so a record with "CAUTHOR="
// further in is kept. An empty string still adds a record, one with no value.
void set_authors(librane::BookImage& image, const std::vector<std::string>& authors) {
    std::vector<std::string>& front = image.topics[0];
    front.erase(std::remove_if(front.begin(), front.end(),
                               [](const std::string& r) { return r.rfind("CAUTHOR=", 0) == 0; }),
                front.end());
    for (const std::string& a : authors)
        front.push_back("CAUTHOR=" + a);
}

TEST_F(Properties, FrontMatterVariants) {
    // The lengths sit on either side of the limit. 126 + 1 + 127 + 1 is 255, which fits; with b128
    // it is 256, which doesn't. In the second case "c" would still fit after a126 but is expected
    // to be missing, so joining stops at the first value that is too long.
    const std::string a126(126, 'a'), b127(127, 'b'), b128(128, 'b');
    const struct {
        const char* name;
        Alteration alter;
        std::int32_t time;
        int reflow;
        std::string authors;
    } cases[] = {
        { "NOTIME.BOO", [](librane::BookImage& i) { replace_record(i, 0, "CBOOKID=", "CBOOKID=03/01/94         "); },
          -1, 1, "Ann Writer Bob Editor " },
        { "LOWER.BOO", [](librane::BookImage& i) { replace_record(i, 0, "CREFLOW=", "CREFLOW=on"); }, 102030, 1,
          "Ann Writer Bob Editor " },
        { "REFLOFF.BOO", [](librane::BookImage& i) { replace_record(i, 0, "CREFLOW=", "CREFLOW=off"); }, 102030, 0,
          "Ann Writer Bob Editor " },
        // An empty value ends the joining wherever it stands.
        { "GAP.BOO", [](librane::BookImage& i) { set_authors(i, { "Ann", "", "Bob" }); }, 102030, 1, "Ann " },
        { "NOFIRST.BOO", [](librane::BookImage& i) { set_authors(i, { "", "Bob" }); }, 102030, 1, "" },
        // Each value with its blank: 255 characters fit, 256 do not.
        { "FULL.BOO", [&](librane::BookImage& i) { set_authors(i, { a126, b127, "c" }); }, 102030, 1,
          a126 + " " + b127 + " " },
        { "OVER.BOO", [&](librane::BookImage& i) { set_authors(i, { a126, b128, "c" }); }, 102030, 1, a126 + " " },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from a fresh image, so one alteration can't carry over into the next.
        librane::BookImage image = layout("engtest");
        c.alter(image);
        const BKBOOK book = open_image(image, c.name);
        BKBOOKFILEINFO file;
        ASSERT_EQ(BkQueryBookFile(m_session, (std::string("C:\\") + c.name).c_str(), &file), BKRC_OK);
        // The date is read as month, day, year: "03/01/94" becomes 19940301. An identification
        // without a time keeps its date and reports -1 for the time.
        EXPECT_EQ(file.date, 19940301);
        EXPECT_EQ(file.time, c.time);
        EXPECT_EQ(BkIsReflowAllowed(book), c.reflow);
        BKBOOKINFO info;
        ASSERT_EQ(BkGetBookInfo(book, &info), BKRC_OK);
        EXPECT_EQ(info.authors, c.authors);
        EXPECT_EQ(BkCloseBook(book), BKRC_OK);
    }
}

TEST_F(Properties, FaceNineIsShownCaseMapped) {
    librane::BookImage image = layout("engtest");
    // "First" in face 9, "line" in face 8 beside it.
    insert_record(image, 2, "   First line", "CFONT 3 5 9 9 4 8 ");
    const BKBOOK book = open_image(image, "FACE9.BOO");
    BKVIEW view = BK_NULL_HANDLE;
    ASSERT_EQ(BkCreateView(book, nullptr, 20000, &view), BKRC_OK);
    std::int32_t count = 0, first = 0;
    ASSERT_EQ(BkPositionView(view, 2, 0, &count, &first), BKRC_OK);
    BKLINE line;
    ASSERT_EQ(BkGetDisplayLine(view, 1, &line), BKRC_OK);
    EXPECT_EQ(std::string(line.text, line.text_length), "FIRST line of the first topic.");
    EXPECT_EQ(line.attributes[0] & BK_ATTR_FACE, 9);
    EXPECT_EQ(line.attributes[6] & BK_ATTR_FACE, 8);
}

} // namespace
