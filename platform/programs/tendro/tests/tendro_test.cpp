// The daemon as a separate program in a temporary machine root: it applies
// the due fixes of a fixture fix directory on its own, runs once per
// desktop, is seen while it runs, and loses no record when it dies.
#include "servane.h"

#include "fix_file_writer.h"
#include "machine_fixture.h"
#include "wait_until.h"

#include "win/dos.h"
#include "win/testdriver.h"
#include "win/user.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

using namespace servane_test;
using w16test::wait_until;
namespace fs = std::filesystem;

namespace {

// Each test here lays out a fix directory on a temporary drive, starts the real daemon program and
// watches it from outside, through the status lines and other files it leaves. The daemon runs
// concurrently, so a test first waits for a status line and only then compares contents. Settings
// and fix files must be in place before the start, because the daemon begins its first pass at
// once.
class Tendro : public w16test::MachineTest {
protected:
    void SetUp() override {
        MachineTest::SetUp();
        // The class is a bit mask: the pass ANDs it with a fix's own class, so Class=1 lets class
        // 1 fixes run and leaves out G below, since 0x0002 & 1 is 0.
        write_host_file("WINDOWS/SERVANE.INI", "[Machine]\r\nClass=1\r\n");
        fs::create_directories(drive_c() + "/TENDRO");
        fs::copy_file(bin() / "fixprog", drive_c() + "/TENDRO/FIXPROG.EXE");
    }
    void TearDown() override {
        w16drive::reset_process();
        MachineTest::TearDown();
    }
    // Follows the link to the running test binary, so the helper programs are found beside it
    // whatever the current directory is.
    static fs::path bin() { return fs::read_symlink("/proc/self/exe").parent_path(); }

