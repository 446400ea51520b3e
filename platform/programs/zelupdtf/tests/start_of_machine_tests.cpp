// A staged update really happens at the next start of the machine: dosboot
// runs the updater line of AUTOEXEC.BAT, the updater puts the staged copies
// in place with their marks, carries out the deletes, and leaves the log
// gone and AUTOEXEC.BAT as it was before.
#include "run_program.h"
#include "service_fixture.h"

#include "zelcopy.h"

#include "win/dos.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// Stages work through ZELCOPY and ZELDELETE, runs dosboot as a separate process, and checks the
// files, stage log and AUTOEXEC.BAT it leaves behind. SetUp provides a new file, an older one at
// its destination, and one to delete. Marking a target as in use makes the service stage the work;
// CF_STAGE asks for that directly. boot lifts those marks first, while boot_keeping_files_in_use
// leaves them for the updater to meet. Both discard the output, so tests of messages use
// run_program instead.
class StartOfMachine : public zelcopy::testing::ServiceTest {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        write_host_file("SRC/NEW.DLL", "new bytes");
        write_host_file("APP/NEW.DLL", "old bytes");
        write_host_file("APP/OLD.DLL", "to be deleted");
    }
    // The machine starts again: nothing is held open any more.
    int boot() {
        dos::set_in_use("C:\\APP\\NEW.DLL", false);
        dos::set_in_use("C:\\APP\\OLD.DLL", false);
        return boot_keeping_files_in_use();
    }
    int boot_keeping_files_in_use() {
        std::string command = std::string(DOSBOOT_PROGRAM) + " > /dev/null 2>&1";
        int status = std::system(command.c_str());
        // The programs changed the machine from outside this process, so its state here is reset
        // before the test looks again.
        dos::reset_machine();
        // -1 stands for a shell that did not exit normally and can match no expected status.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
};

TEST_F(StartOfMachine, StagedCopyAndDeleteHappenAndLeaveNoTrace) {
    dos::set_in_use("C:\\APP\\NEW.DLL", true);
    dos::set_in_use("C:\\APP\\OLD.DLL", true);
    ASSERT_EQ(ZELCOPY("C:\\SRC\\NEW.DLL", "C:\\APP\\NEW.DLL", CF_SETREADONLY | CF_SETSYSTEM, ""), ZC_OK);
    ASSERT_EQ(ZELDELETE("C:\\APP\\OLD.DLL", 0, nullptr), ZC_OK);
    // The two flags show up as +R and +S, while H, which was not asked for, has a star.
    ASSERT_EQ(stage_log(), "Copy|C:\\LOCAL\\ZELSTAGE\\NEW.DLL|C:\\APP\\NEW.DLL|+A*H+R+S\r\n"
                           "Delete|C:\\APP\\OLD.DLL\r\n");
    // The updater line is put in front of the old contents, which follow unchanged.
    ASSERT_EQ(read_host_file("AUTOEXEC.BAT"), zelcopy::testing::UPDATER_LINE + zelcopy::testing::AUTOEXEC_BEFORE);

    EXPECT_EQ(boot(), 0);
    EXPECT_EQ(read_host_file("APP/NEW.DLL"), "new bytes");
    // The marks +A, +R and +S of the log line have become attributes, and *H has not made the file
    // hidden.
    EXPECT_EQ(attributes("C:\\APP\\NEW.DLL"), dos::A_RDONLY | dos::A_SYSTEM | dos::A_ARCH);
    EXPECT_FALSE(host_exists("APP/OLD.DLL"));
    EXPECT_FALSE(host_exists("LOCAL/ZELSTAGE/ZELSTAGE.LOG"));
    // The updater deletes the staged copy once it is in place.
    EXPECT_FALSE(host_exists("LOCAL/ZELSTAGE/NEW.DLL"));
    EXPECT_EQ(read_host_file("AUTOEXEC.BAT"), zelcopy::testing::AUTOEXEC_BEFORE);

    // A second start finds nothing to do.
    EXPECT_EQ(boot(), 0);
    EXPECT_EQ(read_host_file("AUTOEXEC.BAT"), zelcopy::testing::AUTOEXEC_BEFORE);
}

