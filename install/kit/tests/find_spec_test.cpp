/*
 * Checks the FindSpec matcher by what it reports: hit or miss, the columns of the match, the steps
 * it took and the elements a pattern breaks down into. A pattern has to be set before Match, by
 * SetGRE for grep syntax or SetLiteralPattern for plain text, and setting another replaces it. The
 * start argument carries the column to search from into Match and the first matched column out of
 * it.
 */
#include "kit_test_support.h"

#include "kit/find_spec.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

// Columns count from 1 and end is inclusive, so a*b in aaab runs from 1 to 4. For a miss, start
// and end are not compared with the row.
struct MatchCase {
    const char* pattern;
    WORD case_flag;
    const char* text;
    int from;
    int found;
    int start;
    int end;
};

TEST(FindSpecTest, PatternsMatchAsGrepDoes) {
    const WORD R = FR_RESPECTCASE, I = FR_IGNORECASE;
    // A star or plus with nothing to repeat is a plain character, as in "*a", "+" and the second
    // star of "a**". In a set, a leading ] and a trailing - are members. Anchors on their own
    // match nothing. When a last optional element matches nothing, end still takes in the next
    // character if there is one: ab? gives 1 to 2 in "ac" but 1 to 1 in "a".
    const MatchCase cases[] = {
        { "a", R, "", 1, 0, 0, 0 },
        { "^", R, "abc", 1, 0, 0, 0 },
        { "$", R, "abc", 1, 0, 0, 0 },
        { "x$", R, "abx", 1, 1, 3, 3 },
        { "x$", R, "xab", 1, 0, 0, 0 },
        { "^x", R, "xax", 1, 1, 1, 1 },
        { "^x", R, "axx", 1, 0, 0, 0 },
        { "a*b", R, "xb", 1, 1, 2, 2 },
        { "a*b", R, "aaab", 1, 1, 1, 4 },
        { "a+b", R, "b", 1, 0, 0, 0 },
        { "a+b", R, "xaab", 1, 1, 2, 4 },
        { "[^0-9]", R, "12a3", 1, 1, 3, 3 },
        { "[]a]", R, "x]", 1, 1, 2, 2 },
        { "[]a]", R, "xa", 1, 1, 2, 2 },
        { "[a-]", R, "x-", 1, 1, 2, 2 },
        { "abc", I, "xABC", 1, 1, 2, 4 },
        { "[a-c]", I, "xB", 1, 1, 2, 2 },
        { "a", I, "b", 1, 0, 0, 0 },
        { "a**", R, "b*", 1, 1, 2, 2 },
        { "*a", R, "x*a", 1, 1, 2, 3 },
        { "+", R, "1+1", 1, 1, 2, 2 },
        { "ab?", R, "abc", 1, 1, 1, 2 },
        { "ab?", R, "ac", 1, 1, 1, 2 },
        { "ab?", R, "a", 1, 1, 1, 1 },
        { "a*", R, "b", 1, 1, 1, 1 },
        { "a.c", R, "xabc", 1, 1, 2, 4 },
        { "a.*b.*c", R, "xabbcd", 1, 1, 2, 5 },
        { ".*x.*y", R, "axbxcyz", 1, 1, 1, 6 },
        { "a*a*a*b", R, "aaac", 1, 0, 0, 0 },
        { "\\.", R, "ab.", 1, 1, 3, 3 },
        { "b", R, "abcb", 3, 1, 4, 4 },
        { "ABC *$", R, "ABC", 1, 1, 1, 3 },
        { "ABC *$", R, "ABC  ", 1, 1, 1, 5 }, // the rest after a closure may start past the text
        { "[abc", R, "abc[", 1, 0, 0, 0 },   // a set never closed matches nothing
        { "^$", R, "x", 1, 0, 0, 0 },
    };
    for (const MatchCase& c : cases) {
        FindSpec pattern;
        pattern.SetGRE(c.pattern, c.case_flag);
        int start = c.from, end = 0;
        EXPECT_EQ(pattern.Match(c.text, start, end), c.found) << c.pattern << " in " << c.text;
        if (c.found) {
            EXPECT_EQ(start, c.start) << c.pattern << " in " << c.text;
            EXPECT_EQ(end, c.end) << c.pattern << " in " << c.text;
        } else {
            // A miss leaves start unchanged, so the caller keeps its place.
            EXPECT_EQ(start, c.from) << c.pattern;
        }
    }
}

