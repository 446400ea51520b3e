// The test program run headless and on an X server of the test's own, and
// operated by w16drive as a user would: its menu and accelerators, the
// dialog with every control, the modeless status window, each box, and the
// close it may refuse. With W16_WRITE_SCREENS=1 its windows (headless) are
// saved under docs/screens.
#include "machine_fixture.h"
#include "run_program.h"
#include "svtest_ids.h"
#include "win/testdriver.h"
#include "xvfb_server.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <sstream>
#include <thread>

namespace {

// The parameter: whether the program shows on an X server.
class Program : public w16test::MachineTest, public ::testing::WithParamInterface<bool> {
protected:
    // Order matters here: the X server must be running and chosen before WinExec starts the
    // program, or its windows would not appear there. The test body begins once the main window is
    // found and idle.
    void SetUp() override {
        MachineTest::SetUp();
        w16drive::reset_process();
        if (GetParam()) {
            // A skip returns from SetUp with main still 0. TearDown runs all the same, and its
            // IsWindow check keeps it from posting to a window that was never found.
            if (!w16test::XvfbServer::installed("Xvfb"))
                GTEST_SKIP() << "Xvfb is not installed";
            ASSERT_TRUE(m_server.start());
            m_server.use_for_windows();
        }
        m_instance = static_cast<HINSTANCE>(WinExec("svtest", SW_SHOWNORMAL));
        // WinExec reports failure with a value below 32, so anything from 32 up is the instance of
        // the started program.
        ASSERT_GE(m_instance, 32);
        main = w16drive::find_window(nullptr, "StarView Test");
        ASSERT_NE(main, 0);
        ASSERT_TRUE(w16drive::wait_idle(main));
    }
    void TearDown() override {
        // A program a test left running ends its loop without asking.
        if (IsWindow(main))
            PostMessage(main, WM_QUIT, 0, 0);
        // Waits up to 3 seconds, 300 turns of 10 milliseconds, for the module to be released, so
        // the next test does not start while this program is still ending.
        for (int i = 0; i < 300 && GetModuleUsage(m_instance); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        w16drive::reset_process();
        MachineTest::TearDown();
    }
    // Runs w16drive and waits for the program to be idle again.
    void drive(const std::vector<std::string>& args) {
        w16test::ProgramRun run = w16test::run_program(w16test::built_program("w16drive"), args, root());
        EXPECT_EQ(run.status, 0) << args[0] << ": " << run.err;
        if (IsWindow(main))
            w16drive::wait_idle(main);
    }
    // The last line the program wrote to its output pane.
    std::string last_line() {
        auto controls = w16drive::controls(main);
        if (!controls)
            return "";
        for (const w16drive::ControlState& c : *controls)
            if (c.id == MAIN_OUTPUT) {
                std::string text = c.text;
                // Each line ends in CR LF, so the end of the text is trimmed first; otherwise the
                // last line would come out empty. "started\r\nwrap 1\r\n" gives "wrap 1". With a
                // single line no LF is found, and npos + 1 wraps to 0, which takes the whole text.
                while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
                    text.pop_back();
                return text.substr(text.find_last_of('\n') + 1);
            }
        return "";
    }
    // Gives 0 when no such window is found, so callers check the handle before they use it.
    HWND wait_for(const char* title) {
        HWND hwnd = w16drive::find_window(nullptr, title);
        if (hwnd)
            w16drive::wait_idle(hwnd);
        return hwnd;
    }
    // Does nothing on X or when the variable is not set, so tests call it freely. The name "error"
    // becomes starview-error.png.
    void shot(const char* title, const std::string& name) {
        if (GetParam() || !std::getenv("W16_WRITE_SCREENS"))
            return;
        drive({ "shot", title, std::string(W16_SCREENS_DIR) + "/starview-" + name + ".png" });
    }

    w16test::XvfbServer m_server;
    HINSTANCE m_instance { 0 };
    HWND main { 0 };
};

TEST_P(Program, TheMenuOpensTheDialogWithEveryControl) {
    drive({ "menu", "StarView Test", "File/Dialog..." });
    HWND dialog = wait_for("Every Control");
    ASSERT_NE(dialog, 0);
    shot("Every Control", "dialog");
    drive({ "set", "Every Control", std::to_string(CTL_NAME), "Admin" });
    drive({ "set", "Every Control", std::to_string(CTL_PASSWORD), "secret" });
    drive({ "press", "Every Control", "Apply" });
    drive({ "select", "Every Control", std::to_string(CTL_LIST), "UPDATE.KVS" });
    drive({ "press", "Every Control", "Remember" });
    drive({ "answer", "Every Control", "OK" });
    // Each field follows from a step above or from the dialog's start: Remember clears a box that
    // began checked, the spin button was not touched, C: and E: were selected from the start, and
    // the name was set once.
    EXPECT_EQ(last_line(), "dialog 1 name=Admin password=secret checked=0 count=0 list=UPDATE.KVS multi=2 changes=1");
    shot("StarView Test", "main");
}

TEST_P(Program, AcceleratorsChooseCommandsAndTheStatusWindowStaysBeside) {
    drive({ "key", "StarView Test", "F3" });
    ASSERT_NE(wait_for("Every Control"), 0);
    drive({ "answer", "Every Control", "Cancel" });
    // Compares just the nine characters "dialog 0 ", since the state of the controls after Cancel
    // does not matter here.
    EXPECT_EQ(last_line().substr(0, 9), "dialog 0 ");
    drive({ "key", "StarView Test", "Ctrl+Tab" });
    HWND status = wait_for("Status");
    ASSERT_NE(status, 0);
    EXPECT_TRUE(IsWindowVisible(status));
    EXPECT_EQ(last_line(), "status shown");
    shot("Status", "modeless");
    drive({ "press", "Status", "Hide" });
    // The handle still names the window after Hide; it is merely no longer visible.
    EXPECT_FALSE(IsWindowVisible(status));
    drive({ "key", "StarView Test", "Ctrl+Insert" });
    EXPECT_EQ(last_line(), "wrap 1");
}

// Each case opens a box from the menu, presses one button and reads the line the program wrote.
// The number at its end is the box's answer: 1 for OK, 2 for Yes, 3 for No.
TEST_P(Program, EachBoxIsShownAndAnswered) {
    struct Case {
        const char* item;
        const char* title;
        const char* button;
        const char* line;
    };
    const Case cases[] {
        { "Boxes/Message", "Message", "OK", "message 1" },
        { "Boxes/Query", "Question", "No", "query 3" },
        { "Boxes/Environment Query", "Maintenance Message", "Yes", "zelquery 2" },
        { "Boxes/Environment Info", "Information", "OK", "zelinfo 1" },
        { "Boxes/Environment Error", "Error", "OK", "zelerror 1" },
        { "Boxes/About...", "StarView Test", "OK", "zelabout 1" },
    };
    for (const Case& c : cases) {
        drive({ "menu", "StarView Test", c.item });
        // The picture has to be taken between the menu command and the answer, while the box is on
        // the screen.
        if (std::string(c.item) == "Boxes/Environment Query")
            shot("Maintenance Message", "query");
        if (std::string(c.item) == "Boxes/Environment Error")
            shot("Error", "error");
        drive({ "answer", c.title, c.button });
        EXPECT_EQ(last_line(), c.line) << c.item;
    }
}

// Closes once through the window and once through the menu, since both must ask. The refusal comes
// first because the window has to survive it for the second attempt.
TEST_P(Program, ClosingAsksAndMayBeRefused) {
    drive({ "close", "StarView Test" });
    drive({ "answer", "StarView Test", "No" });
    EXPECT_EQ(last_line(), "close refused");
    EXPECT_TRUE(IsWindow(main));
    drive({ "menu", "StarView Test", "File/Exit" });
    drive({ "answer", "StarView Test", "Yes" });
    // The program ends on its own after the answer, so its module is polled for up to 3 seconds
    // before the checks.
    for (int i = 0; i < 300 && GetModuleUsage(m_instance); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(GetModuleUsage(m_instance), 0);
    EXPECT_FALSE(IsWindow(main));
}

// Bool gives false and true, so each test runs twice, with the suffix Headless or OnX in its name.
INSTANTIATE_TEST_SUITE_P(HeadlessAndOnX, Program, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& param) { return param.param ? "OnX" : "Headless"; });

} // namespace