TEST_F(StartOfMachine, WorkThatStillCannotBeDoneWaitsForTheNextStart) {
    dos::set_in_use("C:\\APP\\NEW.DLL", true);
    dos::set_in_use("C:\\APP\\OLD.DLL", true);
    ASSERT_EQ(ZELCOPY("C:\\SRC\\NEW.DLL", "C:\\APP\\NEW.DLL", 0, ""), ZC_OK);
    ASSERT_EQ(ZELDELETE("C:\\APP\\OLD.DLL", 0, nullptr), ZC_OK);
    // Freed only after the delete was staged: at the next start the delete can be done, while the
    // copy still meets a file in use.
    dos::set_in_use("C:\\APP\\OLD.DLL", false);

    // One line left over is enough for status 1, though the delete succeeded.
    EXPECT_EQ(boot_keeping_files_in_use(), 1);
    EXPECT_FALSE(host_exists("APP/OLD.DLL"));
    EXPECT_EQ(read_host_file("APP/NEW.DLL"), "old bytes");
    // Only the copy is written back to the log; the finished delete is gone from it.
    EXPECT_EQ(stage_log(), "Copy|C:\\LOCAL\\ZELSTAGE\\NEW.DLL|C:\\APP\\NEW.DLL|+A*H*R*S\r\n");
    // The line has to stay while the log holds work, or nothing would start the updater again.
    EXPECT_EQ(read_host_file("AUTOEXEC.BAT"), zelcopy::testing::UPDATER_LINE + zelcopy::testing::AUTOEXEC_BEFORE);

    EXPECT_EQ(boot(), 0);
    EXPECT_EQ(read_host_file("APP/NEW.DLL"), "new bytes");
    EXPECT_EQ(read_host_file("AUTOEXEC.BAT"), zelcopy::testing::AUTOEXEC_BEFORE);
}

TEST_F(StartOfMachine, LinesNamingFilesOutsideTheStageAreNotCarriedOut) {
    // Staging a real copy puts the updater line into AUTOEXEC.BAT; the log it made is then
    // overwritten by hand.
    ASSERT_EQ(ZELCOPY("C:\\SRC\\NEW.DLL", "C:\\APP\\NEW.DLL", CF_STAGE, ""), ZC_OK);
    // The first line takes its source from outside the stage, and the second has a command that
    // the log does not know.
    write_host_file("LOCAL/ZELSTAGE/ZELSTAGE.LOG", "Copy|C:\\SRC\\NEW.DLL|C:\\APP\\OLD.DLL|+A*H*R*S\r\n"
                                                   "Rename|C:\\APP\\NEW.DLL\r\n");
    EXPECT_EQ(boot(), 1);
    EXPECT_EQ(read_host_file("APP/OLD.DLL"), "to be deleted");
    EXPECT_EQ(read_host_file("SRC/NEW.DLL"), "new bytes");
    // Refused lines are dropped and not kept for later, so the log empties and the updater line
    // goes even though the status is 1.
    EXPECT_FALSE(host_exists("LOCAL/ZELSTAGE/ZELSTAGE.LOG"));
    EXPECT_EQ(read_host_file("AUTOEXEC.BAT"), zelcopy::testing::AUTOEXEC_BEFORE);
}

// The work is done but no backup of AUTOEXEC.BAT can be made (OLDCONFIG
// names a file): the updater line must not stay to start the updater again
// at every start, and the failure is said with a non-zero status.
TEST_F(StartOfMachine, AFailedAutoexecEditIsReportedAndTheLineDoesNotStay) {
    dos::set_in_use("C:\\APP\\OLD.DLL", true);
    ASSERT_EQ(ZELDELETE("C:\\APP\\OLD.DLL", 0, nullptr), ZC_OK);
    dos::set_in_use("C:\\APP\\OLD.DLL", false);
    std::filesystem::remove_all(drive_c() + "/OLDCFG");
    write_host_file("OLDCFG", "a file, not a directory");

    // run_program keeps the error text, which boot would throw away.
    w16test::ProgramRun run = w16test::run_program(DOSBOOT_PROGRAM, {}, root());
    // The delete itself was done; the status comes from the backup that could not be made.
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("zelupdtf: no backup of C:\\AUTOEXEC.BAT could be made in C:\\OLDCFG; the updater "
                           "line was taken out without one\n"),
              std::string::npos)
        << run.err;
    EXPECT_FALSE(host_exists("APP/OLD.DLL"));
    EXPECT_FALSE(host_exists("LOCAL/ZELSTAGE/ZELSTAGE.LOG"));
    EXPECT_EQ(read_host_file("AUTOEXEC.BAT"), zelcopy::testing::AUTOEXEC_BEFORE);

    // An AUTOEXEC.BAT that cannot be replaced keeps the line, and says so.
    write_host_file("AUTOEXEC.BAT", zelcopy::testing::UPDATER_LINE + zelcopy::testing::AUTOEXEC_BEFORE);
    // The log is already gone, so this run has no lines to carry out and goes straight to removing
    // the updater line, which the read-only mark prevents.
    ASSERT_EQ(dos::set_attributes("C:\\AUTOEXEC.BAT", dos::A_RDONLY), dos::ERR_OK);
    run = w16test::run_program(DOSBOOT_PROGRAM, {}, root());
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("zelupdtf: C:\\AUTOEXEC.BAT could not be replaced; the updater line stays in it\n"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(read_host_file("AUTOEXEC.BAT"), zelcopy::testing::UPDATER_LINE + zelcopy::testing::AUTOEXEC_BEFORE);
}

