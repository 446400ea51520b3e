// String operations as the programs use them: building from texts and
// numbers, searching, copying, upper case, blank trimming and joining.
#include "starview/string.h"

#include "machine_fixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>

namespace {

class StringOps : public w16test::MachineTest {};

TEST_F(StringOps, OperationsGiveTheirTexts) {
    struct Case {
        const char* what;
        // A function rather than a finished String, so each text is built inside the loop, just
        // before it is checked.
        std::function<String()> make;
        const char* expected;
    };
    // The edge cases sit beside the plain ones. In "C:\A.KVS,Title" the comma is at 8, so Copy(0,
    // 8) ends before it and Copy(9) starts after it. A start at the very end gives an empty text,
    // and a count of 99 stops at the end. Unsigned numbers keep their full range: 65535 does not
    // become -1.
    const Case cases[] = {
        { "null text", [] { return String(static_cast<const char*>(nullptr)); }, "" },
        { "negative number", [] { return String(-12); }, "-12" },
        { "16-bit status", [] { return String(std::uint16_t{ 65535 }); }, "65535" },
        { "32-bit number", [] { return String(4294967295ul); }, "4294967295" },
        { "one character", [] { return String('|'); }, "|" },
        { "counted text", [] { return String("RunKVS", 3); }, "Run" },
        { "copy up to the comma", [] { return String("C:\\A.KVS,Title").Copy(0, 8); }, "C:\\A.KVS" },
        { "copy after the comma", [] { return String("C:\\A.KVS,Title").Copy(9); }, "Title" },
        { "copy past the end", [] { return String("abc").Copy(3); }, "" },
        { "copy longer than the rest", [] { return String("abc").Copy(1, 99); }, "bc" },
        { "upper case with code page letters", [] { return String("dev caf\xe9").ToUpper(); },
          "DEV CAF\xc9" },
        { "blanks around", [] { return String("  dev  ").EraseLeadingChars().EraseTrailingChars(); }, "dev" },
        { "leading only", [] { return String("  dev  ").EraseLeadingChars(); }, "dev  " },
        { "trailing only", [] { return String("  dev  ").EraseTrailingChars(); }, "  dev" },
        { "blanks only", [] { return String("   ").EraseTrailingChars(); }, "" },
        { "other character", [] { return String("..DEV..").EraseLeadingChars('.'); }, "DEV.." },
        { "joined", [] { return String("Access is denied on ") + String("SALES") + " domain."; },
          "Access is denied on SALES domain." },
        { "text first", [] { return "Loading " + String("A.KVS"); }, "Loading A.KVS" },
        { "appended",
          [] {
              // Appends a character, a plain text and another String in turn, so each form of +=
              // is used on the same object.
              String s("A");
              s += '|';
              s += "B";
              s += String("|");
              return s;
          },
          "A|B|" },
    };
    for (const Case& c : cases) {
        String s = c.make();
        EXPECT_STREQ(s, c.expected) << c.what;
        // The length is compared as well, because a String whose stored length was wrong could
        // still show the right characters up to its null.
        EXPECT_EQ(s.Len(), std::strlen(c.expected)) << c.what;
    }
}

// Positions count from the start of the text, even when the search begins later: the commas are at
// 8 and 11, and a search from 9 answers 11, not 2. A start of 40 lies beyond the text and finds
// nothing.
TEST_F(StringOps, SearchFindsTheFirstFromAPosition) {
    const String poke("C:\\A.KVS,My, title");
    EXPECT_EQ(poke.Search(','), 8u);
    EXPECT_EQ(poke.Search(',', 9), 11u);
    EXPECT_EQ(poke.Search(';'), STRING_NOTFOUND);
    EXPECT_EQ(poke.Search(',', 40), STRING_NOTFOUND);
}

// Case and trailing blanks count as differences. A null pointer compares equal to an empty String,
// so it can be compared without a check beforehand.
TEST_F(StringOps, ComparesByContent) {
    EXPECT_TRUE(String("DEV") == String("DEV"));
    EXPECT_FALSE(String("DEV") == String("dev"));
    EXPECT_TRUE(String("DEV") == "DEV");
    EXPECT_TRUE(String() == "");
    EXPECT_TRUE(String() == static_cast<const char*>(nullptr));
    EXPECT_FALSE(String("DEV") == "DEV ");
}

} // namespace
