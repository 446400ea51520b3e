/*
 * Checks TextLine from the outside: edits in place, queries, reading from streams, trace output
 * and the hard failures on broken preconditions. The edits are a table run by one loop, while the
 * other tests call the methods directly. The trace and death tests build on KitTest, whose handler
 * collects the dispatcher's events; a trace appears only once both the debug category and the
 * component are switched on. Extraction flags last for a single read, so the order of calls in
 * that test matters.
 */
#include "kit_test_support.h"

#include "kit/find_spec.h"
#include "kit/text_line.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

namespace {

// One row of the table: `edit` changes a line made from `before`, which must then read `after`;
// `name` labels a failure.
struct EditCase {
    const char* name;
    const char* before;
    std::function<void(TextLine&)> edit;
    const char* after;
};

TEST(TextLineTest, EditsInPlace) {
    // Positions are not counted alike. Substr and Overlay count from 1: Substr(3, 4, '*') on
    // "abcd" gives "cd**". Insert and Delete take an offset from 0: Delete(1, 2) on "abcd" leaves
    // "ad". Overlay with length 0 lays the whole text over, while length 3 first pads "X" to
    // "X--". Stripping "xxx" from the right leaves one "x", from both sides nothing.
    const EditCase cases[] = {
        { "Subword(2,1)", "a  b   c ", [](TextLine& t) { t.Subword(2, 1); }, "b" },
        { "Subword(2,2)", "a  b   c ", [](TextLine& t) { t.Subword(2, 2); }, "b   c" },
        { "Subword(2)", "a  b   c ", [](TextLine& t) { t.Subword(2); }, "b   c " },
        { "Subword(4)", "a b", [](TextLine& t) { t.Subword(4); }, "" },
        { "Substr pad", "abcd", [](TextLine& t) { t.Substr(3, 4, '*'); }, "cd**" },
        { "Substr beyond", "abc", [](TextLine& t) { t.Substr(9, 2); }, "  " },
        { "Substr rest", "abcdef", [](TextLine& t) { t.Substr(3); }, "cdef" },
        { "Substr 0", "abc", [](TextLine& t) { t.Substr(2, 0); }, "" },
        { "Left", "abc", [](TextLine& t) { t.Left(5, '.'); }, "abc.." },
        { "Right pad", "42", [](TextLine& t) { t.Right(5, '0'); }, "00042" },
        { "Right cut", "abcd", [](TextLine& t) { t.Right(2, ' '); }, "cd" },
        { "Right negative", "abcd", [](TextLine& t) { t.Right(-1, ' '); }, "" },
        { "Insert pad", "ab", [](TextLine& t) { t.Insert("XY", 5, '.'); }, "ab...XY" },
        { "Insert front", "ab", [](TextLine& t) { t.Insert("XY", 0); }, "XYab" },
        { "Delete", "abcd", [](TextLine& t) { t.Delete(1, 2); }, "ad" },
        { "Delete none", "abcd", [](TextLine& t) { t.Delete(0, -1); }, "abcd" },
        { "Delete past", "abcd", [](TextLine& t) { t.Delete(2, 10); }, "ab" },
        { "Overlay", "abcd", [](TextLine& t) { t.Overlay("XY", 2, 0); }, "aXYd" },
        { "Overlay beyond", "ab", [](TextLine& t) { t.Overlay("XY", 6, 0, '.'); }, "ab...XY" },
        { "Overlay length", "abcdef", [](TextLine& t) { t.Overlay("X", 2, 3, '-'); }, "aX--ef" },
        { "StripWhite right", " a ", [](TextLine& t) { t.StripWhite(stripright); }, " a" },
        { "StripWhite both", "\t a \r\n", [](TextLine& t) { t.StripWhite(stripboth); }, "a" },
        { "Strip right only x", "xxx", [](TextLine& t) { t.Strip('x', stripright); }, "x" },
        { "Strip both only x", "xxx", [](TextLine& t) { t.Strip('x', stripboth); }, "" },
        { "Strip left", "xxab", [](TextLine& t) { t.Strip('x', stripleft); }, "ab" },
        { "Upper", "ab\xe4z1", [](TextLine& t) { t.Upper(); }, "AB\xe4Z1" },
        { "Lower", "AB\xc4Z1", [](TextLine& t) { t.Lower(); }, "ab\xc4z1" },
        { "Append", "ab", [](TextLine& t) { t += TextLine("cd"); }, "abcd" },
    };
    for (const EditCase& c : cases) {
        // The edits change the object itself, so each row starts from a fresh line.
        TextLine t(c.before);
        c.edit(t);
        EXPECT_STREQ(t.c_str(), c.after) << c.name;
    }
}

TEST(TextLineTest, Queries) {
    EXPECT_EQ(TextLine("  a  bc ").Words(), 2);
    EXPECT_EQ(TextLine("a\xa0z").Words(), 1); // high-bit bytes are never white space
    EXPECT_STREQ(TextLine("a b").Word(3).c_str(), "");
    EXPECT_STREQ(TextLine("one two  three").Word(2).c_str(), "two");
    EXPECT_STREQ(TextLine("one two  three").RightWord(1).c_str(), "three");
    // Pos answers a position counted from 1 in the whole line, also when the search starts later:
    // from 3, the "b" at 2 is passed over and the one at 4 is found. 0 means not found.
    EXPECT_EQ(TextLine("abcb").Pos("b", 3), 4);
    EXPECT_EQ(TextLine("abcb").Pos("b", 5), 0);
    EXPECT_EQ(TextLine("ab").Pos("abc", 1), 0);
    EXPECT_EQ(TextLine("").Pos("a", 1), 0);
    EXPECT_EQ(TextLine("abca").LastPos("a"), 4);
    EXPECT_EQ(TextLine("abc").LastPos("a"), 1);
    EXPECT_EQ(TextLine("abc").LastPos("x"), 0);
    EXPECT_EQ(TextLine("abba").Verify("ab"), 0);
    // Verify gives the position of the first character outside the set, here the "c" at 3, and 0
    // when there is none.
    EXPECT_EQ(TextLine("abc").Verify("ab"), 3);
    EXPECT_EQ(TextLine("").Verify("ab"), 0);
    EXPECT_EQ(TextLine("abc").Subchar(2), 'b');
    EXPECT_EQ(TextLine("abc").Subchar(4), '\0');
    EXPECT_EQ(TextLine("abc").Length(), 3);
    EXPECT_TRUE(TextLine("Ab") == "Ab");
    EXPECT_TRUE(TextLine("Ab") != TextLine("ab"));
    EXPECT_STREQ((TextLine("a") + TextLine("b")).c_str(), "ab");
    // The cast picks the const char* constructor; a null pointer makes an empty line.
    EXPECT_STREQ(TextLine(static_cast<const char*>(nullptr)).c_str(), "");
    EXPECT_STREQ(TextLine('q').c_str(), "q");
    EXPECT_STREQ(TextLine::TLNULL().c_str(), "");
    EXPECT_STREQ(TextLine::Text(stripboth), "stripboth");
    FindSpec pattern("b+");
    int start = 1, end = 0;
    // Grep hands back the first and last position of the match, both counted from 1: "bb" in
    // "abbc" runs from 2 to 3.
    EXPECT_EQ(TextLine("abbc").Grep(pattern, start, end), 1);
    EXPECT_EQ(start, 2);
    EXPECT_EQ(end, 3);
}

TEST(TextLineTest, ExtractLinesAndWords) {
    // The input covers an empty line, a line of 1200 characters that must arrive whole, and a last
    // line with no line feed, which still counts as a line.
    std::istringstream in(std::string("first line\n\n") + std::string(1200, 'z') + "\nlast");
    TextLine t;
    std::vector<std::string> lines;
    while (t.Extract(in))
        lines.push_back(t.c_str());
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "first line");
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[2], std::string(1200, 'z'));
    EXPECT_EQ(lines[3], "last");

    std::istringstream words("  alpha\tbeta\nnext");
    TextLine w;
    w.F_OneWord(1);
    w.Extract(words);
    EXPECT_STREQ(w.c_str(), "  alpha"); // each leading blank kept as one blank
    EXPECT_EQ(w.F_OneWord(), 0);        // flags reset after every extraction
    w.F_OneWord(1);
    w.F_SkipWS(1);
    w.Extract(words);
    EXPECT_STREQ(w.c_str(), "beta"); // the line feed ended the word and was read
    w.Extract(words);                 // line mode again
    EXPECT_STREQ(w.c_str(), "next");
    EXPECT_FALSE(w.Extract(words));
    EXPECT_STREQ(w.c_str(), "next"); // a failed read keeps the text
}

