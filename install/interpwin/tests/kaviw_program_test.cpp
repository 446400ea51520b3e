// kaviw as a separate program in a temporary machine root, driven from
// outside through w16drive and ddepoke: the sample run from the menu, the
// trace file, poked programs with their titles and nesting, failing loads,
// a pending close, bad pokes, a program that never ends, and X11.
#include "clipboard_text.h"
#include "ddepoke_run.h"
#include "machine_fixture.h"
#include "run_program.h"
#include "wait_until.h"
#include "xvfb_server.h"

#include "win/testdriver.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

namespace fs = std::filesystem;
using w16test::wait_until;

namespace {

constexpr const char* kTitle = "KAV Interpreter";
constexpr const char* kDate = "Sat Dec 19 15:09:02 1992\r\n";
constexpr int kFileNameEdit = 0x0480;
enum Button { LoadButton = 1, RunButton = 2, StopButton = 3, HelpButton = 4 };

// A text as `w16drive controls` quotes and escapes it, as the control has it.
std::string unquoted(const std::string& field) {
    std::string text = field.size() >= 2 ? field.substr(1, field.size() - 2) : field;
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        const char c = text[++i];
        out += c == 't' ? '\t' : c == 'n' ? '\n' : c == 'r' ? '\r' : c;
    }
    return out;
}

std::string file_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class KaviwProgram : public w16test::MachineTest {
protected:
    void SetUp() override {
        MachineTest::SetUp();
        w16drive::reset_process();
        // The trace file's dates come from the machine's fixed clock.
        std::string ini = read_host_file("../machine.ini");
        const std::string section = "[machine]\r\n";
        if (const std::size_t at = ini.find(section); at != std::string::npos)
            ini.insert(at + section.size(), "clock=1992-12-19 15:09:02\r\n");
        else
            ini += section + "clock=1992-12-19 15:09:02\r\n";
        write_host_file("../machine.ini", ini);
        write_host_file("DEMO.KVS", file_bytes(W16_SAMPLE_SCRIPT));
    }
    void TearDown() override {
        m_program.reset();
        w16drive::reset_process();
        MachineTest::TearDown();
    }

    // Starts kaviw (no arguments), answers the about box it opens with and
    // waits for its window.
    void Start() {
        fs::create_directories(root() + "/run");
        m_program = std::make_unique<w16test::StartedProgram>(w16test::built_program("kaviw"),
                                                              std::vector<std::string>{}, root() + "/run");
        ASSERT_TRUE(wait_until([&] { return Drive({ "answer", kTitle, "OK" }).status == 0; })) << "no about box";
        m_main = w16drive::find_window("SVWorkWindow", kTitle, 20000);
        ASSERT_NE(m_main, HWND(0));
        ASSERT_TRUE(wait_until([&] { return IsWindowVisible(m_main) != 0; }));
        main = std::to_string(m_main);
    }
    // Waits for the program to end and answers its exit status (-1 when it
    // does not end).
    int Ended(int seconds = 20) {
        const std::optional<w16test::ProgramRun> run = m_program->wait(seconds);
        return run ? run->status : -1;
    }
    bool Running() { return m_program->running(); }

    w16test::ProgramRun Drive(const std::vector<std::string>& args) const {
        return w16test::run_program(w16test::built_program("w16drive"), args, root());
    }
    // A w16drive command that must succeed; the program is idle after it.
    void Do(const std::vector<std::string>& args) {
        const w16test::ProgramRun run = Drive(args);
        ASSERT_EQ(run.status, 0) << args[0] << " " << (args.size() > 2 ? args[2] : "") << ": " << run.err;
        if (IsWindow(m_main))
            w16drive::wait_idle(m_main);
    }
    void Menu(const std::string& path) { Do({ "menu", main, path }); }
    // Whether the menu item can be chosen (w16drive refuses a greyed one).
    bool MenuItemEnabled(const std::string& path) {
        const w16test::ProgramRun run = Drive({ "menu", main, path });
        if (run.status == 0)
            w16drive::wait_idle(m_main);
        return run.status == 0;
    }

    // The window's picture (PNG bytes).
    std::string Shot(const std::string& name) {
        const std::string file = root() + "/" + name + ".png";
        Do({ "shot", main, file });
        return file_bytes(file);
    }

    // The window's controls as `w16drive controls` lists them, by "CLASS ID".
    std::map<std::string, std::vector<std::string>> Controls() const {
        std::map<std::string, std::vector<std::string>> out;
        std::istringstream in(Drive({ "controls", main }).out);
        for (std::string line; std::getline(in, line);)
            if (const std::vector<std::string> f = w16test::tab_fields(line); f.size() == 8)
                out[f[1] + " " + f[0]] = f;
        return out;
    }
    std::string Pane() const { return unquoted(Controls()["EDIT 1"][2]); }
    bool Enabled(Button button) const { return Controls()["BUTTON " + std::to_string(button)][4] == "enabled"; }
    // The commands as the user sees them: Load, Run and Stop buttons.
    std::string Commands() const {
        auto c = Controls();
        std::string states;
        for (Button b : { LoadButton, RunButton, StopButton })
            states += c["BUTTON " + std::to_string(b)][4] == "enabled" ? '1' : '0';
        return states;
    }
    std::string Title() const {
        std::istringstream in(Drive({ "windows" }).out);
        for (std::string line; std::getline(in, line);)
            if (const std::vector<std::string> f = w16test::tab_fields(line);
                f.size() >= 4 && std::stoul(f[0], nullptr, 0) == m_main)
                return f[3];
        return {};
    }
    bool PaneHas(const std::string& text) const { return Pane().find(text) != std::string::npos; }
    bool WaitPane(const std::string& text, int seconds = 30) const {
        return wait_until([&] { return PaneHas(text); }, seconds);
    }

    // The user's Load: the menu item, then the file dialog answered.
    void LoadFromMenu(const std::string& path) {
        Menu("Program/Load...");
        ASSERT_TRUE(wait_until([&] { return Drive({ "set", "Open", std::to_string(kFileNameEdit), path }).status == 0; }));
        Do({ "answer", "Open", "OK" });
    }
    int Poke(const std::string& item, const std::string& data, uid_t uid = 0) {
        return RunDdepokeServing(item, data, uid);
    }

    std::string main;

private:
    std::unique_ptr<w16test::StartedProgram> m_program;
    HWND m_main{ 0 };
};

