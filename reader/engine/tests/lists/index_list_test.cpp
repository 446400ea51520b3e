#include "list_fixture.h"

#include <book_image.h>

#include <algorithm>
#include <string>
#include <tuple>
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
// digits, empty and blank references, a term with nothing after it, a
// reference with a blank inside.
TEST_F(NavigatorTest, IndexTermsOfOddRecords) {
    librane::BookImage image;
    image.topics = {
        { "CTOPIC 0", "CBLDVERS=2.1", "CBOOKID=01/02/94 03:04:05", "CTITLE=Odd", "CSTITLE=", "CDOCNUM=ODD-1",
          "CTOPICS=3", "CCONTENTS=", "CFIGURES=", "CTABLES=", "CINDEX=INDEX", "CREFLOW=ON" },
        { "CTOPIC 1", "SH", "ST  Index", "CIDELM;", "CGPSEP  A", "CITERM;alpha; 3; 1;;  ; 2", "CITERM;beta",
          "CITERM;gamma;x; 1", "CITERM;delta;;", "CITERM;eps;1; 1 2", "CENDINDEX" },
        { "CTOPIC 2", "SH", "ST  One", "   one" },
        { "CTOPIC 3", "SH", "ST  Two", "   two" },
    };
    image.labels = { { "INDEX", 1, 1 }, { "1", 2, 1 }, { "2", 3, 1 } };
    build_index_of("ODD.BOO", image);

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
        // The first reference runs to the first comma: "1 2" is no label.
        { "eps, 1 2", 1, 3, 0, BKRC_OK },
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

// The book of one index topic made of these entry records.
librane::BookImage index_book(const std::vector<std::string>& entries) {
    std::vector<std::string> index { "CTOPIC 1", "SH", "ST  Index", "CIDELM;" };
    index.insert(index.end(), entries.begin(), entries.end());
    index.push_back("CENDINDEX");
    librane::BookImage image;
    image.topics = {
        { "CTOPIC 0", "CBLDVERS=2.1", "CBOOKID=01/02/94 03:04:05", "CTITLE=Terms", "CSTITLE=", "CDOCNUM=TERMS-1",
          "CTOPICS=1", "CCONTENTS=", "CFIGURES=", "CTABLES=", "CINDEX=INDEX", "CREFLOW=ON" },
        index,
    };
    image.labels = { { "INDEX", 1, 1 } };
    return image;
}

// An index entry's record and the line, count and level it shows.
struct IndexLineCase {
    std::string record;
    std::string text;
    std::uint16_t count;
    std::uint16_t level;
};

class IndexLines : public NavigatorTest {
protected:
    // Builds a book whose index holds the cases' records, in their order, and
    // checks every item against its case.
    void expect_lines(const std::string& name, const std::vector<IndexLineCase>& cases) {
        std::vector<std::string> records;
        for (const IndexLineCase& line : cases)
            records.push_back(line.record);
        build_index_of(name, index_book(records));
        ASSERT_EQ(BkGetIndexCount(m_set), cases.size());
        for (std::uint32_t n = 1; n <= cases.size(); ++n) {
            BKNAVENTRY entry;
            ASSERT_EQ(BkGetIndexItem(m_set, n, &entry), BKRC_OK) << n;
            EXPECT_EQ(entry.text, cases[n - 1].text) << n;
            EXPECT_EQ(entry.count, cases[n - 1].count) << n;
            EXPECT_EQ(entry.level, cases[n - 1].level) << n;
        }
    }
};

// Terms and references of every length about a machine word's, and records
// near the longest a book holds: a line past the text field is cut at its
// end, and the long lines outgrow the room the list starts with while the
// lines before them stay as they were.
TEST_F(IndexLines, OfShortAndLongTerms) {
    const std::string long_term(236, 'l');
    const std::string deep_term(240, 'd');
    const std::string long_heading(240, 'H');
    const std::vector<IndexLineCase> lines {
        { "CGPSEP  " + long_heading, " - " + long_heading + " -", 0, 0 },
        { "CITERM;a;1;r", "a, r", 1, 1 },
        { "CITERM;abcdefg;1;1234567", "abcdefg, 1234567", 1, 7 },
        { "CITERM;abcdefgh;1;12345678;1", "abcdefgh, 12345678, 1", 2, 8 },
        { "CITERM;abcdefghi;1;123456789", "abcdefghi, 123456789", 1, 9 },
        { "CITERM;abcdefghijklmno;2;x;yy", "  abcdefghijklmno, x, yy", 2, 17 },
        { "CITERM;abcdefghijklmnop;1;abcdefghijklmnop", "abcdefghijklmnop, abcdefghijklmnop", 1, 16 },
        { "CITERM;abcdefghijklmnopq", "abcdefghijklmnopq", 0, 17 },
        // The deepest indent, the term, then the reference cut after its comma.
        { "CITERM;" + long_term + ";10;1", std::string(18, ' ') + long_term + ",", 1, 254 },
        // Deeper still is indented as deep; the term itself is cut.
        { "CITERM;" + deep_term + ";12", std::string(18, ' ') + deep_term.substr(0, 237), 0, 255 },
        // Lines about the length copied into the entry in one step.
        { "CITERM;" + std::string(28, 's') + ";10;ab", std::string(18, ' ') + std::string(28, 's') + ", ab", 1, 46 },
        { "CITERM;" + std::string(29, 't') + ";10;ab", std::string(18, ' ') + std::string(29, 't') + ", ab", 1, 47 },
        { "CITERM;b;1;2", "b, 2", 1, 1 },
    };
    expect_lines("LONG.BOO", lines);
}

// Records past ASCII among plain ones, which are read differently: each
// line is its own record's text in the session's code page (850, which
// keeps the book's characters), whichever records come before and after.
TEST_F(NavigatorTest, IndexLinesPastAscii) {
    librane::BookImage image;
    image.topics = {
        { "CTOPIC 0", "CBLDVERS=2.1", "CBOOKID=01/02/94 03:04:05", "CTITLE=Accents", "CSTITLE=",
          "CDOCNUM=ACC-1", "CTOPICS=1", "CCONTENTS=", "CFIGURES=", "CTABLES=", "CINDEX=INDEX", "CREFLOW=ON" },
        { "CTOPIC 1", "SH", "ST  Index", "CIDELM;", "CGPSEP  \x8E", "CITERM;caf\x82;1; r1", "CITERM;plain;1; r2",
          "CITERM;x;2; \x82t\x82; r3", "CGPSEP  P", "CITERM;last;1;z", "CENDINDEX" },
    };
    image.labels = { { "INDEX", 1, 1 } };
    build_index_of("ACCENTS.BOO", image);

    const std::vector<std::string> lines {
        " - \x8E -", "caf\x82, r1", "plain, r2", "  x, \x82t\x82, r3", " - P -", "last, z",
    };
    ASSERT_EQ(BkGetIndexCount(m_set), lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        BKNAVENTRY entry;
        ASSERT_EQ(BkGetIndexItem(m_set, i + 1, &entry), BKRC_OK);
        EXPECT_EQ(entry.text, lines[i]) << i + 1;
    }
}

// A record that is not its own ANSI text (here one with a NUL unit, where
// its text ends) is converted when it is first asked for, by a target as by
// a line: a term whose references lie past its NUL has none for its target
// asked before its line, nor in its line; a term cut after its first
// reference shows that one. A record of nine units that begins as
// "CENDINDEX" does but is past ASCII is an empty line, not the list's end.
TEST_F(NavigatorTest, IndexTextsOfOddUnitsAskedForByTargetsAndLines) {
    build_index_of("ODD.BOO", index_book({ std::string("CITERM;ab\0cd;1; RX", 18), "CE\x82" "DINDEX",
                                           std::string("CITERM;cd;1; RX\0; RY", 20), "CITERM;caf\x82;1; RX" }));

    ASSERT_EQ(BkGetIndexCount(m_set), 4);
    std::uint32_t topic = 7;
    EXPECT_EQ(BkGetIndexTarget(m_set, 1, 1, &topic, 0), 1);
    using Shown = std::tuple<std::string, std::uint16_t, std::uint16_t>;
    const std::vector<Shown> expected {
        { "ab", 0, 2 }, { "", 0, 0 }, { "cd, RX", 1, 2 }, { "caf\x82, RX", 1, 4 },
    };
    std::vector<Shown> shown;
    for (std::uint32_t n = 1; n <= expected.size(); ++n) {
        BKNAVENTRY entry;
        ASSERT_EQ(BkGetIndexItem(m_set, n, &entry), BKRC_OK);
        shown.emplace_back(entry.text, entry.count, entry.level);
    }
    EXPECT_EQ(shown, expected);
}

// Terms of the shape the compiler writes (one-digit level, each reference
// after its delimiter and one blank) are laid out from where their
// delimiters and blanks are; texts of 64 characters and more, and terms just
// off that shape, field after field: both give the same lines, wherever the
// fields fall against steps of sixteen characters.
TEST_F(IndexLines, OfTermsOfTheCompilersShapeAndNearIt) {
    const std::string t56(56, 'u'), t57(57, 't');
    const std::vector<IndexLineCase> lines {
        { "CITERM;a", "a", 0, 1 },
        { "CITERM;ab;0", "ab", 0, 2 },
        { "CITERM;abcdefgh;1; r", "abcdefgh, r", 1, 8 },
        { "CITERM;ab;9; x", std::string(16, ' ') + "ab, x", 1, 18 },
        { "CITERM;term;2; 123456789; abcdefghijklmnop; z", "  term, 123456789, abcdefghijklmnop, z", 3, 6 },
        { "CITERM;abcdefghi;3; 1; 22; 333; 4444; 55555; 666666; 7",
          "    abcdefghi, 1, 22, 333, 4444, 55555, 666666, 7", 7, 13 },
        // 63 characters, the longest of the shape, and 64.
        { "CITERM;" + t56, t56, 0, 56 },
        { "CITERM;" + t57, t57, 0, 57 },
        { "CITERM;" + std::string(49, 'v') + ";1; abcd", std::string(49, 'v') + ", abcd", 1, 49 },
        { "CITERM;" + std::string(49, 'w') + ";1; abcde", std::string(49, 'w') + ", abcde", 1, 49 },
        { "CITERM;ab;1; x ; y", "ab, x , y", 2, 2 },
        { "CITERM;ab;1; 1 2", "ab, 1 2", 1, 2 },
        // Just off the shape.
        { "CITERM;ab;1;  x", "ab, x", 1, 2 },
        { "CITERM;ab;1;x", "ab, x", 1, 2 },
        { "CITERM;ab;1 ; x", "ab, x", 1, 2 },
        { "CITERM;ab;10; x", std::string(18, ' ') + "ab, x", 1, 20 },
        { "CITERM;ab;1; x; ", "ab, x", 1, 2 },
        { "CITERM;ab;1; x;", "ab, x", 1, 2 },
        { "CITERM;ab;1; x;; y", "ab, x, y", 2, 2 },
        { "CITERM;ab;; x", "ab, x", 1, 2 },
        { "CITERM;ab;x; y", "ab, y", 1, 2 },
        { "CITERM;ab;2", "  ab", 0, 4 },
    };
    expect_lines("TERMS.BOO", lines);
}

// A list longer than its first batch, read in groups: records past ASCII at
// the edges of the groups and of the first batch are converted where they
// lie, and a "CENDINDEX" before the last ends the list when the batch that
// holds it is read, with the library document left where it was.
TEST_F(NavigatorTest, IndexListPastItsFirstBatch) {
    const std::vector<std::size_t> accented { 1, 128, 129, 256, 300, 301, 302, 640 };
    const auto term = [&](std::size_t n) {
        const bool past_ascii = std::find(accented.begin(), accented.end(), n) != accented.end();
        return (past_ascii ? "caf\x82" : "term") + std::to_string(n);
    };
    std::vector<std::string> records;
    for (std::size_t n = 1; n <= 700; ++n)
        records.push_back("CITERM;" + term(n) + ";1; " + std::to_string(n));
    records.insert(records.begin() + 649, "CENDINDEX");
    build_index_of("BATCHES.BOO", index_book(records));

    EXPECT_EQ(BkGetIndexCount(m_set), 701);
    const auto before = place();
    BKNAVENTRY entry;
    ASSERT_EQ(BkGetIndexItem(m_set, 300, &entry), BKRC_OK);
    EXPECT_EQ(entry.text, term(300) + ", 300");
    EXPECT_EQ(BkGetIndexCount(m_set), 701) << "the rest is not read yet";
    ASSERT_EQ(BkGetIndexItem(m_set, 301, &entry), BKRC_OK);
    EXPECT_EQ(place(), before);
    ASSERT_EQ(BkGetIndexCount(m_set), 649);
    for (std::size_t n = 1; n <= 649; ++n) {
        ASSERT_EQ(BkGetIndexItem(m_set, static_cast<std::uint32_t>(n), &entry), BKRC_OK);
        EXPECT_EQ(entry.text, term(n) + ", " + std::to_string(n)) << n;
        EXPECT_EQ(entry.count, 1) << n;
    }
    EXPECT_EQ(BkGetIndexItem(m_set, 650, &entry), BKRC_END);
}

} // namespace