class TextLineTraceTest : public KitTest { };

TEST_F(TextLineTraceTest, OperationsTraceWhenTheComponentIsTraced) {
    // Made before tracing is switched on, so its construction leaves no event behind.
    TextLine t("abcb");
    KitBase::Enable(ECAT_DEBUG, ESTATE_ENABLE);
    t.Pos("b", 3);
    EXPECT_TRUE(events.empty()); // kb_TextLine is not traced yet
    KitBase::EnableComponentTrace(kb_TextLine, ESTATE_ENABLE);
    t.Pos("b", 3);
    // A traced call sends two events: one on entry with the arguments, one on exit with the
    // arguments and the result, here 4.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].text, t.ObjId() + " Pos... b|3 ...\n");
    EXPECT_EQ(events[1].text, t.ObjId() + " ...Pos b|3 4\n");
    EXPECT_EQ(events[1].component, kb_TextLine);
    events.clear();
    {
        // The inner block ends the life of `n` before the last check, which looks at the event
        // sent by its destructor.
        TextLine n(static_cast<const char*>(nullptr));
        EXPECT_EQ(events.at(0).text, n.ObjId() + " constructed: \xe8\n");
    }
    // `n` is gone and can't be asked for its id, so the check is that " destroyed" directly
    // follows the first closing bracket.
    EXPECT_EQ(events.back().text.find(" destroyed"), events.back().text.find(']') + 1);
}

class TextLineDeathTest : public KitTest { };

// EXPECT_EXIT runs its statement in a child process, so `t` stays usable here after each failure.
// The patterns match the failed condition or the source line named in the message, so a change in
// the reported line number breaks the test.
TEST_F(TextLineDeathTest, PreconditionsAreHardFails) {
    TextLine t("abc");
    EXPECT_EXIT(t.Pos("", 1), testing::ExitedWithCode(99), "\\(pNeedle\\[0\\] != '\\\\0'\\)");
    EXPECT_EXIT(t.Pos("a", 0), testing::ExitedWithCode(99), "textline.cpp, line 583");
    EXPECT_EXIT(t.Substr(0, 1), testing::ExitedWithCode(99), "\\(Index > 0\\)");
    EXPECT_EXIT(t.RightWord(2), testing::ExitedWithCode(99), "textline.cpp, line 836");
    EXPECT_EXIT(t.Overlay(nullptr, 1), testing::ExitedWithCode(99), "\\(pOverText != NULL\\)");
}

} // namespace