const std::string kLoaded = "Program loaded.\r\r\n";
const std::string kDemoOutput = "Installing:\r\nSample Tools\r\n"
                                "Writing [Install] Product=Sample Tools to C:\\WINDOWS\\SAMPLE.INI.\r\n"
                                "Reading [Install] Product from C:\\WINDOWS\\SAMPLE.INI.\r\n"
                                "Recorded in SAMPLE.INI:\r\nSample Tools\r\n";

TEST_F(KaviwProgram, TheSampleRunsFromTheMenuAndTheTraceFileKeepsItsMarks) {
    Start();
    EXPECT_EQ(Title(), kTitle);
    EXPECT_EQ(Commands(), "100");
    EXPECT_FALSE(Enabled(HelpButton));
    EXPECT_FALSE(MenuItemEnabled("Program/Run"));

    LoadFromMenu("C:\\DEMO.KVS");
    ASSERT_TRUE(WaitPane(kLoaded));
    EXPECT_EQ(Pane(), "Loading KVS program C:\\DEMO.KVS\r\n" + kLoaded);
    EXPECT_EQ(Commands(), "110");

    Menu("Program/Run");
    ASSERT_TRUE(WaitPane(kDemoOutput));
    ASSERT_TRUE(wait_until([&] { return Commands() == "110"; }));
    EXPECT_EQ(Pane(), "Loading KVS program C:\\DEMO.KVS\r\n" + kLoaded + kDemoOutput);
    EXPECT_FALSE(MenuItemEnabled("Program/Stop")) << "Stop is never enabled";
    EXPECT_NE(read_host_file("WINDOWS/SAMPLE.INI").find("Product=Sample Tools"), std::string::npos);

    // The Run button runs it again.
    Do({ "press", main, std::to_string(RunButton) });
    ASSERT_TRUE(wait_until([&] { return Pane().ends_with(kDemoOutput + kDemoOutput); }));

    // Trace on, off and on again: the file's marks with the machine's date.
    Menu("Edit/Erase output");
    EXPECT_EQ(Pane(), "");
    Menu("Options/Trace");
    Menu("Options/Trace");
    Menu("Options/Trace");
    const std::string enabled = "Trace: Enabled, progress messages are on.\r\nTrace: Log file is C:\\KAV.TRA.\r\n";
    const std::string date = kDate;
    EXPECT_EQ(read_host_file("KAV.TRA"), "Trace started - " + date + enabled + "Trace: Suspended - " + date +
                                             "Trace restarted - " + date + enabled);
    EXPECT_EQ(Pane(), enabled + "Trace: Suspended.\r\n" + enabled);
    Menu("Edit/Erase output");
    EXPECT_EQ(Pane(), "");
    // A run while tracing: its statements in the pane, its debug events and
    // its output in the file; erasing the pane leaves the file alone.
    const std::size_t traced = read_host_file("KAV.TRA").size();
    Do({ "press", main, std::to_string(RunButton) });
    ASSERT_TRUE(WaitPane(">    9: SAY FOUND\r\nSample Tools\r\n"));
    ASSERT_TRUE(wait_until([&] { return Commands() == "110"; }));
    EXPECT_TRUE(PaneHas(">    4: SAY \"Installing:\"\r\nInstalling:\r\n"));
    const std::string trace = read_host_file("KAV.TRA");
    EXPECT_NE(trace.find("\r\n[ArgList", traced), std::string::npos);
    EXPECT_NE(trace.find("Recorded in SAMPLE.INI:\r\n", traced), std::string::npos);
    Menu("Edit/Erase output");
    EXPECT_EQ(read_host_file("KAV.TRA"), trace);

    // Exit asks once a program was loaded: No keeps the window, Yes (here
    // by F3) ends the program.
    Menu("Program/Exit");
    Do({ "answer", kTitle, "No" });
    EXPECT_TRUE(Running());
    Do({ "key", main, "F3" });
    Do({ "answer", kTitle, "Yes" });
    EXPECT_EQ(Ended(), 0);
}

