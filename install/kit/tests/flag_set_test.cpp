/*
 * Checks FlagSet, a fixed row of numbered bits, mostly through its printed form, which puts the
 * highest flag first. The constructor takes the highest flag number, so FlagSet(5) holds six
 * flags, and a list of flags to set must end with -1.
 */
#include "kit_test_support.h"

#include "kit/flag_set.h"

#include <gtest/gtest.h>

#include <iomanip>
#include <sstream>

namespace {

std::string printed(const FlagSet& set) {
    std::ostringstream out;
    out << set;
    return out.str();
}

TEST(FlagSetTest, SetClearTestAndPrint) {
    FlagSet five(5);
    EXPECT_EQ(five.SetF(0), 0);
    EXPECT_EQ(five.SetF(3), 0);
    // SetF and ClearF return the flag's earlier state, so the second SetF gives 1.
    EXPECT_EQ(five.SetF(3), 1);
    EXPECT_EQ(printed(five), "001001");
    EXPECT_EQ(five.ClearF(3), 1);
    EXPECT_EQ(five.TestF(3), 0);
    EXPECT_EQ(five.SetF(4, 7), 0);
    EXPECT_EQ(five.TestF(4), 1);
    EXPECT_EQ(printed(FlagSet(10, 9, 0, -1)), "01000000001");
    EXPECT_EQ(printed(FlagSet(0)), "0");
    FlagSet copy(five);
    EXPECT_EQ(printed(copy), "010001");
    FlagSet other(20);
    // Assignment takes over the size as well: the set made for flags up to 20 now prints six
    // digits.
    other = five;
    EXPECT_EQ(printed(other), "010001");
}

TEST(FlagSetTest, WholeSetOperationsMaskTheTopByte) {
    FlagSet a(10, 1, 2, -1);
    // Only flags set on both sides remain: 1 and 2 merged with 2 and 3 leave 2.
    a.MergeClearF(FlagSet(10, 2, 3, -1));
    EXPECT_EQ(printed(a), "00000000100");
    // Copying from a longer set keeps only this set's flags.
    FlagSet small(2);
    FlagSet big(15, 0, 1, 2, 3, 7, -1);
    small.SetF(big);
    EXPECT_EQ(printed(small), "111");
    small.MergeSetF(big);
    EXPECT_EQ(printed(small), "111");
    FlagSet wide(15);
    wide.MergeSetF(FlagSet(2, 1, -1));
    EXPECT_EQ(printed(wide), "0000000000000010");
}

TEST(FlagSetTest, BinaryManipulator) {
    struct Case {
        DWORD value;
        WORD digits;
        WORD lower;
        const char* expected;
    };
    // When the value has more digits than asked for, a nonzero lower picks the last ones and zero
    // picks the leading ones: 0x13 is 10011, giving 011 or 100.
    const Case cases[] = { { 5, 8, 0, "00000101" }, { 0x1F, 3, 0, "111" }, { 0x13, 3, 1, "011" }, { 0x13, 3, 0, "100" },
                           { 0, 2, 0, "00" } };
    for (const Case& c : cases) {
        std::ostringstream out;
        // The stars before the 1 show that the stream's fill character survives, though the digits
        // themselves are padded with zeros.
        out << std::setfill('*') << BinarySpecifier { c.value, c.digits, c.lower } << std::setw(3) << 1;
        EXPECT_EQ(out.str(), std::string(c.expected) + "**1") << c.value;
    }
}

TEST(FlagSetDeathTest, FlagBeyondTheSetIsAHardFail) {
    FlagSet one(0);
    EXPECT_EXIT(one.SetF(1), testing::ExitedWithCode(99), "Flag doesn't exist.");
    EXPECT_EXIT(one.TestF(1), testing::ExitedWithCode(99), "flagset.cpp, line 363");
}

} // namespace