TEST_F(StartOfMachine, ALineNotCarriedOutSaysWhy) {
    ASSERT_EQ(ZELCOPY("C:\\SRC\\NEW.DLL", "C:\\APP\\NEW.DLL", CF_STAGE, ""), ZC_OK);
    write_host_file("LOCAL/ZELSTAGE/ZELSTAGE.LOG", "Copy|C:\\SRC\\NEW.DLL|C:\\APP\\OLD.DLL|+A*H*R*S\r\n"
                                                   "Copy|C:\\LOCAL\\ZELSTAGE\\GONE.DLL|C:\\APP\\OLD.DLL|+A*H*R*S\r\n"
                                                   "Rename|C:\\APP\\NEW.DLL\r\n");
    const w16test::ProgramRun run = w16test::run_program(DOSBOOT_PROGRAM, {}, root());
    EXPECT_EQ(run.status, 1);
    // The whole error output is compared, so the order counts too. GONE.DLL lies inside the stage
    // and passes that check, then fails because the file does not exist. The CRLF of each log line
    // is stripped before it is shown.
    EXPECT_EQ(run.err,
              "zelupdtf: line not carried out: Copy|C:\\SRC\\NEW.DLL|C:\\APP\\OLD.DLL|+A*H*R*S: the staged copy "
              "C:\\SRC\\NEW.DLL lies outside the stage\n"
              "zelupdtf: line not carried out: Copy|C:\\LOCAL\\ZELSTAGE\\GONE.DLL|C:\\APP\\OLD.DLL|+A*H*R*S: the "
              "staged copy C:\\LOCAL\\ZELSTAGE\\GONE.DLL is missing\n"
              "zelupdtf: line not carried out: Rename|C:\\APP\\NEW.DLL: not a command of the stage log\n");
}

TEST_F(StartOfMachine, TheProgramsExplainThemselves) {
    for (const char* program : { DOSBOOT_PROGRAM, ZELUPDTF_PROGRAM }) {
        const w16test::ProgramRun help = w16test::run_program(program, { "--help" }, root());
        EXPECT_EQ(help.status, 0) << program;
        EXPECT_NE(help.out.find("usage: "), std::string::npos) << program;
        EXPECT_NE(help.out.find("AUTOEXEC.BAT"), std::string::npos) << program << help.out;
    }
    // Without the OLDCONFIG argument the updater prints its usage to standard error and ends with
    // 2 before it touches the machine.
    const w16test::ProgramRun bare = w16test::run_program(ZELUPDTF_PROGRAM, {}, root());
    EXPECT_EQ(bare.status, 2);
    EXPECT_NE(bare.err.find("Carries out the stage log"), std::string::npos) << bare.err;

    const std::string file = root() + "/not-a-root";
    // The path is relative to drive C, so ".." places the file directly in the root, where the
    // name above expects it.
    write_host_file("../not-a-root", "x");
    ::setenv("W16_MACHINE", file.c_str(), 1);
    const w16test::ProgramRun boot = w16test::run_program(DOSBOOT_PROGRAM, {}, root());
    ::setenv("W16_MACHINE", root().c_str(), 1);
    // dosboot checks the machine root itself, before it looks for AUTOEXEC.BAT, so the message
    // carries its own name and not the updater's.
    EXPECT_EQ(boot.status, 1);
    EXPECT_EQ(boot.err, "dosboot: the machine root " + file + " cannot be used: it is not a directory.\n");
}

} // namespace
