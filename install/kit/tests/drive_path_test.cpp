/*
 * Exercises the drive and path functions and the hard fail mechanism in the environment set up by
 * KitTest. The path tests compare return codes and then check the state left behind, such as the
 * current drive or the buffer. The hard fail tests end a child process on purpose and then read
 * the log file it left.
 */
#include "kit_test_support.h"

#include "kit/drive_path.h"
#include "kit/hard_fail.h"

#include "win/dos.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

class DrivePathTest : public KitTest { };

TEST_F(DrivePathTest, DriveLettersAndIndexes) {
    // Covers both ends of the range and the values just outside it. For 0 the answer is 'C', here
    // both the boot drive and the current one.
    const std::pair<LONG, char> letters[] = { { 1, 'A' }, { 26, 'Z' }, { 27, '?' }, { -1, '?' }, { 0, 'C' } };
    for (auto [n, letter] : letters)
        EXPECT_EQ(DRIVELETTER(n), letter) << n;
    // '[' directly follows 'Z' in ASCII, so it tests the upper edge of the letters.
    const std::pair<char, LONG> indexes[] = { { 'c', 3 }, { 'C', 3 }, { 'z', 26 }, { '1', 0 }, { '[', 0 } };
    for (auto [letter, n] : indexes)
        EXPECT_EQ(DRIVEINDEX(letter), n) << letter;
    EXPECT_EQ(BOOTDRIVE(), 'C');
    EXPECT_EQ(CURRDRIVE(), 'C');
    EXPECT_EQ(MAXPATHLENGTH(), 80);
}

TEST_F(DrivePathTest, ChangeDirKeepsTheDriveOnFailure) {
    map_drive('D', root() + "/drive_d");
    // Writing the file is what makes C:\SUB exist for the successful change below.
    write_host_file("SUB/X.TXT", "x");
    EXPECT_EQ(CHANGEDIR("Q:\\"), 15);
    EXPECT_EQ(CURRDRIVE(), 'C');
    EXPECT_EQ(CHANGEDIR("D:\\MISSING"), 3);
    EXPECT_EQ(CURRDRIVE(), 'C');
    EXPECT_EQ(CHANGEDIR("C:\\SUB"), 0);
    EXPECT_EQ(dos::get_cwd(), "C:\\SUB");
    EXPECT_EQ(CHANGEDIR("D:\\"), 0);
    EXPECT_EQ(CURRDRIVE(), 'D');
}

TEST_F(DrivePathTest, MakeDirCodes) {
    EXPECT_EQ(MAKEDIR("C:\\NEW"), 0);
    EXPECT_EQ(MAKEDIR("C:\\NEW"), 5);
    EXPECT_EQ(MAKEDIR("C:\\NO\\SUB"), 3);
}

TEST_F(DrivePathTest, SearchPathZeroesTheBufferWhenNotFound) {
    write_host_file("INI/A.INI", "");
    ::setenv("W16_KIT_DPATH", "C:\\INI", 1);
    char buffer[16];
    // Filled with a visible character first, so that the zeroes found later must come from
    // SEARCHPATH.
    std::fill(std::begin(buffer), std::end(buffer), 'x');
    EXPECT_NE(SEARCHPATH("W16_KIT_DPATH", "B.INI", buffer, sizeof buffer), 0);
    EXPECT_EQ(std::string(buffer, sizeof buffer), std::string(sizeof buffer, '\0'));
    EXPECT_EQ(SEARCHPATH("W16_KIT_DPATH", "A.INI", buffer, sizeof buffer), 0);
    EXPECT_STREQ(buffer, "C:\\INI\\A.INI");
    ::unsetenv("W16_KIT_DPATH");
}

class HardFailDeathTest : public KitTest { };

TEST_F(HardFailDeathTest, CleanupWritesTheLogAndStandardError) {
    // The statement runs in a child process, so the test goes on after the exit. The expected
    // output is a regular expression, hence the escaped parentheses.
    EXPECT_EXIT(RAISEHARDFAIL("textline.cpp", 581, "(pNeedle != NULL)"), testing::ExitedWithCode(99),
                "\nHardFail: \\(pNeedle != NULL\\)\n\\(textline.cpp, line 581\\)\n");
    EXPECT_EQ(read_host_file("ASSERT.LOG"), "\r\nHardFail: (pNeedle != NULL)\r\n(textline.cpp, line 581)\r\n");
    // Only the last hard fail is kept.
    EXPECT_EXIT(RAISEHARDFAIL("flagset.cpp", 207, "Flag doesn't exist."), testing::ExitedWithCode(99), "");
    EXPECT_EQ(read_host_file("ASSERT.LOG"), "\r\nHardFail: Flag doesn't exist.\r\n(flagset.cpp, line 207)\r\n");
}

void quiet_cleanup(const char*, WORD line, const char*) { std::fprintf(stderr, "custom %u", line); }

TEST_F(HardFailDeathTest, InstalledHandlerReplacesTheDefault) {
    EXPECT_EQ(GETHARDFAILCLEANUPHANDLER(), &TrivialHardFailCleanup);
    PFPOSTFAIL old = SETHARDFAILCLEANUPHANDLER(quiet_cleanup);
    EXPECT_EQ(old, &TrivialHardFailCleanup);
    // The handler only prints and returns, so exit code 99 comes from RAISEHARDFAIL itself.
    EXPECT_EXIT(RAISEHARDFAIL("x.cpp", 5, "m"), testing::ExitedWithCode(99), "custom 5");
    SETHARDFAILCLEANUPHANDLER(old);
    // The log is written by the default handler, so with the custom one it stays empty.
    EXPECT_EQ(read_host_file("ASSERT.LOG"), "");
}

} // namespace
