// Apply, Bypass and Defer on fixture fixes, with real fix runs: programs
// found beside the fix file, fix lists run through kavit, the return code,
// a fix program that outlives the time limit on a clock the test moves, and
// the boxes, logs and recorded statuses each outcome leaves.
#include "fix_actions.h"

#include "box_record.h"
#include "fix_file_writer.h"
#include "machine_fixture.h"

#include "win/user.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

using namespace servane_test;
using tendrow_test::BoxRecord;
using tendrow_test::Shown;

namespace tendrow {
namespace {

// The wait's side of the dialog: counts its turns; its clock runs at the
// real pace unless a step is set, then moves by the step at every reading.
class TestRunHost : public DialogRunHost {
public:
    explicit TestRunHost(MaintenanceBoxes& boxes) : DialogRunHost(boxes, [this] { ++turns; }) {}
    Clock::time_point now() override {
        if (step == Clock::duration::zero())
            return Clock::now();
        fake += step;
        return fake;
    }
    int turns{0};
    Clock::duration step{};
    Clock::time_point fake{};
};

class FixActions : public w16test::MachineTest {
protected:
    void SetUp() override {
        MachineTest::SetUp();
        write_host_file("WINDOWS/SERVANE.INI", "[Machine]\r\nClass=1\r\n");
    }
    // A fix of this machine's class that runs `program`.
    void Fix(const std::string& name, const std::string& program, Fields extra = {}) {
        Fields f = with(whole_fix(name, 1), "Program", program);
        for (const auto& [k, v] : extra)
            f = with(f, k, v);
        write_fix_file(name + ".FIX", f);
    }
    // A host program in the fix directory (a script the host runs).
    void HostProgram(const std::string& name, const std::string& body) {
        write_host_file("TENDRO/" + name, "#!/bin/sh\n" + body);
        ::chmod((drive_c() + "/TENDRO/" + name).c_str(), 0755);
    }
    std::optional<FixMark> Apply(const std::string& name) {
        list.read();
        return apply_fix(list, name, boxes, host, [this] { ++disabled; });
    }
    FIXDATA& Record(const std::string& name) {
        FIXINFO* file = nullptr;
        FIXDATA* fix = nullptr;
        EXPECT_TRUE(list.find(name, file, fix)) << name;
        return fix ? *fix : dummy;
    }
    std::string File(const std::string& dos_path) const {
        std::string text;
        dos::read_text_file(dos_path, text);
        return text;
    }
    std::string Status() const { return File("C:\\WINDOWS\\SERVANE.INI"); }
    std::string FailureLog() const { return File("C:\\TEMP\\TENDROTMP.LOG"); }

