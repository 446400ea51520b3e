// The daemon's options and the machine's maintenance class in the status
// profile; the case-blind comparison of names.
#include "servane.h"

#include "machine_fixture.h"

#include "win/dos.h"

#include <gtest/gtest.h>

namespace {

using Options = w16test::MachineTest;

// Compares field by field, so padding bytes in the record cannot affect the result.
bool same(const OPTIONS& a, const OPTIONS& b) {
    return a.bAutoFix == b.bAutoFix && a.bContinuous == b.bContinuous && a.lSleepSecs == b.lSleepSecs &&
           a.lRetrySecs == b.lRetrySecs;
}

TEST_F(Options, DefaultsWithoutAProfileThenSavedValuesReadBack) {
    // The value 9 is no default of any field, so a field that READOPTIONS failed to fill would
    // show.
    OPTIONS o { 9, 9, 9, 9 };
    ASSERT_EQ(READOPTIONS(&o), SERVANE_OK);
    EXPECT_TRUE(same(o, OPTIONS { 1, 1, 1800, 3600 }));

    const OPTIONS saved { 0, 1, 60, 86400 };
    ASSERT_EQ(SAVEOPTIONS(&saved), SERVANE_OK);
    EXPECT_EQ(read_host_file("WINDOWS/SERVANE.INI"),
              "[Options]\r\nAutoFix=0\r\nContinuous=1\r\nSleepSecs=60\r\nRetrySecs=86400\r\n");
    ASSERT_EQ(READOPTIONS(&o), SERVANE_OK);
    EXPECT_TRUE(same(o, saved));
}

// Each row has one value out of range and the rest at their defaults. 59 is one below the 60 saved
// in the test above, and 86401 is one above its 86400, so the limits are tested right at their
// edges.
TEST_F(Options, ValuesOutOfRangeAreNotSaved) {
    const OPTIONS refused[] = { { 2, 1, 1800, 3600 }, { 1, 2, 1800, 3600 }, { 1, 1, 59, 3600 },
                                { 1, 1, 3601, 3600 }, { 1, 1, 1800, 3599 }, { 1, 1, 1800, 86401 } };
    for (const OPTIONS& o : refused) {
        EXPECT_EQ(SAVEOPTIONS(&o), SERVANE_BAD_OPTIONS) << o.bAutoFix << o.bContinuous << " " << o.lSleepSecs;
    }
    EXPECT_EQ(SAVEOPTIONS(nullptr), SERVANE_BAD_OPTIONS);
    EXPECT_FALSE(dos::resolve("C:\\WINDOWS\\SERVANE.INI").host.empty());
    BYTE attr = 0;
    // A refused save must not even create the profile, so the options are checked before anything
    // is written.
    EXPECT_EQ(dos::get_attributes("C:\\WINDOWS\\SERVANE.INI", attr), dos::ERR_FILE_NOT_FOUND);
}

// One bad value fails the whole read. The last one is 4294967296 + 4000: cut to 32 bits it would
// become 4000 and pass as a valid delay, so the range must be checked before the value is
// narrowed.
TEST_F(Options, ADamagedValueFailsTheReadAndLeavesTheRecord) {
    const char* damaged[] = { "SleepSecs=often", "SleepSecs=10", "AutoFix=yes", "RetrySecs=4294971296" };
    for (const char* line : damaged) {
        write_host_file("WINDOWS/SERVANE.INI", std::string("[Options]\r\n") + line + "\r\n");
        // These values differ from the defaults in three fields, so a read that filled in defaults
        // before finding the damage would be noticed.
        OPTIONS o { 1, 0, 120, 7200 };
        EXPECT_EQ(READOPTIONS(&o), SERVANE_PROFILE_ERROR) << line;
        EXPECT_TRUE(same(o, OPTIONS { 1, 0, 120, 7200 })) << line;
    }
}

TEST_F(Options, AnUnwritableProfileFailsTheSave) {
    // The file must exist before it can be made read-only; the options saved below are valid, so
    // only the write can fail.
    write_host_file("WINDOWS/SERVANE.INI", "[Options]\r\nAutoFix=1\r\n");
    ASSERT_EQ(dos::set_attributes("C:\\WINDOWS\\SERVANE.INI", dos::A_RDONLY), dos::ERR_OK);
    const OPTIONS o { 0, 0, 600, 7200 };
    EXPECT_EQ(SAVEOPTIONS(&o), SERVANE_PROFILE_ERROR);
}

TEST_F(Options, TheMachineClassIsReadFromTheProfile) {
    // A marker value: when no class is found, the caller's variable must stay as it was.
    WORD cls = 0xBEEF;
    EXPECT_EQ(GETTENDROCLASS(&cls), SERVANE_NO_CLASS);
    EXPECT_EQ(cls, 0xBEEF);
    struct Case {
        const char* value;
        WORD result;
        WORD cls;
    } cases[] = { { "3", SERVANE_OK, 3 },       { "0x8001", SERVANE_OK, 0x8001 }, { "65535", SERVANE_OK, 0xFFFF },
                  { "65536", SERVANE_NO_CLASS, 0 }, { "-1", SERVANE_NO_CLASS, 0 },  { "two", SERVANE_NO_CLASS, 0 } };
    for (const Case& c : cases) {
        write_host_file("WINDOWS/SERVANE.INI", std::string("[Machine]\r\nClass=") + c.value + "\r\n");
        // Reset for each row, so the 0 expected in the failing rows means that the variable was
        // not touched.
        cls = 0;
        EXPECT_EQ(GETTENDROCLASS(&cls), c.result) << c.value;
        EXPECT_EQ(cls, c.cls) << c.value;
    }
    EXPECT_EQ(GETTENDROCLASS(nullptr), SERVANE_NO_CLASS);
}

TEST(Strcmpu, ComparesIgnoringCase) {
    EXPECT_EQ(STRCMPU(".kvq", ".KVQ"), 0);
    EXPECT_EQ(STRCMPU("Fix-1", "FIX-1"), 0);
    EXPECT_LT(STRCMPU("A", "b"), 0);
    EXPECT_GT(STRCMPU("b", "A"), 0);
    // A name that is only the start of another is not equal to it, which keeps fix 1 apart from
    // fix 10.
    EXPECT_NE(STRCMPU("FIX-1", "FIX-10"), 0);
    // A null pointer compares as an empty string.
    EXPECT_EQ(STRCMPU(nullptr, ""), 0);
}

} // namespace