    // An automatic fix of this machine's class running `program`.
    static Fields auto_fix(const std::string& name, const std::string& program) {
        return with(with(whole_fix(name, 1), "Program", program), "AutoAction", "1");
    }
    std::string Status() const {
        std::string text;
        dos::read_text_file("C:\\WINDOWS\\SERVANE.INI", text);
        return text;
    }
    // A plain substring search: "F-1=" accepts any outcome, while "SLOW-1=2,32004\n" with its line
    // end pins the full value.
    bool StatusHolds(const std::string& line) const { return Status().find(line) != std::string::npos; }
};

TEST_F(Tendro, AppliesTheDueFixesOnItsOwnAndRecordsEveryOutcome) {
    write_host_file("TENDRO/A.KVQ", "ADDINI \"C:\\WINDOWS\\DONE.INI\", \"Fixes\", \"A\", \"yes\"\r\n");
    write_host_file("TENDRO/FAIL.KVQ", "EXIT 5\r\n");
    // Lies in the drive's root, outside the fix directory. F points at it with "..\", and a
    // directory C:\ESCAPED would show that it had run.
    write_host_file("A.KVQ", "MKDIR \"C:\\ESCAPED\"\r\n");
    write_fix_file("A.FIX", auto_fix("A", "A.KVQ"));
    // B can run in the same pass as A, because prerequisites are checked just before each fix,
    // after A's outcome is recorded.
    write_fix_file("B.FIX", with(auto_fix("B", "FIXPROG C:\\WINDOWS\\B.TXT"), "Prereq", "A-1"));
    write_fix_file("C.FIX", with(auto_fix("C", "A.KVQ"), "AutoAction", "0"));
    write_fix_file("D.FIX", auto_fix("D", "FAIL.KVQ"));
    write_fix_file("E.FIX", auto_fix("E", "NOSUCH"));
    write_fix_file("F.FIX", auto_fix("F", "..\\A.KVQ"));
    write_fix_file("G.FIX", with(auto_fix("G", "A.KVQ"), "Class", "0x0002"));
    write_fix_file("H.FIX", with(auto_fix("H", "A.KVQ"), "Start", "2090-01-01"));
    // Not due in this test: C is not automatic, so C-1 is never applied.
    write_fix_file("I.FIX", with(auto_fix("I", "A.KVQ"), "Prereq", "C-1"));

    EXPECT_EQ(ISDAEMONSTARTED(), 0);
    const UINT daemon = WinExec("TENDRO.EXE", SW_SHOWNORMAL);
    // WinExec reports failure with values below 32; from 32 up the value is the instance that
    // GetModuleUsage takes later.
    ASSERT_GE(daemon, 32u);
    // F is the last due fix in the list and each record is written before the next fix starts, so
    // its line means that the others are there too.
    ASSERT_TRUE(wait_until([&] { return StatusHolds("F-1="); })) << Status();
    EXPECT_EQ(Status(), "[Machine]\nClass=1\n\n[Status]\nA-1=1,0\nB-1=1,0\nD-1=2,5\nE-1=2,32000\nF-1=2,32000\n");
    EXPECT_EQ(read_host_file("WINDOWS/DONE.INI"), "[Fixes]\r\nA=yes\r\n");
    EXPECT_EQ(read_host_file("WINDOWS/B.TXT"), "Sample fix applied.\r\n");
    EXPECT_FALSE(fs::exists(drive_c() + "/ESCAPED")) << "a fix program outside the fix directory ran";

    std::string actions, failures;
    dos::read_text_file("C:\\WINDOWS\\TENDRO.LOG", actions);
    dos::read_text_file("C:\\TEMP\\TENDROTMP.LOG", failures);
    EXPECT_NE(actions.find(" Applied A-1\n"), std::string::npos) << actions;
    EXPECT_NE(actions.find(" Applied B-1\n"), std::string::npos) << actions;
    EXPECT_NE(failures.find(" 3179 D-1: '5'\n"), std::string::npos) << failures;
    EXPECT_NE(failures.find(" 3058 E-1: NOSUCH\n"), std::string::npos) << failures;
    EXPECT_NE(failures.find(" 3058 F-1: ..\\A.KVQ\n"), std::string::npos) << failures;

    // Seen while it runs; a second daemon on the desktop ends at once.
    EXPECT_EQ(ISDAEMONSTARTED(), 1);
    const UINT second = WinExec("TENDRO.EXE", SW_SHOWNORMAL);
    ASSERT_GE(second, 32u);
    EXPECT_TRUE(wait_until([&] { return GetModuleUsage(static_cast<HINSTANCE>(second)) == 0; }, 10));
    EXPECT_EQ(GetModuleUsage(static_cast<HINSTANCE>(daemon)), 1);

    // Closed, it is no longer seen.
    PostMessage(FindWindow(SERVANE_DAEMON_CLASS, nullptr), WM_CLOSE, 0, 0);
    // The close is only posted, so the daemon ends some time later and has to be waited for.
    EXPECT_TRUE(wait_until([&] { return GetModuleUsage(static_cast<HINSTANCE>(daemon)) == 0; }, 10));
    EXPECT_EQ(ISDAEMONSTARTED(), 0);
}

TEST_F(Tendro, AFixThatRunsPastTheTimeLimitIsRecordedAndLeftRunning) {
    // Appended to what the file already holds, so the existing settings stay. The limit of 1 is
    // shorter than the SLEEP 3 below.
    write_host_file("../machine.ini", read_host_file("../machine.ini") + "[servane]\r\nFixTimeLimit=1\r\n");
    write_host_file("TENDRO/SLOW.KVQ", "SLEEP 3\r\nADDINI \"C:\\WINDOWS\\DONE.INI\", \"Fixes\", \"SLOW\", \"yes\"\r\n");
    write_fix_file("SLOW.FIX", auto_fix("SLOW", "SLOW.KVQ"));
    const UINT daemon = WinExec("TENDRO.EXE", SW_SHOWNORMAL);
    ASSERT_GE(daemon, 32u);
    ASSERT_TRUE(wait_until([&] { return StatusHolds("SLOW-1="); })) << Status();
    EXPECT_TRUE(StatusHolds("SLOW-1=2,32004\n")) << Status();
    std::string failures;
    dos::read_text_file("C:\\TEMP\\TENDROTMP.LOG", failures);
    EXPECT_NE(failures.find(" 3066 SLOW-1\n"), std::string::npos) << failures;
    // The fix list was not stopped: it ends on its own and does its work.
    EXPECT_TRUE(wait_until([&] { return fs::exists(drive_c() + "/WINDOWS/DONE.INI"); }, 10));
    PostMessage(FindWindow(SERVANE_DAEMON_CLASS, nullptr), WM_CLOSE, 0, 0);
    EXPECT_TRUE(wait_until([&] { return GetModuleUsage(static_cast<HINSTANCE>(daemon)) == 0; }, 10));
}

TEST_F(Tendro, ADaemonThatDiesMidRunLosesNoRecord) {
    write_host_file("TENDRO/QUICK.KVQ", "EXIT 0\r\n");
    write_host_file("TENDRO/SLOW.KVQ", "SLEEP 4\r\n");
    write_fix_file("A.FIX", auto_fix("A", "QUICK.KVQ"));
    write_fix_file("B.FIX", auto_fix("B", "SLOW.KVQ"));
    write_fix_file("C.FIX", auto_fix("C", "QUICK.KVQ"));
    const std::string program = (bin() / "tendro").string();
    // Forked directly instead of started with WinExec, so that the test has a process id to kill
    // and reap.
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(wait_until([&] { return StatusHolds("A-1=1,0"); })) << Status();
    std::this_thread::sleep_for(std::chrono::milliseconds(500)); // B's fix list is running now
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);

    EXPECT_EQ(ISDAEMONSTARTED(), 0);
    // B was cut off before its outcome was written and C was never reached, so A's is the only
    // record.
    EXPECT_EQ(Status(), "[Machine]\nClass=1\n\n[Status]\nA-1=1,0\n");
    FIXINFO* head = nullptr;
    EXPECT_EQ(READFIXFILES(&head), SERVANE_OK);
    FIXDATA* b = nullptr;
    ASSERT_EQ(FINDFIX("B-1", head, nullptr, &b), SERVANE_OK);
    // Status 2 with error 0 is what the pass takes as due without any retry delay, so a new daemon
    // would run B again.
    EXPECT_EQ(b->sStatus, 2);
    EXPECT_EQ(b->sLastError, 0);
    FREEFIXINFO(head);
}

} // namespace