    FixList list;
    BoxRecord boxes;
    TestRunHost host { boxes };
    int disabled{0};
    FIXDATA dummy{};
};

TEST_F(FixActions, AFixListRunsThroughKavitAndItsCodeDecides) {
    write_host_file("TENDRO/FIX.kvq", "ADDINI \"C:\\WINDOWS\\DONE.INI\", \"Fixes\", \"A\", \"yes\"\r\n");
    write_host_file("TENDRO/FAIL.KVQ", "EXIT 5\r\n");
    Fix("GOOD", "FIX.kvq /Q  /R");
    Fix("BAD", "FAIL.KVQ");

    EXPECT_EQ(Apply("GOOD-1"), FixMark::applied);
    EXPECT_EQ(boxes.shown, (std::vector<Shown>{ { 'i', 3051, "GOOD-1", "" } }));
    EXPECT_EQ(disabled, 1);
    EXPECT_NE(File("C:\\WINDOWS\\DONE.INI").find("A=yes"), std::string::npos);
    EXPECT_NE(Status().find("GOOD-1=1,0"), std::string::npos);
    EXPECT_NE(File("C:\\WINDOWS\\TENDRO.LOG").find("Applied GOOD-1"), std::string::npos);

    boxes.shown.clear();
    EXPECT_EQ(Apply("BAD-1"), FixMark::failed);
    EXPECT_EQ(boxes.shown, (std::vector<Shown>{ { 'e', 3064, "5", "BAD-1" } }));
    EXPECT_NE(FailureLog().find("3179 BAD-1: '5'"), std::string::npos);
    EXPECT_NE(Status().find("BAD-1=2,5"), std::string::npos);

    // The same failure again: no box, no log line, still not applied.
    boxes.shown.clear();
    const std::string log = FailureLog();
    EXPECT_EQ(Apply("BAD-1"), FixMark::failed);
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(FailureLog(), log);
    EXPECT_EQ(Record("BAD-1").sStatus, 2);
    EXPECT_NE(Status().find("GOOD-1=1,0"), std::string::npos);
}

TEST_F(FixActions, TheProgramWordIsLookedForBesideTheFixFileOnly) {
    write_host_file("TENDRO/SETUP.BAT", "@echo off\r\n");
    write_host_file("TENDRO/SETUP.EXE", "");
    write_host_file("FIX.KVQ", "MKDIR \"C:\\ESCAPED\"\r\n");
    Fix("SETUP", "SETUP   /Q");
    list.read();
    FIXINFO* file = nullptr;
    FIXDATA* fix = nullptr;
    ASSERT_TRUE(list.find("SETUP-1", file, fix));
    const servane::FixCommand command = servane::fix_command(*file, *fix);
    EXPECT_EQ(command.program, "C:\\TENDRO\\SETUP.BAT");
    EXPECT_EQ(command.line(), "C:\\TENDRO\\SETUP.BAT /Q ");
    EXPECT_FALSE(command.interpreter_run);

    // A batch file is not started here: the fix is recorded as not started.
    EXPECT_EQ(Apply("SETUP-1"), FixMark::failed);
    EXPECT_EQ(boxes.shown, (std::vector<Shown>{ { 'e', 3185, "SETUP-1", "" } }));
    EXPECT_EQ(Record("SETUP-1").sLastError, FIXERR_NOT_STARTED);

    for (const char* word : { "..\\FIX.KVQ", "C:\\FIX.KVQ", "\\FIX.KVQ", "SUB\\..\\..\\FIX.KVQ", "NOSUCH" }) {
        boxes.shown.clear();
        Fix("ESC", word);
        EXPECT_EQ(Apply("ESC-1"), FixMark::failed) << word;
        EXPECT_EQ(boxes.shown, (std::vector<Shown>{ { 'e', 3058, std::string("ESC-1: ") + word, "" } }));
        EXPECT_EQ(Record("ESC-1").sLastError, FIXERR_NOT_FOUND);
    }
    EXPECT_FALSE(std::filesystem::exists(drive_c() + "/ESCAPED"));
    EXPECT_NE(FailureLog().find("3058 ESC-1: NOSUCH"), std::string::npos);
    EXPECT_NE(Status().find("ESC-1=2,32000"), std::string::npos);
    EXPECT_NE(Status().find("SETUP-1=2,32002"), std::string::npos);
}

TEST_F(FixActions, AProgramPastTheTimeLimitIsLeftRunningWhileTheDialogKeepsTurning) {
    HostProgram("SLOW", "exec >/dev/null 2>&1\nsleep 8\n");
    Fix("SLOW", "SLOW");
    host.step = std::chrono::seconds(600); // 3600 s pass in six readings
    EXPECT_EQ(Apply("SLOW-1"), FixMark::failed);
    EXPECT_EQ(boxes.shown, (std::vector<Shown>{ { 'e', 3066, "SLOW-1", "" } }));
    EXPECT_GE(host.turns, 5);
    EXPECT_EQ(Record("SLOW-1").sLastError, FIXERR_TIMED_OUT);
    EXPECT_NE(FailureLog().find("3066 SLOW-1"), std::string::npos);
}

TEST_F(FixActions, AProgramThatIsNotAFixListIsAppliedWhateverItReturns) {
    HostProgram("PROG", "exit 7\n");
    Fix("PROG", "PROG");
    EXPECT_EQ(Apply("PROG-1"), FixMark::applied);
    EXPECT_NE(Status().find("PROG-1=1,0"), std::string::npos);
}

TEST_F(FixActions, ChecksAndQuestionsBeforeARun) {
    write_host_file("TENDRO/FIX.KVQ", "SAY 1\r\n");
    Fix("BASE", "FIX.KVQ");
    Fix("NEEDS", "FIX.KVQ", { { "Prereq", "BASE-1" } });
    Fix("OTHER", "FIX.KVQ", { { "Class", "0x0002" } });
    Fix("LATE", "FIX.KVQ", { { "End", "1993-01-01" } });

    EXPECT_EQ(Apply("NEEDS-1"), FixMark::failed);
    EXPECT_EQ(boxes.shown, (std::vector<Shown>{ { 'e', 3050, "NEEDS-1", "" } }));
    EXPECT_EQ(disabled, 0);
    EXPECT_EQ(Status().find("NEEDS-1"), std::string::npos); // nothing recorded

    boxes.shown.clear();
    EXPECT_EQ(Apply("OTHER-1"), std::nullopt); // no to the class question
    EXPECT_EQ(boxes.shown, (std::vector<Shown>{ { 'q', 3048, "OTHER-1", "" } }));
    boxes.answers = { true };
    EXPECT_EQ(Apply("OTHER-1"), FixMark::applied);

    boxes.shown.clear();
    EXPECT_EQ(Apply("LATE-1"), std::nullopt);
    EXPECT_EQ(boxes.shown, (std::vector<Shown>{ { 'q', 3049, "LATE-1", "" } }));

    // Without a machine class the class is 0: the class question is asked.
    write_host_file("WINDOWS/SERVANE.INI", "");
    boxes.shown.clear();
    EXPECT_EQ(Apply("BASE-1"), std::nullopt);
    EXPECT_EQ(boxes.shown, (std::vector<Shown>{ { 'e', 3109, "", "" }, { 'q', 3048, "BASE-1", "" } }));
    EXPECT_EQ(Apply("NOSUCH-1"), std::nullopt);
}

TEST_F(FixActions, BypassAndDeferAreRecordedAtOnce) {
    Fix("A", "FIX.KVQ");
    Fix("B", "FIX.KVQ");
    list.read();
    EXPECT_EQ(bypass_fix(list, "A-1", boxes), FixMark::bypassed);
    EXPECT_EQ(defer_fix(list, "B-1", boxes), FixMark::waiting);
    EXPECT_EQ(bypass_fix(list, "C-1", boxes), std::nullopt);
    EXPECT_EQ(boxes.shown, (std::vector<Shown>{ { 'i', 3054, "A-1", "" }, { 'i', 3053, "B-1", "" } }));
    EXPECT_NE(Status().find("A-1=4,0"), std::string::npos);
    EXPECT_NE(Status().find("B-1=2,32003"), std::string::npos);
    EXPECT_NE(File("C:\\WINDOWS\\TENDRO.LOG").find("Bypassed A-1"), std::string::npos);

    // A status profile that cannot be written: 3078, the bitmap still changes.
    std::filesystem::remove(drive_c() + "/WINDOWS/SERVANE.INI");
    std::filesystem::create_directories(drive_c() + "/WINDOWS/SERVANE.INI");
    boxes.shown.clear();
    EXPECT_EQ(defer_fix(list, "A-1", boxes), FixMark::waiting);
    EXPECT_EQ(boxes.shown, (std::vector<Shown>{ { 'e', 3078, "", "" } }));
}

} // namespace
} // namespace tendrow
