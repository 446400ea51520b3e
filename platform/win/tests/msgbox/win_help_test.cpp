// WinHelp: the help file found in the program's directory, along PATH and
// at a DOS path, the viewer's box for a missing file, HELP_QUIT, and F1 in
// a message box with a help context.
#include "box_fixture.h"

#include "kernel/module_registry.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;
using w16test::BoxTest;

// Adds what the help file search depends on outside the test's own machine: files on the host and
// the PATH variable. Both outlive a test, so TearDown undoes them before the base class takes its
// part down.
class HelpTest : public BoxTest {
protected:
    void TearDown() override {
        for (const fs::path& p : m_made)
            fs::remove(p);
        if (m_path_changed)
            ::setenv("PATH", m_old_path.c_str(), 1);
        BoxTest::TearDown();
    }
    // A help file on the host, removed after the test.
    void make_file(const fs::path& p) {
        // The stream is a temporary, so the file is written and closed at the end of this
        // statement, before WinHelp can look for it.
        std::ofstream(p) << "help";
        m_made.push_back(p);
    }
    void prepend_path(const std::string& dir) {
        // Call this once in a test: the value saved here is what TearDown puts back, and a second
        // call would save the changed one.
        m_old_path = std::getenv("PATH") ? std::getenv("PATH") : "";
        m_path_changed = true;
        ::setenv("PATH", (dir + ":" + m_old_path).c_str(), 1);
    }
    // The program's directory is shared by test processes running side by side, so the process id
    // keeps their files apart. Its last six digits keep the name within 8.3: process 1234567 gives
    // h234567.hlp.
    static std::string unique_name() { return "h" + std::to_string(::getpid() % 1000000) + ".hlp"; }

private:
    std::vector<fs::path> m_made;
    std::string m_old_path;
    bool m_path_changed { false };
};

TEST_F(HelpTest, AHelpFileIsFoundWhereTheViewerLooks) {
    const std::string name = unique_name();
    // The file is made with a lower-case name and asked for in upper case, which a host with
    // case-sensitive names would not match by itself.
    std::string upper = name;
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    make_file(fs::path(kernel::program_directory()) / name);
    EXPECT_TRUE(WinHelp(0, upper.c_str(), HELP_CONTEXT, 63999)) << "the program's directory, case ignored";

    const fs::path on_path = fs::path(root()) / "helpdir";
    fs::create_directories(on_path);
    make_file(on_path / "ONPATH.HLP");
    prepend_path(on_path.string());
    EXPECT_TRUE(WinHelp(0, "onpath.hlp", HELP_INDEX, 0)) << "along PATH";
    // The part from ">" on names a viewer window and is left out of the search, so this finds
    // ONPATH.HLP. The recorded call below still has the whole string.
    EXPECT_TRUE(WinHelp(0, "ONPATH.HLP>proc", HELP_PARTIALKEY, 0)) << "a viewer window named after the file";

    // The host file lands in the directory that stands for drive C:, so HELP/BOOK.HLP there is
    // C:\HELP\BOOK.HLP to the program.
    write_host_file("HELP/BOOK.HLP", "help");
    EXPECT_TRUE(WinHelp(0, "C:\\HELP\\BOOK.HLP", HELP_CONTEXT, 32806)) << "a DOS path";

    EXPECT_TRUE(w16drive::shown().empty()) << "a found file shows nothing";
    const auto& calls = w16drive::help_calls();
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].file, upper);
    EXPECT_EQ(calls[0].command, static_cast<UINT>(HELP_CONTEXT));
    EXPECT_EQ(calls[0].data, 63999u);
    EXPECT_EQ(calls[2].file, "ONPATH.HLP>proc");
    EXPECT_EQ(calls[3].data, 32806u);
}

TEST_F(HelpTest, AMissingFileGivesTheViewersMessage) {
    EXPECT_FALSE(WinHelp(0, "NOPE.HLP", HELP_CONTEXT, 7));
    EXPECT_FALSE(WinHelp(0, "C:\\HELP\\NOPE.HLP", HELP_INDEX, 0));
    // Writing this file also creates HELP/SUB, so the next call names something that exists but is
    // a directory.
    write_host_file("HELP/SUB/X.TXT", "");
    EXPECT_FALSE(WinHelp(0, "C:\\HELP\\SUB", HELP_INDEX, 0)) << "a directory is no help file";
    const auto& shown = w16drive::shown();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].caption, "Windows Help");
    EXPECT_EQ(shown[0].text, "Cannot find the Help file NOPE.HLP.");
    EXPECT_EQ(shown[0].icon, static_cast<UINT>(MB_ICONEXCLAMATION));
    EXPECT_EQ(shown[0].buttons, (std::vector<std::string> { "OK" }));
    EXPECT_EQ(shown[1].text, "Cannot find the Help file C:\\HELP\\NOPE.HLP.");
    // Calls are recorded whether or not the file was found, so failed ones count here as well.
    EXPECT_EQ(w16drive::help_calls().size(), 3u);
}

