// tendrow as a separate program in a temporary machine root, driven from
// outside through w16drive: the fix list with its state bitmaps, details
// following the selection, a fix list applied through kavit, a fix past the
// shortened time limit while the dialog stays live, the options checked,
// saved and read back, and the daemon started from the dialog.
#include "fix_file_writer.h"
#include "machine_fixture.h"
#include "png_file.h"
#include "run_program.h"
#include "xvfb_server.h"
#include "wait_until.h"

#include "servane.h"
#include "win/dos.h"
#include "win/user.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
#include <utility>
#include <thread>

using namespace servane_test;
using w16test::wait_until;
namespace fs = std::filesystem;

namespace {

constexpr const char* DIALOG = "Maintenance Status and Option";
constexpr const char* BOX = "Maintenance Message";

// The colours only one state bitmap each has.
constexpr std::uint32_t TICK = 0x008000, CROSS = 0xFF0000, HOURGLASS = 0x808000, ARROW = 0x800080;

class TendrowProgram : public w16test::MachineTest {
protected:
    void SetUp() override {
        MachineTest::SetUp();
        write_host_file("../machine.ini", read_host_file("../machine.ini") + "[servane]\r\nFixTimeLimit=2\r\n");
        write_host_file("WINDOWS/SERVANE.INI", "[Machine]\r\nClass=1\r\n[Status]\r\nBYP-1=4,0\r\n"
                                               "[Options]\r\nAutoFix=1\r\nContinuous=1\r\nSleepSecs=600\r\n"
                                               "RetrySecs=7200\r\n");
        write_host_file("TENDRO/KAVFIX.KVQ", "ADDINI \"C:\\WINDOWS\\DONE.INI\", \"Fixes\", \"KAVFIX\", \"yes\"\r\n");
        write_host_file("TENDRO/AUTO.KVQ", "ADDINI \"C:\\WINDOWS\\DONE.INI\", \"Fixes\", \"AUTO\", \"yes\"\r\n");
        write_host_file("TENDRO/SLOW", "#!/bin/sh\nexec >/dev/null 2>&1\nsleep 20\n");
        ::chmod((drive_c() + "/TENDRO/SLOW").c_str(), 0755);
        write_fix_file("A.FIX", with(with(with(with(whole_fix("KAVFIX", 1), "Program", "KAVFIX.KVQ /Q"), "Abstract",
                                                    "Writes DONE.INI"),
                                               "Affected", "DONE.INI"),
                                      "Description", "Adds the key KAVFIX."));
        write_fix_file("B.FIX", with(with(whole_fix("SLOW", 1), "Program", "SLOW"), "Prereq", "KAVFIX-1"));
        write_fix_file("C.FIX", whole_fix("BYP", 1));
        write_fix_file("D.FIX", with(whole_fix("HIDDEN", 1), "AutoAction", "4"));
        write_fix_file("E.FIX", with(with(whole_fix("AUTO", 1), "Program", "AUTO.KVQ"), "AutoAction", "1"));
    }
    void TearDown() override {
        if (FindWindow(nullptr, DIALOG))
            Drive({ "close", DIALOG });
        if (HWND daemon = FindWindow(SERVANE_DAEMON_CLASS, nullptr))
            PostMessage(daemon, WM_CLOSE, 0, 0);
        if (m_instance)
            for (int i = 0; i < 300 && GetModuleUsage(m_instance); ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        MachineTest::TearDown();
    }
    w16test::ProgramRun Drive(const std::vector<std::string>& args) {
        return w16test::run_program(w16test::built_program("w16drive"), args, root());
    }
    void Do(const std::vector<std::string>& args) {
        const w16test::ProgramRun run = Drive(args);
        ASSERT_EQ(run.status, 0) << args[0] << " " << (args.size() > 2 ? args[2] : "") << ": " << run.err;
    }
    // Answers the next "Maintenance Message" box with `button`.
    void Answer(const std::string& button) { Do({ "answer", BOX, button }); }
    // The controls of the dialog by id: text, enabled, visible, check, selection.
    std::map<int, std::vector<std::string>> Controls() {
        const w16test::ProgramRun run = Drive({ "controls", DIALOG });
        EXPECT_EQ(run.status, 0) << run.err;
        std::map<int, std::vector<std::string>> out;
        std::istringstream lines(run.out);
        for (std::string line; std::getline(lines, line);)
            if (std::vector<std::string> fields = w16test::tab_fields(line); fields.size() == 8)
                out[std::stoi(fields[0])] = std::move(fields);
        return out;
    }
    std::string Text(int id) { return Controls()[id][2]; }
    bool Enabled(int id) { return Controls()[id][4] == "enabled"; }
    std::string Status() const {
        std::string text;
        dos::read_text_file("C:\\WINDOWS\\SERVANE.INI", text);
        return text;
    }
    // How many pixels of each state colour the dialog shows: nothing but the
    // fix list's bitmaps has these colours.
    std::map<std::uint32_t, int> ListColours(const std::string& keep_as = {}) {
        const std::string file = root() + "/dialog.png";
        Do({ "shot", DIALOG, file });
        const w16test::PngPicture picture = w16test::read_png(file);
        std::map<std::uint32_t, int> counts;
        for (std::uint32_t pixel : picture.pixels)
            for (std::uint32_t c : { TICK, CROSS, HOURGLASS, ARROW })
                if (pixel == c)
                    ++counts[c];
        if (!keep_as.empty() && std::getenv("W16_WRITE_SCREENS"))
            fs::copy_file(file, fs::path(W16_SCREENS_DIR) / keep_as, fs::copy_options::overwrite_existing);
        return counts;
    }
    void Start() {
        m_instance = static_cast<HINSTANCE>(WinExec("tendrow", SW_SHOWNORMAL));
        ASSERT_GE(m_instance, 32);
        Do({ "wait", DIALOG });
    }
    HINSTANCE m_instance{ 0 };
};

TEST_F(TendrowProgram, ListDetailsApplyTimeLimitOptionsAndDaemon) {
    Start();
    std::map<int, std::vector<std::string>> c = Controls();
    EXPECT_EQ(c[81][2], "\"Maintenance is not running\"");
    EXPECT_EQ(c[82][4], "enabled");
    EXPECT_EQ(c[45][2], "\"10\"");
    EXPECT_EQ(c[48][2], "\"2\"");
    EXPECT_EQ(c[41][6], "checked");
    EXPECT_EQ(c[30][4], "disabled");
    EXPECT_EQ(c[31][5], "hidden");
    EXPECT_EQ(c[50][4], "disabled") << "Undo: the options are as read";
    EXPECT_EQ(c[51][4], "enabled") << "Default: they are not the defaults";

    // Three fixes wait (one of them the daemon's), one is bypassed; none applied or failed.
    std::map<std::uint32_t, int> colours = ListColours("tendrow-status.png");
    EXPECT_GT(colours[HOURGLASS], 0);
    EXPECT_GT(colours[ARROW], 0);
    EXPECT_EQ(colours[TICK], 0);
    EXPECT_EQ(colours[CROSS], 0);

    // Details follow the selection.
    Do({ "select", DIALOG, "20", "KAVFIX-1  Writes DONE.INI" });
    c = Controls();
    EXPECT_EQ(c[27][2], "\"DONE.INI\"");
    EXPECT_EQ(c[29][2], "\"Adds the key KAVFIX.\"");
    EXPECT_EQ(c[30][4], "enabled");
    EXPECT_EQ(c[32][4], "enabled");
    Do({ "select", DIALOG, "20", "BYP-1  Fix BYP" });
    EXPECT_FALSE(Enabled(32)) << "a bypassed fix cannot be bypassed again";

    // Apply runs the fix list through kavit; the list then shows it applied.
    Do({ "select", DIALOG, "20", "KAVFIX-1  Writes DONE.INI" });
    Do({ "press", DIALOG, "30" });
    Answer("OK"); // 3051
    EXPECT_TRUE(wait_until([&] { return Status().find("KAVFIX-1=1,0") != std::string::npos; }));
    std::string done;
    dos::read_text_file("C:\\WINDOWS\\DONE.INI", done);
    EXPECT_NE(done.find("KAVFIX=yes"), std::string::npos);
    EXPECT_GT(ListColours()[TICK], 0);

    // A fix past the time limit: the dialog answers meanwhile, its controls
    // disabled and its close box refused; then the time-out is reported.
    Do({ "select", DIALOG, "20", "SLOW-1  Fix SLOW" });
    Do({ "press", DIALOG, "30" });
    EXPECT_FALSE(Enabled(30));
    EXPECT_FALSE(Enabled(53));
    Do({ "close", DIALOG });
    EXPECT_NE(FindWindow(nullptr, DIALOG), HWND(0));
    Answer("OK"); // 3066
    EXPECT_TRUE(wait_until([&] { return Status().find("SLOW-1=2,32004") != std::string::npos; }));
    EXPECT_TRUE(wait_until([&] { return Enabled(53); }));
    EXPECT_GT(ListColours("tendrow-applied.png")[CROSS], 0);

    // The options' checks, then Save and Refresh read back what was saved.
    Do({ "set", DIALOG, "45", "61" });
    Answer("OK"); // 3182
    EXPECT_FALSE(Enabled(52));
    EXPECT_FALSE(Enabled(53));
    Do({ "set", DIALOG, "45", "15" });
    EXPECT_TRUE(Enabled(52));
    // A press on the spin button lands on its lower half: down, 1 wraps to 60.
    Do({ "set", DIALOG, "45", "1" });
    Do({ "press", DIALOG, "46" });
    EXPECT_EQ(Text(45), "\"60\"");
    Do({ "set", DIALOG, "45", "16" });
    Do({ "press", DIALOG, "52" });
    Answer("OK"); // 3183
    EXPECT_NE(Status().find("SleepSecs=960"), std::string::npos);
    Do({ "press", DIALOG, "56" });
    Answer("OK"); // 3184
    EXPECT_EQ(Text(45), "\"16\"");

    // The daemon started from the dialog runs and applies the due fix itself.
    Do({ "press", DIALOG, "82" });
    EXPECT_TRUE(wait_until([&] { return Text(81) == "\"Maintenance is running\""; }));
    EXPECT_FALSE(Enabled(82));
    EXPECT_TRUE(wait_until([&] { return Status().find("AUTO-1=1,0") != std::string::npos; }));

    // Cancel asks first; yes ends the program.
    Do({ "press", DIALOG, "54" });
    Answer("Yes"); // 3180
    EXPECT_TRUE(wait_until([&] { return GetModuleUsage(m_instance) == 0; }));
}

// On an X server of its own (as in CI): the dialog opens and a fix applies.
TEST_F(TendrowProgram, OnAnXServerTheDialogOpensAndAFixApplies) {
    if (!w16test::XvfbServer::installed("Xvfb"))
        GTEST_SKIP() << "Xvfb is not installed";
    w16test::XvfbServer server;
    ASSERT_TRUE(server.start());
    server.use_for_windows();
    Start();
    Do({ "select", DIALOG, "20", "KAVFIX-1  Writes DONE.INI" });
    Do({ "press", DIALOG, "30" });
    Answer("OK"); // 3051
    EXPECT_TRUE(wait_until([&] { return Status().find("KAVFIX-1=1,0") != std::string::npos; }));
    EXPECT_GT(ListColours()[TICK], 0);
    Do({ "close", DIALOG });
    EXPECT_TRUE(wait_until([&] { return GetModuleUsage(m_instance) == 0; }));
}

TEST_F(TendrowProgram, BadInputGetsAClearStatusAndTheOtherRecordsStay) {
    write_fix_file("F.FIX", with(whole_fix("GONE", 1), "Program", "NOSUCH /Q"));
    write_fix_file("G.FIX", with(whole_fix("ESC", 1), "Program", "..\\KAVFIX.KVQ"));
    write_host_file("KAVFIX.KVQ", "MKDIR \"C:\\ESCAPED\"\r\n");
    Start();
    for (const char* entry : { "GONE-1  Fix GONE", "ESC-1  Fix ESC" }) {
        Do({ "select", DIALOG, "20", entry });
        Do({ "press", DIALOG, "30" });
        Answer("OK"); // 3058
    }
    EXPECT_TRUE(wait_until([&] { return Status().find("ESC-1=2,32000") != std::string::npos; }));
    EXPECT_NE(Status().find("GONE-1=2,32000"), std::string::npos);
    EXPECT_NE(Status().find("BYP-1=4,0"), std::string::npos);
    EXPECT_FALSE(fs::exists(drive_c() + "/ESCAPED"));
    EXPECT_GT(ListColours()[CROSS], 0);

    // A damaged fix file: Refresh says so (and not that all was read), and
    // the rest of the list is still there.
    write_fix_file("H.FIX", without(whole_fix("BROKEN", 1), "Program"));
    Do({ "press", DIALOG, "56" });
    Answer("OK"); // 3188
    EXPECT_NE(Drive({ "answer", BOX, "OK" }).status, 0) << "no second box";
    Do({ "select", DIALOG, "20", "KAVFIX-1  Writes DONE.INI" });
    EXPECT_TRUE(Enabled(30));

    // Cancel, then no: the dialog stays.
    Do({ "press", DIALOG, "54" });
    Answer("No"); // 3180
    EXPECT_NE(FindWindow(nullptr, DIALOG), HWND(0));

    // OK with options that cannot be saved: the error, and the dialog stays.
    fs::remove(drive_c() + "/WINDOWS/SERVANE.INI");
    fs::create_directory(drive_c() + "/WINDOWS/SERVANE.INI");
    Do({ "press", DIALOG, "53" });
    Answer("OK"); // 3083
    EXPECT_NE(FindWindow(nullptr, DIALOG), HWND(0));
    EXPECT_GE(GetModuleUsage(m_instance), 1);
}

} // namespace