// Many closures against a long line: the matcher's work grows with the
// pattern's length times the square of the line's, never exponentially, and
// it still finds the same first match.
TEST(FindSpecTest, RepeatedClosuresStayPolynomial) {
    const int n = 200;
    for (int closures : { 6, 12, 24 }) {
        std::string pattern;
        for (int i = 0; i < closures; ++i)
            pattern += ".*";
        pattern += "b";
        FindSpec matcher;
        matcher.SetGRE(pattern.c_str(), FR_RESPECTCASE);
        // For 6 closures this is 8 * 202 * 202 = 326432 steps. Trying every way to share 200
        // letters among six closures would take nearly a hundred billion attempts.
        const DWORD bound = static_cast<DWORD>((closures + 2) * (n + 2) * (n + 2));

        const std::string miss(n, 'a');
        int start = 1, end = 0;
        EXPECT_EQ(matcher.Match(miss.c_str(), start, end), 0) << closures;
        // The lower limit shows that steps are really being counted, as a counter stuck at zero
        // would pass the upper one.
        EXPECT_GT(matcher.QuerySteps(), static_cast<DWORD>(n)) << closures;
        EXPECT_LE(matcher.QuerySteps(), bound) << closures;

        const std::string hit = std::string(n, 'a') + "b" + std::string(n, 'a');
        start = 1;
        EXPECT_EQ(matcher.Match(hit.c_str(), start, end), 1) << closures;
        EXPECT_EQ(start, 1);
        // The closures take all 200 letters and b follows in column 201. The letters after it are
        // not part of the match.
        EXPECT_EQ(end, n + 1);
        EXPECT_LE(matcher.QuerySteps(), bound) << closures;
    }
}

TEST(FindSpecTest, LiteralPatternsAndEmptyPatterns) {
    FindSpec pattern;
    // Dot and star stand for themselves here, so "xab" is a miss although a.* in grep syntax would
    // match it.
    pattern.SetLiteralPattern("a.*", FR_RESPECTCASE);
    int start = 1, end = 0;
    EXPECT_EQ(pattern.Match("xa.*", start, end), 1);
    EXPECT_EQ(start, 2);
    EXPECT_EQ(end, 4);
    // The hit moved start to 2, so it is put back to search the whole text again.
    start = 1;
    EXPECT_EQ(pattern.Match("xab", start, end), 0);
    pattern.SetGRE("", FR_RESPECTCASE);
    EXPECT_EQ(pattern.Match("anything", start, end), 0);
    pattern.SetLiteralPattern("", FR_IGNORECASE);
    EXPECT_EQ(pattern.Match("anything", start, end), 0);
}

TEST(FindSpecTest, ElementsPrintOneALine) {
    FindSpec pattern;
    pattern.SetGRE("^a*[^xy]", FR_RESPECTCASE);
    std::ostringstream out;
    out << pattern;
    // The star turns on o and r for its element, and the negated set turns on i. With case
    // ignored, a single letter becomes a set of both its forms, as in qQ below.
    EXPECT_EQ(out.str(), "  ^ i- o- r- \nlit i- o+ r+ a\n [] i+ o- r- xy\n");
    FindSpec folded;
    folded.SetGRE("q", FR_IGNORECASE);
    std::ostringstream f;
    f << folded;
    EXPECT_EQ(f.str(), " [] i- o- r- qQ\n");
    EXPECT_STREQ(static_cast<const char*>(folded), "FindSpec::operator const char*() not defined.");
}

TEST(FindSpecDeathTest, MisuseIsAHardFail) {
    FindSpec none;
    int start = 1, end = 0;
    // EXPECT_EXIT runs its statement in a child process, so exit code 99 ends only the child and
    // the test continues.
    EXPECT_EXIT(none.Match("a", start, end), testing::ExitedWithCode(99), "\\(IsValid\\)");
    std::ostringstream out;
    // An empty pattern is valid, unlike none at all, but it has no first element to print.
    FindSpec empty("");
    EXPECT_EXIT(out << empty, testing::ExitedWithCode(99), "\\(DIt.Current\\(\\) != NULL\\)");
    FindRec a('a', FR_RESPECTCASE), b('b', FR_RESPECTCASE);
    EXPECT_EXIT((void)(a == b), testing::ExitedWithCode(99), "FindRec ==  was called!");
}

} // namespace