TEST_F(HelpTest, QuitAndHelpOnHelpNeedNoFile) {
    EXPECT_TRUE(WinHelp(0, nullptr, HELP_QUIT, 0));
    // The same missing file fails with HELP_CONTEXT in the test above. HELP_QUIT must succeed
    // without a search and without the viewer's box.
    EXPECT_TRUE(WinHelp(0, "NOPE.HLP", HELP_QUIT, 0));
    EXPECT_TRUE(WinHelp(0, nullptr, HELP_HELPONHELP, 0));
    EXPECT_TRUE(w16drive::shown().empty());
    ASSERT_EQ(w16drive::help_calls().size(), 3u);
    // A null file name is recorded as an empty string.
    EXPECT_EQ(w16drive::help_calls()[0].file, "");
    EXPECT_EQ(w16drive::help_calls()[1].command, static_cast<UINT>(HELP_QUIT));
}

TEST_F(HelpTest, F1InABoxAsksForItsHelpContext) {
    // The first box must really wait so that F1 can reach it. Were the viewer's box to wait as
    // well, nothing would answer it.
    while_shown("Stop", [](HWND box) {
        // From here the boxes are answered: the viewer's box for the missing
        // help file, then this one.
        w16drive::reset_answerer();
        key(box, VK_F1);
    });
    // The context is 0x30000 + 22010 = 218618, more than 16 bits hold, so cutting it to a word
    // anywhere on the way would show in the recorded data.
    EXPECT_EQ(MessageBoxHelp(0, "Failed to open book.", "Stop", MB_OK | MB_ICONSTOP, 0x30000 + 22010), IDOK);
    ASSERT_TRUE(looked);
    char program[260] = {};
    std::string help(program, static_cast<std::size_t>(GetModuleFileName(0, program, sizeof program)));
    // The extension is cut only if no backslash follows the last dot: C:\APP\PROG.EXE becomes
    // C:\APP\PROG, while C:\A.B\PROG has its dot in a directory and stays whole.
    if (std::size_t dot = help.rfind('.'); dot != std::string::npos && help.find('\\', dot) == std::string::npos)
        help.resize(dot);
    ASSERT_EQ(w16drive::help_calls().size(), 1u);
    EXPECT_EQ(w16drive::help_calls()[0].file, help + ".HLP") << "the program's own help file";
    EXPECT_EQ(w16drive::help_calls()[0].command, static_cast<UINT>(HELP_CONTEXT));
    EXPECT_EQ(w16drive::help_calls()[0].data, 0x30000u + 22010);
}

TEST_F(HelpTest, AMessageFilterHookSeesF1First) {
    // Static because the hook is a lambda without captures. The start value of -1 means that the
    // hook has not seen F1.
    static int hook_saw = -1;
    hook_saw = -1;
    HHOOK hook = SetWindowsHookEx(
        WH_MSGFILTER,
        [](int code, WPARAM, LPARAM l) -> LRESULT {
            // For this hook lParam is a far pointer to the message, which must be turned into a
            // host pointer before it is read.
            const MSG* m = FarPtrTo<const MSG>(l);
            if (m->message == WM_KEYDOWN && m->wParam == VK_F1) {
                hook_saw = code;
                // A nonzero result takes the message away from the box. FALSE for the others lets
                // Enter through to end it.
                return TRUE;
            }
            return FALSE;
        },
        0, 0);
    while_shown("Stop", [](HWND box) {
        key(box, VK_F1);
        // F1 is swallowed and opens nothing, so Enter is still needed to close the box.
        key(box, VK_RETURN);
    });
    MessageBoxHelp(0, "Failed.", "Stop", MB_OK | MB_ICONSTOP, 5);
    UnhookWindowsHookEx(hook);
    ASSERT_TRUE(looked);
    EXPECT_EQ(hook_saw, MSGF_DIALOGBOX);
    EXPECT_TRUE(w16drive::help_calls().empty()) << "the program's hook took it";
}

} // namespace