// The text of a control of another of the program's windows (a dialog).
std::string ControlText(const w16test::ProgramRun& listing, int id) {
    std::istringstream in(listing.out);
    for (std::string line; std::getline(in, line);)
        if (const std::vector<std::string> f = w16test::tab_fields(line); f.size() == 8 && std::stoi(f[0]) == id)
            return unquoted(f[2]);
    return "(none)";
}

// The file dialog cancelled and started again at the last program, the
// Edit menu's selection and copy, the font dialog's size there and back,
// the about box, the tab ring and the items that stay disabled.
TEST_F(KaviwProgram, TheEditMenuAndTheDialogs) {
    constexpr int kFontSize = 0x0472;
    // The pictures of the tab ring must not depend on the caret's blink.
    std::string win_ini = read_host_file("WINDOWS/WIN.INI");
    win_ini.insert(win_ini.find("[windows]\r\n") + 11, "CursorBlinkRate=600000\r\n");
    write_host_file("WINDOWS/WIN.INI", win_ini);
    Start();
    Menu("Program/Load...");
    EXPECT_EQ(ControlText(Drive({ "controls", "Open" }), kFileNameEdit), "*.KVS");
    Do({ "answer", "Open", "Cancel" });
    EXPECT_EQ(Pane(), "");
    EXPECT_EQ(Commands(), "100");
    LoadFromMenu("C:\\DEMO.KVS");
    ASSERT_TRUE(WaitPane(kLoaded));
    Menu("Program/Load...");
    EXPECT_EQ(ControlText(Drive({ "controls", "Open" }), kFileNameEdit), "DEMO.KVS");
    Do({ "answer", "Open", "Cancel" });
    EXPECT_EQ(Commands(), "110");

    Menu("Edit/Select all");
    const std::string pane = Pane();
    EXPECT_EQ(Controls()["EDIT 1"][7], "0-" + std::to_string(pane.size()));
    Menu("Edit/Copy");
    EXPECT_EQ(w16test::clipboard_text(), pane);

    // The pane's font goes to the dialog in points and comes back so.
    Menu("Options/Font...");
    EXPECT_EQ(ControlText(Drive({ "controls", "Font" }), kFontSize), "10");
    Do({ "set", "Font", std::to_string(kFontSize), "14" });
    Do({ "answer", "Font", "OK" });
    Menu("Options/Font...");
    EXPECT_EQ(ControlText(Drive({ "controls", "Font" }), kFontSize), "14");
    Do({ "answer", "Font", "Cancel" });

    Menu("Help/About");
    Do({ "answer", kTitle, "OK" });

    // The tab ring Load, Run, the pane (Stop and Help are disabled), and
    // back; the pictures tell where the focus is (focus frame or caret).
    Do({ "press", main, "Load..." }); // by its text: the pane is number 1 too
    Do({ "answer", "Open", "Cancel" });
    const std::string on_load = Shot("load");
    Do({ "key", main, "Tab" });
    const std::string on_run = Shot("run");
    Do({ "key", main, "Tab" });
    const std::string on_pane = Shot("pane");
    EXPECT_TRUE(on_run != on_load);
    EXPECT_TRUE(on_pane != on_load);
    EXPECT_TRUE(on_pane != on_run);
    Do({ "key", main, "Tab" });
    EXPECT_TRUE(Shot("load-again") == on_load) << "Tab from the pane goes to Load";
    Do({ "key", main, "Shift+Tab" });
    EXPECT_TRUE(Shot("pane-again") == on_pane) << "Shift+Tab goes back to the pane";
    Do({ "key", main, "Shift+Tab" });
    EXPECT_TRUE(Shot("run-again") == on_run) << "Shift+Tab from the pane skips Help and Stop";
    for (const char* item : { "Edit/Find...", "Help/General help", "Help/Help index", "Help/Using help",
                              "Help/Keys help", "Program/Stop" })
        EXPECT_FALSE(MenuItemEnabled(item)) << item;
    EXPECT_TRUE(Running());
}

