// wsprintf and wvsprintf: each directive, flags and widths, the 1024-byte cut.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using win16_format::FormatArg;

// Formats into a buffer of exactly the limit and checks on each call that the returned count
// equals the length of the text, so the table rows need only state the text. The argument count
// goes along with the arguments, which is how a directive without one can be noticed.
std::string run(const char* format, std::initializer_list<FormatArg> args) {
    char out[WSPRINTF_LIMIT];
    int n = wvsprintf(out, format, WsprintfArgs(args.begin(), args.size()));
    EXPECT_EQ(n, static_cast<int>(std::string(out).size()));
    return out;
}

TEST(Wvsprintf, DirectiveTable) {
    struct Case {
        const char* format;
        std::initializer_list<FormatArg> args;
        const char* expected;
    };
    // Width counts the sign, and zeros go behind it: -42 under %05d is -0042. A minus flag
    // overrides the zero flag, # adds no prefix to 0, and -1 under %u wraps to 4294967295.
    const Case cases[] = {
        { "%d", { -42 }, "-42" },
        { "%i", { 7 }, "7" },
        { "%u", { 4000000000u }, "4000000000" },
        { "%u", { -1 }, "4294967295" },
        { "%x", { 0xBEEF }, "beef" },
        { "%X", { 0xBEEF }, "BEEF" },
        { "%#x", { 255 }, "0xff" },
        { "%#X", { 0 }, "0" },
        { "%lx", { DWORD { 0xDEADBEEF } }, "deadbeef" },
        { "%ld", { LONG { -2000000000 } }, "-2000000000" },
        { "%lu", { DWORD { 3000000000u } }, "3000000000" },
        { "%5d|", { 42 }, "   42|" },
        { "%-5d|", { 42 }, "42   |" },
        { "%05d", { -42 }, "-0042" },
        { "%-05d|", { 1 }, "1    |" },
        { "%3.3d", { 7 }, "007" },
        { "%02u:%02u", { 9, 5 }, "09:05" },
        { "%c%c", { 'o', 'k' }, "ok" },
        { "%3c|", { 'x' }, "  x|" },
        { "%s", { "text" }, "text" },
        { "%.2s", { "text" }, "te" },
        { "%6s|%-6s|", { "ab", "cd" }, "    ab|cd    |" },
        { "%s", { static_cast<const char*>(nullptr) }, "(null)" },
        { "100%%", {}, "100%" },
        { "%s-%d: '%d'", { "vqxwmdoc", 12, 3 }, "vqxwmdoc-12: '3'" },
        // A run-time format whose argument is missing or of the other kind
        // keeps the directive as text and never reads past the arguments.
        { "%s and %s", { "one" }, "one and %s" },
        { "%d", { "text" }, "%d" },
        { "%s", { 5 }, "%s" },
        { "%q", {}, "q" },
        { "end%", {}, "end" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(run(c.format, c.args), c.expected) << c.format;
}

TEST(Wvsprintf, OutputCutAt1024Bytes) {
    std::string long_text(3000, 'x');
    std::string out = run("[%s]", { long_text.c_str() });
    // The limit includes the terminator, so 1023 characters remain: the bracket and 1022 of the
    // x's. The closing bracket is lost.
    EXPECT_EQ(out.size(), WSPRINTF_LIMIT - 1);
    EXPECT_EQ(out.front(), '[');
    EXPECT_EQ(out.back(), 'x');

    std::string long_format(2000, 'y');
    // Text standing in the format itself is cut at the same place as text from an argument.
    EXPECT_EQ(run(long_format.c_str(), {}).size(), WSPRINTF_LIMIT - 1);
}

TEST(Wsprintf, CheckedFormatPassesTypedArguments) {
    char out[WSPRINTF_LIMIT];
    char name[] = "NOTES.NTF";
    WORD count = 65535;
    EXPECT_EQ(wsprintf(out, "%u search matches.", count), 21);
    EXPECT_STREQ(out, "65535 search matches.");
    // The A and H are plain text after each %c, which takes a single letter; the whole comes to
    // 9+1+1+1+4 = 16 characters.
    EXPECT_EQ(wsprintf(out, "%s|%s|%cA%cH", name, "x", 'y', 'n'), 16);
    EXPECT_STREQ(out, "NOTES.NTF|x|yAnH");
    // A short must keep its sign when widened for %d, or this would print 65533.
    short negative = -3;
    wsprintf(out, "%d %lu %s", negative, DWORD { 70000 }, static_cast<const char*>(name));
    EXPECT_STREQ(out, "-3 70000 NOTES.NTF");
    wsprintf(out, "plain");
    EXPECT_STREQ(out, "plain");
}

TEST(Wsprintf, ArrayDestinationKeepsOutputInside) {
    // guard lies directly behind small, with no padding between char arrays, so a write past the
    // eighth byte would change it.
    struct Guarded {
        char small[8];
        char guard[4];
    } g {};
    std::memcpy(g.guard, "XYZ", 4);
    // The array's size is known to the call, so "overlong-12345" is cut to seven characters and a
    // terminator, and the cut length is returned.
    EXPECT_EQ(wsprintf(g.small, "%s-%d", "overlong", 12345), 7);
    EXPECT_STREQ(g.small, "overlon");
    EXPECT_STREQ(g.guard, "XYZ");

    // A pointer no longer carries the size of 8, so the text written through it has to be short
    // enough by itself.
    char* through_pointer = g.small;
    EXPECT_EQ(wsprintf(through_pointer, "%d", 42), 2); // a pointer gets the 1024-byte rule
    EXPECT_STREQ(g.small, "42");
}

} // namespace
