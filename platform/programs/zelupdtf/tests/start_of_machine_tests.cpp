// A staged update really happens at the next start of the machine: dosboot
// runs the updater line of AUTOEXEC.BAT, the updater puts the staged copies
// in place with their marks, carries out the deletes, and leaves the log
// gone and AUTOEXEC.BAT as it was before.
#include "service_fixture.h"

#include "zelcopy.h"

#include "win/dos.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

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
        dos::reset_machine();
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
};

TEST_F(StartOfMachine, StagedCopyAndDeleteHappenAndLeaveNoTrace) {
    dos::set_in_use("C:\\APP\\NEW.DLL", true);
    dos::set_in_use("C:\\APP\\OLD.DLL", true);
    ASSERT_EQ(ZELCOPY("C:\\SRC\\NEW.DLL", "C:\\APP\\NEW.DLL", CF_SETREADONLY | CF_SETSYSTEM, ""), ZC_OK);
    ASSERT_EQ(ZELDELETE("C:\\APP\\OLD.DLL", 0, nullptr), ZC_OK);
    ASSERT_EQ(stage_log(), "Copy|C:\\LOCAL\\ZELSTAGE\\NEW.DLL|C:\\APP\\NEW.DLL|+A*H+R+S\r\n"
                           "Delete|C:\\APP\\OLD.DLL\r\n");
    ASSERT_EQ(read_host_file("AUTOEXEC.BAT"), zelcopy::testing::UPDATER_LINE + zelcopy::testing::AUTOEXEC_BEFORE);

    EXPECT_EQ(boot(), 0);
    EXPECT_EQ(read_host_file("APP/NEW.DLL"), "new bytes");
    EXPECT_EQ(attributes("C:\\APP\\NEW.DLL"), dos::A_RDONLY | dos::A_SYSTEM | dos::A_ARCH);
    EXPECT_FALSE(host_exists("APP/OLD.DLL"));
    EXPECT_FALSE(host_exists("LOCAL/ZELSTAGE/ZELSTAGE.LOG"));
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
    dos::set_in_use("C:\\APP\\OLD.DLL", false);

    EXPECT_EQ(boot_keeping_files_in_use(), 1);
    EXPECT_FALSE(host_exists("APP/OLD.DLL"));
    EXPECT_EQ(read_host_file("APP/NEW.DLL"), "old bytes");
    EXPECT_EQ(stage_log(), "Copy|C:\\LOCAL\\ZELSTAGE\\NEW.DLL|C:\\APP\\NEW.DLL|+A*H*R*S\r\n");
    EXPECT_EQ(read_host_file("AUTOEXEC.BAT"), zelcopy::testing::UPDATER_LINE + zelcopy::testing::AUTOEXEC_BEFORE);

    EXPECT_EQ(boot(), 0);
    EXPECT_EQ(read_host_file("APP/NEW.DLL"), "new bytes");
    EXPECT_EQ(read_host_file("AUTOEXEC.BAT"), zelcopy::testing::AUTOEXEC_BEFORE);
}

TEST_F(StartOfMachine, LinesNamingFilesOutsideTheStageAreNotCarriedOut) {
    ASSERT_EQ(ZELCOPY("C:\\SRC\\NEW.DLL", "C:\\APP\\NEW.DLL", CF_STAGE, ""), ZC_OK);
    write_host_file("LOCAL/ZELSTAGE/ZELSTAGE.LOG", "Copy|C:\\SRC\\NEW.DLL|C:\\APP\\OLD.DLL|+A*H*R*S\r\n"
                                                   "Rename|C:\\APP\\NEW.DLL\r\n");
    EXPECT_EQ(boot(), 1);
    EXPECT_EQ(read_host_file("APP/OLD.DLL"), "to be deleted");
    EXPECT_EQ(read_host_file("SRC/NEW.DLL"), "new bytes");
    EXPECT_FALSE(host_exists("LOCAL/ZELSTAGE/ZELSTAGE.LOG"));
    EXPECT_EQ(read_host_file("AUTOEXEC.BAT"), zelcopy::testing::AUTOEXEC_BEFORE);
}

} // namespace
