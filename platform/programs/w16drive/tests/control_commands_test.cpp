// w16drive's control commands run as a program of their own against the
// form and the message box of the test program w16boxpeer: the controls
// listed, a text set, a press, an item chosen, and a box answered.
#include "box_peer_requests.h"
#include "peer_fixture.h"
#include "run_program.h"

#include <chrono>
#include <map>
#include <sstream>
#include <utility>
#include <thread>

namespace {

// Starts a fresh w16boxpeer for each test and runs w16drive as a separate process against its form
// and boxes. Effects are read back in two ways: listed() parses the output of the controls
// command, whose log field shows the notifications the form received, and the main window's title
// shows how a box or dialog was answered. SetUp must find both windows and see the form idle
// before a command is sent; TearDown closes the main window and waits for the program to go.
class ControlDriveTest : public w16test::DesktopTest {
protected:
    void SetUp() override {
        DesktopTest::SetUp();
        m_instance = static_cast<HINSTANCE>(WinExec("w16boxpeer Alpha", SW_SHOWNORMAL));
        // WinExec gives an instance handle of 32 or more on success and an error code below that.
        ASSERT_GE(m_instance, 32);
        main = FindWindow("W16BoxPeer", "Alpha");
        form = w16drive::find_window(nullptr, "Form of Alpha");
        ASSERT_NE(main, 0);
        ASSERT_NE(form, 0);
        ASSERT_TRUE(w16drive::wait_idle(form));
    }
    void TearDown() override {
        // TearDown also runs after a SetUp that stopped early, when main may still be 0.
        if (IsWindow(main))
            PostMessage(main, WM_CLOSE, 0, 0);
        // The close is only posted, so the program gets up to 200 x 10 ms, about two seconds, to
        // unload before the desktop under it is taken down.
        for (int i = 0; i < 200 && GetModuleUsage(m_instance); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        DesktopTest::TearDown();
    }
    w16test::ProgramRun drive(const std::vector<std::string>& args) {
        return w16test::run_program(w16test::built_program("w16drive"), args, root());
    }
    // The lines of "w16drive controls", by control id, split at the tabs.
    std::map<int, std::vector<std::string>> listed() {
        auto run = drive({ "controls", "Form of Alpha" });
        EXPECT_EQ(run.status, 0) << run.err;
        std::map<int, std::vector<std::string>> out;
        std::istringstream lines(run.out);
        // A line that does not split into exactly eight fields is dropped, so a malformed listing
        // shows up as a missing control. The fields are id, class, quoted text, handle, enabled,
        // visible, check and selection, which gives the indices 0 to 7 used in the tests.
        for (std::string line; std::getline(lines, line);)
            if (std::vector<std::string> fields = w16test::tab_fields(line); fields.size() == 8)
                out[std::stoi(fields[0])] = std::move(fields);
        return out;
    }
    std::string log() { return listed()[FORM_LOG][2]; }
    std::string title(HWND hwnd) {
        char text[128] = {};
        GetWindowText(hwnd, text, sizeof text);
        return text;
    }
    bool wait_title(HWND hwnd, const std::string& want) {
        // Polls for at most about three seconds, since the peer changes its title in its own time.
        // The title is read once more after the loop, so a change during the last sleep still
        // counts.
        for (int i = 0; i < 300 && title(hwnd) != want; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return title(hwnd) == want;
    }

    HWND main { 0 };
    HWND form { 0 };

private:
    HINSTANCE m_instance { 0 };
};

TEST_F(ControlDriveTest, ControlsListsEachChildWithItsState) {
    auto c = listed();
    // Checked before the lookups below, because operator[] on the map would add an empty row for
    // an id that was not listed.
    ASSERT_EQ(c.size(), 10u);
    EXPECT_EQ(c[FORM_NAME_LABEL][1], "STATIC");
    EXPECT_EQ(c[FORM_NAME_LABEL][2], "\"&Name:\"");
    EXPECT_EQ(c[FORM_NAME][1], "EDIT");
    EXPECT_EQ(c[FORM_NAME][7], "0-0") << "an edit's selection";
    EXPECT_EQ(c[FORM_PASSWORD][2], "\"******\"") << "a password's characters are not shown";
    EXPECT_EQ(c[FORM_BOLD][6], "unchecked");
    EXPECT_EQ(c[IDOK][6], "-") << "a push button has no check";
    EXPECT_EQ(c[FORM_COLOURS][1], "LISTBOX");
    EXPECT_EQ(c[FORM_COLOURS][7], "-") << "nothing chosen yet";
    EXPECT_EQ(c[FORM_SIZES][1], "COMBOBOX");
    EXPECT_EQ(c[FORM_SIZES][7], "-");
    EXPECT_EQ(c[FORM_APPLY][4], "disabled");
    EXPECT_EQ(c[IDOK][4], "enabled");
    EXPECT_EQ(c[IDOK][5], "visible");
    EXPECT_EQ(c[IDOK][3].substr(0, 2), "0x");
}

TEST_F(ControlDriveTest, SetPressAndSelectActAsTheUserAndTheFormHearsOfIt) {
    // The log is cumulative and is listed in quotes. Leaving off the closing quote, size() - 1
    // characters, gives the prefix a longer log must still begin with: from "1/0 " in quotes, six
    // characters, the first five are compared and new entries start at index 5.
    const std::string before = log();
    auto run = drive({ "set", "Form of Alpha", "101", "Hello\tWorld" });
    EXPECT_EQ(run.status, 0) << run.err;
    run = drive({ "press", "Form of Alpha", "103" });
    EXPECT_EQ(run.status, 0) << run.err;
    run = drive({ "select", "Form of Alpha", "104", "Green" });
    EXPECT_EQ(run.status, 0) << run.err;
    auto c = listed();
    // The real tab that was sent is listed as a backslash and a "t"; a raw one would split the
    // text into two fields.
    EXPECT_EQ(c[FORM_NAME][2], "\"Hello\\tWorld\"");
    EXPECT_EQ(c[FORM_BOLD][6], "checked");
    EXPECT_EQ(c[FORM_COLOURS][7], "1");
    EXPECT_EQ(c[FORM_LOG][2].substr(0, before.size() - 1), before.substr(0, before.size() - 1));
    const std::string heard = c[FORM_LOG][2].substr(before.size() - 1);
    // Entries read control id, slash, notification code, space. EN_CHANGE is 0x300, hence 768, and
    // the trailing space keeps a code from matching the start of a longer one.
    EXPECT_NE(heard.find("101/768 "), std::string::npos) << "EN_CHANGE: " << heard;
    EXPECT_NE(heard.find("103/0 "), std::string::npos) << "BN_CLICKED: " << heard;
    EXPECT_NE(heard.find("104/1 "), std::string::npos) << "LBN_SELCHANGE: " << heard;

    run = drive({ "select", "Form of Alpha", "104", "2" });
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(listed()[FORM_COLOURS][7], "2") << "by index";
    // A new starting point, so that the combo box entries are sought only in what is logged from
    // here on.
    const std::string before_combo = log();
    run = drive({ "select", "Form of Alpha", "105", "Medium" });
    EXPECT_EQ(run.status, 0) << run.err;
    run = drive({ "set", "Form of Alpha", "105", "Huge" });
    EXPECT_EQ(run.status, 0) << run.err;
    c = listed();
    EXPECT_EQ(c[FORM_SIZES][2], "\"Huge\"") << "the combo box's edit took the text";
    const std::string combo_heard = log().substr(before_combo.size() - 1);
    EXPECT_NE(combo_heard.find("105/1 "), std::string::npos) << "CBN_SELCHANGE: " << combo_heard;
    EXPECT_NE(combo_heard.find("105/5 "), std::string::npos) << "CBN_EDITCHANGE: " << combo_heard;

    run = drive({ "press", "Form of Alpha", "OK" });
    EXPECT_EQ(run.status, 0) << run.err;
    // OK has the id IDOK, which is 1, and BN_CLICKED is 0.
    EXPECT_NE(log().find("1/0 "), std::string::npos) << "a button named by its text";
}

TEST_F(ControlDriveTest, WhatTheUserCannotDoIsRefused) {
    const struct {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        { { "press", "Form of Alpha", "106" }, "takes no input" },
        { { "press", "Form of Alpha", "999" }, "no control 999" },
        { { "select", "Form of Alpha", "104", "Purple" }, "no such item" },
        { { "select", "Form of Alpha", "104", "3" }, "no such item" },
        { { "select", "Form of Alpha", "103", "0" }, "does not take that" },
        { { "set", "Form of Alpha", "104", "x" }, "does not take that" },
        { { "set", "Form of Alpha", "x1", "x" }, "bad control id" },
    };
    // Taken once before the cases: a refused command must fail with its message and also leave the
    // form without any notification, which the comparison after the loop checks for all of them
    // together.
    const std::string before = log();
    for (const auto& c : cases) {
        auto run = drive(c.args);
        EXPECT_EQ(run.status, 1) << c.args[0] << " " << c.args[2];
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
    EXPECT_EQ(log(), before) << "nothing reached the form";
    auto run = drive({ "controls", "No Such Window" });
    EXPECT_EQ(run.status, 2);
}

TEST_F(ControlDriveTest, AnswerPressesAButtonOfTheBoxWaitingForTheUser) {
    const struct {
        std::vector<std::string> args;
        const char* answer;
    } cases[] = {
        { { "answer", "Box of Alpha", "No" }, "answer 7" },
        { { "answer", "&Cancel" }, "answer 2" },
        { { "answer", "Box of Alpha", "6" }, "answer 6" },
    };
    for (const auto& c : cases) {
        // Resets the title so that the answer of an earlier case cannot satisfy wait_title.
        SetWindowText(main, "Alpha");
        // Posted, not sent: a send would not return until the peer's handler did, and this thread
        // has to go on to run the driver that answers the box. The expected numbers are the
        // standard button ids: IDNO 7, IDCANCEL 2 and IDYES 6.
        PostMessage(main, BOXPEER_SHOW_BOX, MB_YESNOCANCEL | MB_ICONQUESTION, 0);
        auto run = drive(c.args);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_TRUE(wait_title(main, c.answer)) << c.args.back() << ": " << title(main);
    }
    SetWindowText(main, "Alpha");
    PostMessage(main, BOXPEER_SHOW_DIALOG, 0, 0);
    auto run = drive({ "answer", "Form", "Cancel" });
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(wait_title(main, "dialog 2")) << "a modal dialog is answered too: " << title(main);

    // The earlier boxes and the dialog have been answered by now, so the same title that worked
    // above finds nothing and gives k_exit_no_window.
    run = drive({ "answer", "Box of Alpha", "Yes" });
    EXPECT_EQ(run.status, 2) << "no box waits";
}

} // namespace