// Nested pokes: the inner program starts at once inside the outer one, and
// each end gives back the title from before it and the commands.
TEST_F(KaviwProgram, PokedProgramsRunUnderTheirTitlesAndNest) {
    write_host_file("OUTER.KVS", "SAY \"outer begins\"\r\nSLEEP 10\r\nSAY \"outer ends\"\r\n");
    write_host_file("INNER.KVS", "SAY \"inner begins\"\r\nSLEEP 5\r\nSAY \"inner ends\"\r\n");
    Start();
    ASSERT_EQ(Poke("RunKVS", "C:\\OUTER.KVS,Outer"), 0);
    ASSERT_TRUE(WaitPane("outer begins"));
    EXPECT_EQ(Title(), "Outer");
    EXPECT_EQ(Commands(), "000");
    ASSERT_EQ(Poke("RunKVS", "C:\\INNER.KVS,Inner"), 0);
    ASSERT_TRUE(WaitPane("inner begins"));
    EXPECT_EQ(Title(), "Inner");
    EXPECT_EQ(Commands(), "000");
    // Close is refused while a poked program runs.
    Do({ "close", main });
    EXPECT_TRUE(Running());

    ASSERT_TRUE(WaitPane("inner ends"));
    ASSERT_TRUE(wait_until([&] { return Title() == "Outer"; }));
    EXPECT_FALSE(PaneHas("outer ends"));
    EXPECT_EQ(Commands(), "000");

    ASSERT_TRUE(WaitPane("outer ends"));
    ASSERT_TRUE(wait_until([&] { return Title() == kTitle; }));
    const std::string pane = Pane();
    EXPECT_LT(pane.find("inner begins"), pane.find("inner ends"));
    EXPECT_LT(pane.find("inner ends"), pane.find("outer ends"));
    // Nothing of the user's is loaded: Run stays off.
    EXPECT_EQ(Commands(), "100");

    // A poke without a title keeps the window's; so does one with a comma
    // and nothing after it.
    for (const char* data : { "C:\\DEMO.KVS", "C:\\DEMO.KVS," }) {
        Menu("Edit/Erase output");
        ASSERT_EQ(Poke("RunKVS", data), 0) << data;
        ASSERT_TRUE(WaitPane(kDemoOutput)) << data;
        ASSERT_TRUE(wait_until([&] { return Commands() == "100"; })) << data;
        EXPECT_EQ(Title(), kTitle) << data;
    }
}

