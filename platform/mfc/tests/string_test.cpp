// CString as the programs use it: resource strings, "%1"/"%2" inserts,
// clamped extraction, searching, code-page 1252 case and buffer access.
#include "machine_fixture.h"

#include "afx.h"

#include <cstring>

namespace {

using StringTest = w16test::MachineTest;

TEST_F(StringTest, LoadStringReadsTheResourceUpTo255Characters) {
    // The earlier content shows that a load replaces the text and does not add to it.
    CString text("left over");
    EXPECT_TRUE(text.LoadString(100));
    EXPECT_EQ(text, "Could not print to file %1");
    EXPECT_TRUE(text.LoadString(104)); // 300 characters in the script
    EXPECT_EQ(text.GetLength(), 255);
    EXPECT_EQ(text.Right(5), "01234");
    EXPECT_FALSE(text.LoadString(4242));
    // A failed load empties the string, so the text loaded before it does not linger.
    EXPECT_TRUE(text.IsEmpty());
}

TEST_F(StringTest, FormatStringsFillTheirInserts) {
    struct Case {
        UINT id;
        const char* first;
        const char* second; // nullptr: AfxFormatString1
        const char* expected;
    };
    // An insert with no argument to fill it comes out as "?", a percent sign without a number
    // stays, and a missing resource gives an empty result. An argument that itself contains "%2"
    // is copied as it is, not expanded.
    const Case cases[] = {
        { 100, "C:\\OUT.TXT", nullptr, "Could not print to file C:\\OUT.TXT" },
        { 101, "Guide", "C:\\G.TXT", "Finished printing from book 'Guide' to file 'C:\\G.TXT'" },
        { 101, "%2", "x", "Finished printing from book '%2' to file 'x'" }, // no second pass
        { 102, "one", nullptr, "? before one, then ? and 100%" },
        { 102, "one", "two", "two before one, then ? and 100%" },
        { 4242, "one", "two", "" },
    };
    for (const Case& c : cases) {
        // Starts with old text so that a call that left the output alone would fail, above all for
        // the missing id.
        CString out("old");
        if (c.second)
            AfxFormatString2(out, c.id, c.first, c.second);
        else
            AfxFormatString1(out, c.id, c.first);
        EXPECT_EQ(out, c.expected) << c.id;
    }
}

TEST_F(StringTest, ExtractionIsClampedToTheText) {
    const CString text("VQXERROR.LOG");
    struct Case {
        CString got;
        const char* expected;
    };
    // The text has 12 characters. A start or count past the end is cut to what is there, and a
    // negative count gives nothing. A negative start moves to 0 with the count kept, so Mid(-3, 3)
    // gives the first three characters.
    const Case cases[] = {
        { text.Left(8), "VQXERROR" },
        { text.Left(50), "VQXERROR.LOG" },
        { text.Left(-1), "" },
        { text.Mid(9), "LOG" },
        { text.Mid(9, 1), "L" },
        { text.Mid(20), "" },
        { text.Mid(-3, 3), "VQX" },
        { text.Right(3), "LOG" },
        { text.Right(99), "VQXERROR.LOG" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.got, c.expected);
    EXPECT_EQ(text.Find('R'), 4);
    EXPECT_EQ(text.ReverseFind('R'), 7);
    EXPECT_EQ(text.Find(".LOG"), 8);
    EXPECT_EQ(text.Find('z'), -1);
    EXPECT_EQ(text.FindOneOf(".\\"), 8);
    // Index 12 equals the length, one past the last character. Unlike extraction, GetAt throws and
    // does not clamp.
    EXPECT_THROW(text.GetAt(12), std::out_of_range);
}

TEST_F(StringTest, CaseAndComparisonFollowCodePage1252) {
    CString text;
    ASSERT_TRUE(text.LoadString(103));
    text.MakeUpper();
    // The accented letters change case as well: \xE9 becomes \xC9 and \xEF becomes \xCF, which
    // plain ASCII rules would leave alone.
    EXPECT_EQ(text, "CAF\xC9 NA\xCFVE");
    text.MakeLower();
    EXPECT_EQ(text, "caf\xE9 na\xEFve");
    EXPECT_EQ(text.CompareNoCase("CAF\xC9 NA\xCFVE"), 0);
    EXPECT_NE(text.Compare("CAF\xC9 NA\xCFVE"), 0);
    EXPECT_LT(CString("Apple").Compare("apple"), 0); // byte order
    EXPECT_TRUE(CString("b") > CString("a"));
    CString joined = CString("a") + "b" + 'c' + CString("d");
    joined += "e";
    EXPECT_EQ(joined, "abcde");
    EXPECT_EQ(CString('-', 3), "---");
    // The cast selects the constructor that takes a C string; a null pointer gives an empty
    // string.
    EXPECT_EQ(CString(static_cast<LPCSTR>(nullptr)), "");
}

TEST_F(StringTest, BuffersAreWrittenDirectlyAndReleased) {
    CString text("ab");
    char* buffer = text.GetBuffer(10);
    std::strcpy(buffer, "written");
    // With no length given, the string is measured up to its first null, which strcpy wrote after
    // seven characters.
    text.ReleaseBuffer();
    EXPECT_EQ(text, "written");
    EXPECT_EQ(text.GetLength(), 7);
    // The length is already set to 4 by the call, so the copy needs neither a terminator nor a
    // ReleaseBuffer.
    std::memcpy(text.GetBufferSetLength(4), "wxyz", 4);
    EXPECT_EQ(text, "wxyz");
    text.GetBuffer(0)[1] = '\0';
    // An explicit length is taken as it is, so the null now at index 1 counts as a character. The
    // release without a length below measures again and stops there, leaving "w".
    text.ReleaseBuffer(3);
    EXPECT_EQ(text.GetLength(), 3);
    text.ReleaseBuffer();
    EXPECT_EQ(text, "w");
}

} // namespace
