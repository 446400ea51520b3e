// The dialog's fix list over fix-directory fixtures: which fixes are listed
// with which bitmap, the entry texts and names, the fix buttons, the machine
// class when it cannot be read, and a list read again after it was read.
#include "fix_list.h"

#include "fix_file_writer.h"
#include "machine_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace servane_test;

namespace tendrow {
namespace {

// Writes fix files and a status profile into a temporary machine, reads them through FixList and
// compares the resulting entries, marks and return codes. The mark and button rules are also tried
// directly on bare FIXDATA records, without any files. The machine class is read from the same
// profile, so those fixtures replace the whole profile text.
class FixListTest : public w16test::MachineTest {};

TEST_F(FixListTest, EachListedFixHasTheBitmapOfItsState) {
    write_fix_file("A.FIX", with(whole_fix("APPLIED", 1), "Abstract", "Done already"));
    write_fix_file("B.FIX", whole_fix("WAITING", 2));
    write_fix_file("C.FIX", whole_fix("DEFERRED", 3));
    write_fix_file("D.FIX", whole_fix("FAILED", 4));
    write_fix_file("E.FIX", whole_fix("BYPASSED", 5));
    // AutoAction 4 keeps this fix out of the list, which is why six files give five entries.
    write_fix_file("F.FIX", with(whole_fix("HIDDEN", 6), "AutoAction", "4"));
    // DEFERRED-3 and FAILED-4 share status 2, so the second number decides: 32003 shows as
    // waiting, 5 as failed. WAITING-2 has no line at all and still counts as waiting.
    write_host_file("WINDOWS/SERVANE.INI", "[Status]\r\nAPPLIED-1=1,0\r\nDEFERRED-3=2,32003\r\nFAILED-4=2,5\r\n"
                                           "BYPASSED-5=4,0\r\n");
    FixList list;
    ASSERT_EQ(list.read(), SERVANE_OK);
    const std::vector<ListedFix> entries = list.entries();
    ASSERT_EQ(entries.size(), 5u);
    const std::pair<const char*, FixMark> expected[] = {
        { "APPLIED-1  Done already", FixMark::applied }, { "WAITING-2  Fix WAITING", FixMark::waiting },
        { "DEFERRED-3  Fix DEFERRED", FixMark::waiting }, { "FAILED-4  Fix FAILED", FixMark::failed },
        { "BYPASSED-5  Fix BYPASSED", FixMark::bypassed },
    };
    for (std::size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i].text, expected[i].first);
        EXPECT_EQ(entries[i].mark, expected[i].second) << entries[i].text;
        // The name ends at the first space of the entry: "APPLIED-1  Done already" gives
        // "APPLIED-1".
        EXPECT_EQ(entry_fix_name(entries[i].text), std::string(expected[i].first).substr(0, entries[i].text.find(' ')));
    }
    FIXINFO* file = nullptr;
    FIXDATA* fix = nullptr;
    // The lower-case name must find FAILED-4, so the lookup ignores case; the 5 checked next comes
    // from its status line "2,5".
    EXPECT_TRUE(list.find("failed-4", file, fix));
    EXPECT_EQ(fix->sLastError, 5);
    EXPECT_FALSE(list.find("NOSUCH-1", file, fix));
}

TEST_F(FixListTest, StatusesOutsideTheThreeAreNotListed) {
    FIXDATA fix {};
    for (short status : { 0, 3, 5, -1 }) {
        fix.sStatus = status;
        EXPECT_FALSE(list_mark(fix)) << status;
    }
    // Status 1 alone would be listed as applied, so it is AutoAction 4 that hides the fix here.
    fix.sStatus = 1;
    fix.sAutoAction = 4;
    EXPECT_FALSE(list_mark(fix));
}

TEST_F(FixListTest, FixButtonsFollowThePossibleActions) {
    struct Case {
        // Actions is a sum of bits: 1 apply, 2 defer, 4 bypass. Status can only take bypass away:
        // 7 with status 4 keeps apply and defer, and 5 with status 1 leaves apply alone.
        short actions, status;
        bool apply, defer, bypass;
    } cases[] = {
        { 0, 2, false, false, false }, { 1, 2, true, false, false }, { 2, 2, false, true, false },
        { 4, 2, false, false, true },  { 7, 2, true, true, true },   { 7, 4, true, true, false },
        { 5, 1, true, false, false },
    };
    for (const Case& c : cases) {
        FIXDATA fix {};
        fix.sPosActions = c.actions;
        fix.sStatus = c.status;
        const FixButtons b = fix_buttons(fix);
        EXPECT_EQ(b.apply, c.apply) << c.actions << "/" << c.status;
        EXPECT_EQ(b.defer, c.defer) << c.actions << "/" << c.status;
        EXPECT_EQ(b.bypass, c.bypass) << c.actions << "/" << c.status;
    }
}

TEST_F(FixListTest, AMachineWithoutAClassHasClassZero) {
    // The flag starts false here and is still true at the second call, so machine_class has to
    // both set and clear it.
    bool failed = false;
    EXPECT_EQ(machine_class(failed), 0);
    EXPECT_TRUE(failed);
    write_host_file("WINDOWS/SERVANE.INI", "[Machine]\r\nClass=0x0006\r\n");
    EXPECT_EQ(machine_class(failed), 6);
    EXPECT_FALSE(failed);
}

TEST_F(FixListTest, ReadingAgainReplacesTheListAndADamagedFileIsLeftOut) {
    write_fix_file("A.FIX", whole_fix("A", 1));
    FixList list;
    ASSERT_EQ(list.read(), SERVANE_OK);
    // Makes sure the second read has an old list to replace; otherwise the count of two below
    // would not show that A is not listed twice.
    ASSERT_NE(list.head(), nullptr);
    write_fix_file("B.FIX", whole_fix("B", 1));
    write_fix_file("C.FIX", without(whole_fix("C", 1), "Program"));
    // The damaged C.FIX sets the return code but does not stop the read: A and B are both listed.
    EXPECT_EQ(list.read(), SERVANE_DAMAGED_FIX_FILE);
    ASSERT_EQ(list.entries().size(), 2u);
    EXPECT_EQ(list.entries()[1].text, "B-1  Fix B");
    // With the directory gone, the earlier entries must not survive the failed read.
    std::filesystem::remove_all(drive_c() + "/TENDRO");
    EXPECT_EQ(list.read(), SERVANE_NO_FIX_DIR);
    EXPECT_TRUE(list.entries().empty());
}

} // namespace
} // namespace tendrow