// A poke of a program that cannot be loaded: only its load's messages, no
// run, Load back on and the window may close.
TEST_F(KaviwProgram, APokedProgramThatCannotBeLoadedIsNotRun) {
    write_host_file("HALF.KVS", "SAY \"first half\"\r\nASSIGN X\r\n");
    Start();
    ASSERT_EQ(Poke("RunKVS", "C:\\HALF.KVS,Half"), 0);
    ASSERT_TRUE(WaitPane(kLoaded));
    ASSERT_TRUE(wait_until([&] { return Commands() == "100"; }));
    // The part that parsed is not run.
    EXPECT_EQ(Pane(), "Loading KVS program C:\\HALF.KVS\r\n"
                      "Statement assign in line 2 is called incorrectly.\r\n" +
                          kLoaded);
    EXPECT_EQ(Title(), kTitle);
    // Nothing of the user's was loaded: the window closes without asking.
    Do({ "close", main });
    EXPECT_EQ(Ended(), 0);
}

// Bad pokes are acknowledged and the window goes on answering: a path that
// names no readable script fails its load (nothing runs), and a binary
// file's first "statement" is refused when it runs.
TEST_F(KaviwProgram, BadPokesAreAcknowledgedAndTheWindowGoesOn) {
    write_host_file("BINARY.KVS", std::string("\x7F" "ELF\x02\x01\x01\0\0\0\xFF\xFE\r\n\x1A\x00\x01", 18));
    fs::create_directories(drive_c() + "/SCRIPTS.KVS");
    const std::string long_path = "C:\\" + std::string(2000, 'A');
    struct Case {
        std::string data;
        std::string loading; // the path the pane names
        std::string after;   // what follows the load's messages
    };
    const Case cases[] = {
        { "", "", "" },
        { " C:\\DEMO.KVS", " C:\\DEMO.KVS", "" },
        { ",Only a title", "", "" },
        { "C:\\SCRIPTS.KVS", "C:\\SCRIPTS.KVS", "" },
        { "C:\\BINARY.KVS", "C:\\BINARY.KVS", "Unknown statement \"\x7F" "ELF\x02\x01\x01\" in line 1.\r\n" },
        { long_path, long_path.substr(0, 1024), "" },
    };
    Start();
    for (const Case& c : cases) {
        Menu("Edit/Erase output");
        ASSERT_EQ(Poke("RunKVS", c.data), 0) << c.data;
        ASSERT_TRUE(WaitPane(kLoaded)) << c.data;
        ASSERT_TRUE(wait_until([&] { return Commands() == "100"; })) << c.data;
        const std::string pane = Pane();
        EXPECT_EQ(pane, "Loading KVS program " + c.loading + "\r\n" + kLoaded + c.after) << c.data.substr(0, 40);
        EXPECT_EQ(Title(), kTitle) << c.data;
    }
    EXPECT_EQ(Poke("runkvs", "C:\\DEMO.KVS"), 3) << "item names are exact";
    EXPECT_EQ(Poke("RunKVS", std::string(2000, 'B')), 0);
    ASSERT_TRUE(WaitPane("Loading KVS program " + std::string(1024, 'B') + "\r\n"));
    ASSERT_TRUE(wait_until([&] { return Commands() == "100"; }));
    EXPECT_TRUE(Running());
}

// "Close" while idle changes nothing visible; the window closes after the
// next run ends, without asking.
TEST_F(KaviwProgram, ClosePokedWhileIdleWaitsForTheNextRun) {
    Start();
    LoadFromMenu("C:\\DEMO.KVS");
    ASSERT_TRUE(WaitPane(kLoaded));
    const auto before = Controls();
    ASSERT_EQ(Poke("Close", ""), 0);
    EXPECT_EQ(Controls(), before);
    EXPECT_EQ(Title(), kTitle);
    EXPECT_TRUE(IsWindowVisible(FindWindow("SVWorkWindow", kTitle)));
    EXPECT_TRUE(Running());
    ASSERT_EQ(Poke("RunKVS", "C:\\DEMO.KVS,Last"), 0);
    EXPECT_EQ(Ended(), 0);
}

