// The logs as dated DOS text lines, the return-code file as GETRETCODE reads
// it, file existence and the daemon's presence on the desktop.
#include "servane.h"
#include "servane_run.h"

#include "machine_fixture.h"
#include "zelenvw.h"

#include "win/dos.h"
#include "win/testdriver.h"
#include "win/user.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

namespace {

using Logs = w16test::MachineTest;

// Ends in a blank, so a test can append the message text directly.
const std::string STAMP = R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d )";

// The CR LF inside the second text must come out as two blanks on the same line. The unknown
// action 3 and the null text answer 1 and write nothing, which the match of the whole log against
// two lines proves.
TEST_F(Logs, ActionsGoToTheActionLogOneLineEach) {
    EXPECT_EQ(LOGTENDRO(TENDROLOG_APPLIED, "KVFIX-1"), 0);
    EXPECT_EQ(LOGTENDRO(TENDROLOG_BYPASSED, "KVFIX-2\r\nforged line"), 0);
    EXPECT_EQ(LOGTENDRO(3, "KVFIX-3"), 1);
    EXPECT_EQ(LOGTENDRO(TENDROLOG_APPLIED, nullptr), 1);
    std::string log = read_host_file("WINDOWS/TENDRO.LOG");
    EXPECT_TRUE(std::regex_match(log, std::regex(STAMP + "Applied KVFIX-1\r\n" + STAMP +
                                                 "Bypassed KVFIX-2  forged line\r\n")))
        << log;
}

TEST_F(Logs, FailuresGoToTheTempLogWhichThePruneUnderstands) {
    // This line is far older than the 30 days passed to the prune below. It must go while the two
    // new ones stay, so the stamp written by the log has to be one the prune can read.
    write_host_file("TEMP/TENDROTMP.LOG", "1990-01-01 10:00:00 3058 OLD-1: GONE\r\n");
    EXPECT_EQ(LOGTEMPTENDRO(3058, "KVFIX-1: FIX"), 0);
    EXPECT_EQ(LOGTEMPTENDRO(3179, "KVFIX-1: '7'"), 0);
    ASSERT_EQ(ZELLOGFILEPRUNE("TENDROTMP", 0, 30), 0);
    std::string log = read_host_file("TEMP/TENDROTMP.LOG");
    EXPECT_TRUE(std::regex_match(log, std::regex(STAMP + "3058 KVFIX-1: FIX\r\n" + STAMP + "3179 KVFIX-1: '7'\r\n")))
        << log;
}

TEST_F(Logs, TheTempLogDirectoryIsMadeWhenMissing) {
    BYTE attr = 0;
    // Checks first that the directory really is missing; otherwise the test would pass without
    // anything being made.
    ASSERT_NE(dos::get_attributes("C:\\TEMP", attr), dos::ERR_OK);
    EXPECT_EQ(LOGTEMPTENDRO(3066, "X-1"), 0);
    EXPECT_NE(read_host_file("TEMP/TENDROTMP.LOG").find("3066 X-1\r\n"), std::string::npos);
}

// Blanks and line ends around the number are ignored, and a final line end is not needed. A blank
// inside ("7 8"), a sign, or a value above 65535 makes the file unreadable as a code and gives
// 32001, as a missing file does. The byte 0x1A is the DOS end-of-file mark, so that file counts as
// empty.
TEST_F(Logs, ReturnCodeFileAsGetRetCodeReadsIt) {
    EXPECT_EQ(GETRETCODE(), SERVANE_NO_RETURN_CODE);
    struct Case {
        const char* bytes;
        WORD code;
    } cases[] = { { "0\r\n", 0 },       { "7", 7 },           { " 12 \r\n", 12 },      { "65535\r\n", 65535 },
                  { "", 32001 },        { "garbage\r\n", 32001 }, { "7 8\r\n", 32001 }, { "-1\r\n", 32001 },
                  { "70000\r\n", 32001 }, { "\x1a", 32001 } };
    for (const Case& c : cases) {
        write_host_file("TEMP/TENDRORC.TMP", c.bytes);
        EXPECT_EQ(GETRETCODE(), c.code) << c.bytes;
    }
}

TEST_F(Logs, WrittenCodeIsReadBackAndCleaned) {
    ASSERT_EQ(servane::write_return_code(3), dos::ERR_OK);
    EXPECT_EQ(read_host_file("TEMP/TENDRORC.TMP"), "3\r\n");
    EXPECT_EQ(GETRETCODE(), 3);
    EXPECT_EQ(CLEANRETCODE(), 0);
    EXPECT_EQ(GETRETCODE(), SERVANE_NO_RETURN_CODE);
    // Cleaning again with the file already gone still answers 0, so callers may clean without
    // checking first.
    EXPECT_EQ(CLEANRETCODE(), 0);
}

TEST_F(Logs, TheFixTimeLimitIsAMachineSetting) {
    EXPECT_EQ(servane::fix_time_limit_seconds(), 3600);
    write_host_file("../machine.ini", read_host_file("../machine.ini") + "[servane]\r\nFixTimeLimit=2\r\n");
    // The new limit is seen only once the machine's settings are loaded again.
    dos::reset_machine();
    EXPECT_EQ(servane::fix_time_limit_seconds(), 2);
}

// Letter case does not matter, as on DOS, and a directory does not count as a file even though the
// path exists.
TEST_F(Logs, FileExistsForFilesOnly) {
    write_host_file("TENDRO/FIX.BAT", "x");
    EXPECT_EQ(TENDROFILEEXISTS("C:\\TENDRO\\FIX.BAT"), 1);
    EXPECT_EQ(TENDROFILEEXISTS("c:\\tendro\\fix.bat"), 1);
    EXPECT_EQ(TENDROFILEEXISTS("C:\\TENDRO\\FIX.EXE"), 0);
    EXPECT_EQ(TENDROFILEEXISTS("C:\\TENDRO"), 0);
    EXPECT_EQ(TENDROFILEEXISTS(""), 0);
    EXPECT_EQ(TENDROFILEEXISTS(nullptr), 0);
}

// The window class needs a procedure, but the presence check depends on the class name alone, so
// default handling is enough.
LRESULT CALLBACK plain_proc(HWND hwnd, UINT msg, WPARAM w, LPARAM l) { return DefWindowProc(hwnd, msg, w, l); }

// The answer follows the window's life: 0 before it is made, 1 while it exists, and 0 again once
// it is destroyed, although its class is still registered then.
TEST_F(Logs, TheDaemonIsSeenByItsWindow) {
    EXPECT_EQ(ISDAEMONSTARTED(), 0);
    WNDCLASS wc {};
    wc.lpfnWndProc = plain_proc;
    wc.lpszClassName = SERVANE_DAEMON_CLASS;
    ASSERT_TRUE(RegisterClass(&wc));
    HWND hwnd = CreateWindow(SERVANE_DAEMON_CLASS, "", 0, 0, 0, 10, 10, 0, 0, 0, nullptr);
    ASSERT_NE(hwnd, 0);
    EXPECT_EQ(ISDAEMONSTARTED(), 1);
    DestroyWindow(hwnd);
    EXPECT_EQ(ISDAEMONSTARTED(), 0);
    w16drive::reset_process();
}

} // namespace
