// The kernel string functions: the Windows collation of lstrcmp and
// lstrcmpi (not byte order), code page 1252 case, copying and walking.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Each row sorts strictly before the next under lstrcmp.
const std::vector<std::string> SORTED = {
    "",
    " ",
    "!",
    "-",
    "_",
    "~",
    "0",
    "1",
    "\xB9", // superscript one sorts beside 1
    "10",
    "9",
    "a",
    "A",
    "\xE0", // a grave
    "\xC0",
    "\xE4", // a umlaut
    "ab",
    "Ab",
    "abc",
    "b",
    "B",
    "co",
    "c\xF4te",  // cote with o circumflex
    "C\xF4te",
    "cz",
    "e",
    "\xE9",   // e acute next to e, before f
    "f",
    "resume",
    "Resume",
    "r\xE9sum\xE9",
    "s",
    "\x9A",   // s caron
    "t",
    "z",
    "\xFE",   // thorn after z
};

TEST(Collation, OrderTable) {
    for (std::size_t i = 0; i + 1 < SORTED.size(); ++i) {
        EXPECT_LT(lstrcmp(SORTED[i].c_str(), SORTED[i + 1].c_str()), 0) << i << ": " << SORTED[i] << " / " << SORTED[i + 1];
        EXPECT_GT(lstrcmp(SORTED[i + 1].c_str(), SORTED[i].c_str()), 0) << i;
    }
    std::vector<std::string> shuffled(SORTED.rbegin(), SORTED.rend());
    std::sort(shuffled.begin(), shuffled.end(),
              [](const std::string& a, const std::string& b) { return lstrcmp(a.c_str(), b.c_str()) < 0; });
    EXPECT_EQ(shuffled, SORTED);
}

TEST(Collation, CaseInsensitiveCompareKeepsAccents) {
    struct Case {
        const char* a;
        const char* b;
        int sign;
    };
    const Case cases[] = {
        { "abc", "ABC", 0 },       { "\xE9t\xE9", "\xC9T\xC9", 0 }, { "resume", "r\xE9sum\xE9", -1 },
        { "Apple", "apricot", -1 }, { "zeta", "Alpha", 1 },          { "a", "a-", -1 },
        { "file10", "FILE9", -1 },  { "\x9C", "\x8C", 0 },
    };
    for (const Case& c : cases) {
        int r = lstrcmpi(c.a, c.b);
        EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.a << " / " << c.b;
    }
    EXPECT_EQ(lstrcmp("same", "same"), 0);
    EXPECT_LT(lstrcmp("abc", "ABC"), 0);
}

TEST(AnsiCase, UpperLowerAndClasses) {
    char text[] = "caf\xE9 \xFF\x9A\xDF 1!";
    EXPECT_STREQ(AnsiUpper(text), "CAF\xC9 \x9F\x8A\xDF 1!"); // sharp s has no capital
    EXPECT_STREQ(AnsiLower(text), "caf\xE9 \xFF\x9A\xDF 1!");
    char part[] = "abcd";
    EXPECT_EQ(AnsiUpperBuff(part, 2), 2u);
    EXPECT_STREQ(part, "ABcd");

    EXPECT_TRUE(IsCharAlpha('\xE9'));
    EXPECT_FALSE(IsCharAlpha('\xD7')); // multiplication sign
    EXPECT_TRUE(IsCharAlphaNumeric('7'));
    EXPECT_FALSE(IsCharAlphaNumeric('-'));
    EXPECT_TRUE(IsCharUpper('\xC0'));
    EXPECT_FALSE(IsCharUpper('\xE0'));
    EXPECT_TRUE(IsCharLower('\xDF'));
}

TEST(KernelStrings, CopyConcatAndWalk) {
    char buf[8];
    EXPECT_STREQ(lstrcpyn(buf, "abcdefghij", 5), "abcd");
    EXPECT_STREQ(lstrcpyn(buf, "ab", 8), "ab");
    EXPECT_STREQ(lstrcat(buf, "cd"), "abcd");
    EXPECT_EQ(lstrlen(buf), 4);
    EXPECT_EQ(lstrlen(nullptr), 0);
    EXPECT_EQ(lstrcpy(buf, nullptr), nullptr);
    EXPECT_EQ(AnsiNext(buf), buf + 1);
    EXPECT_EQ(AnsiNext(buf + 4), buf + 4);
    EXPECT_EQ(AnsiPrev(buf, buf + 2), buf + 1);
    EXPECT_EQ(AnsiPrev(buf, buf), buf);
}

} // namespace