TEST_F(KaviwProgram, APeerOfAnotherUserIsRefused) {
    if (::getuid() != 0)
        GTEST_SKIP() << "another user needs root to start";
    Start();
    EXPECT_NE(Poke("RunKVS", "C:\\DEMO.KVS,Intruder", 65534), 0);
    EXPECT_NE(Poke("Close", "", 65534), 0);
    EXPECT_EQ(Pane(), "");
    EXPECT_EQ(Title(), kTitle);
    // The desktop's own user is still served.
    ASSERT_EQ(Poke("RunKVS", "C:\\DEMO.KVS,Mine"), 0);
    EXPECT_TRUE(WaitPane(kDemoOutput));
}

// A program that never ends: menus, the exit question and pokes are still
// answered, and Exit ends the program.
TEST_F(KaviwProgram, AProgramThatNeverEndsLeavesTheWindowAnswering) {
    write_host_file("FOREVER.KVS", "SAY \"sleeping\"\r\nSLEEP 100000\r\nSAY \"woke\"\r\n");
    write_host_file("A.KVS", "SAY \"in A\"\r\n");
    Start();
    LoadFromMenu("C:\\FOREVER.KVS");
    ASSERT_TRUE(WaitPane(kLoaded));
    Menu("Program/Run");
    ASSERT_TRUE(WaitPane("sleeping"));
    EXPECT_EQ(Commands(), "000");

    Menu("Options/Trace");
    EXPECT_TRUE(WaitPane("Trace: Enabled"));
    Menu("Options/Trace");
    ASSERT_EQ(Poke("RunKVS", "C:\\A.KVS,Poked"), 0);
    ASSERT_TRUE(WaitPane("in A"));
    ASSERT_TRUE(wait_until([&] { return Title() == kTitle; }));
    EXPECT_EQ(Commands(), "000") << "the user's program still runs";

    Menu("Program/Exit");
    Do({ "answer", kTitle, "No" });
    EXPECT_TRUE(Running());
    EXPECT_FALSE(PaneHas("woke"));
    Menu("Program/Exit");
    Do({ "answer", kTitle, "Yes" });
    EXPECT_EQ(Ended(), 0);
}

// On an X server of its own (as in CI): the sample run from the menu, its
// output read back from the pane.
TEST_F(KaviwProgram, OnAnXServerTheSampleRunsFromTheMenu) {
    if (!w16test::XvfbServer::installed("Xvfb"))
        GTEST_SKIP() << "Xvfb is not installed";
    w16test::XvfbServer server;
    ASSERT_TRUE(server.start());
    server.use_for_windows();
    Start();
    LoadFromMenu("C:\\DEMO.KVS");
    ASSERT_TRUE(WaitPane(kLoaded));
    Menu("Program/Run");
    EXPECT_TRUE(WaitPane(kDemoOutput));
    Menu("Program/Exit");
    Do({ "answer", kTitle, "Yes" });
    EXPECT_EQ(Ended(), 0);
}

// The window after a run, at its own size and maximised: the pane takes the
// change, the buttons stay below it. Saved under docs/screens with
// W16_WRITE_SCREENS=1.
TEST_F(KaviwProgram, TheWindowAtTwoSizes) {
    Start();
    LoadFromMenu("C:\\DEMO.KVS");
    ASSERT_TRUE(WaitPane(kLoaded));
    Menu("Program/Run");
    ASSERT_TRUE(WaitPane(kDemoOutput));
    ASSERT_TRUE(wait_until([&] { return Commands() == "110"; }));
    RECT normal{};
    GetWindowRect(FindWindow("SVWorkWindow", kTitle), &normal);
    const std::string small = root() + "/kaviw-window.png";
    Do({ "shot", main, small });
    Do({ "menu", main, "System/Maximize" });
    RECT maximised{};
    ASSERT_TRUE(wait_until([&] {
        GetWindowRect(FindWindow("SVWorkWindow", kTitle), &maximised);
        return maximised.right - maximised.left > normal.right - normal.left;
    }));
    const std::string large = root() + "/kaviw-maximized.png";
    Do({ "shot", main, large });
    EXPECT_TRUE(fs::file_size(small) > 0 && fs::file_size(large) > fs::file_size(small));
    if (std::getenv("W16_WRITE_SCREENS")) {
        fs::copy_file(small, fs::path(W16_SCREENS_DIR) / "kaviw-window.png", fs::copy_options::overwrite_existing);
        fs::copy_file(large, fs::path(W16_SCREENS_DIR) / "kaviw-maximized.png", fs::copy_options::overwrite_existing);
    }
}

} // namespace
