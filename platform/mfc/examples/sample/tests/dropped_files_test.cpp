// Files dropped on the running sample program through w16drive, as a file
// manager drops them: the frame opens each as its document.
#include "machine_fixture.h"
#include "run_program.h"

#include "windows.h"
#include "win/testdriver.h"

namespace {

class DroppedFilesTest : public w16test::MachineTest {
protected:
    void SetUp() override {
        MachineTest::SetUp();
        w16drive::reset_process();
        write_host_file("ONE.TXT", "first\r\n");
        write_host_file("TWO.TXT", "second line\r\n");
        program = ::WinExec("mfcsample C:\\ONE.TXT", SW_SHOWNORMAL);
        ASSERT_GT(program, 32u);
        main = w16drive::find_window(nullptr, "Sample - ONE.TXT");
        ASSERT_NE(main, 0);
        ASSERT_TRUE(w16drive::wait_idle(main));
    }
    void TearDown() override {
        if (program > 32 && ::GetModuleUsage(program) && main)
            ::PostMessage(main, WM_CLOSE, 0, 0);
        for (int i = 0; program > 32 && i < 100 && ::GetModuleUsage(program); ++i)
            w16drive::wait_idle(main, 50);
        w16drive::reset_process();
        MachineTest::TearDown();
    }
    w16test::ProgramRun drive(const std::vector<std::string>& args) {
        return w16test::run_program(w16test::built_program("w16drive"), args, root());
    }
    UINT program { 0 };
    HWND main { 0 };
};

TEST_F(DroppedFilesTest, AFileDroppedOnTheWindowOpensAsItsDocument) {
    // On the text view, a child that does not accept files itself: the
    // frame above it does.
    auto run = drive({ "drop", "Sample - ONE.TXT", "100", "80", "C:\\TWO.TXT" });
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(w16drive::find_window(nullptr, "Sample - TWO.TXT", 2000), 0);
    EXPECT_EQ(w16drive::find_window(nullptr, "Sample - ONE.TXT", 0), 0);
    // Several files open one after the other; the window keeps the last.
    run = drive({ "drop", "Sample - TWO.TXT", "100", "80", "C:\\TWO.TXT", "C:\\ONE.TXT" });
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(w16drive::find_window(nullptr, "Sample - ONE.TXT", 2000), 0);
}

TEST_F(DroppedFilesTest, ADropWithoutFilesOrOutsideTheClientAreaChangesNothing) {
    auto run = drive({ "drop", "Sample - ONE.TXT", "100", "80" });
    EXPECT_EQ(run.status, 1);
    run = drive({ "drop", "Sample - ONE.TXT", "100", "9999", "C:\\TWO.TXT" });
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("outside the client area"), std::string::npos) << run.err;
    ASSERT_TRUE(w16drive::wait_idle(main));
    EXPECT_NE(w16drive::find_window(nullptr, "Sample - ONE.TXT", 0), 0);
}

} // namespace
