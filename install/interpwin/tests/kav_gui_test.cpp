// The window's work with real interpreters: loads and runs from the menu,
// the trace file's bytes, DDE programs, their nesting, titles and closing.
#include "kav_gui_fixture.h"

#include "ddepoke_run.h"

using C = KavGuiView::Command;

namespace {

const std::string kDate = "Sat Dec 19 15:09:02 1992\r\n";

TEST_F(KavGuiTest, TraceOnOffAndOnAgain) {
    EXPECT_EQ(gui->TracePath(), "C:\\KAV.TRA");
    EXPECT_EQ(gui->SetTrace(1), 0);
    EXPECT_EQ(gui->SetTrace(0), 1);
    EXPECT_EQ(gui->SetTrace(1), 0);
    const std::string enabled = "Trace: Enabled, progress messages are on.\r\nTrace: Log file is C:\\KAV.TRA.\r\n";
    EXPECT_EQ(read_host_file("KAV.TRA"), "Trace started - " + kDate + enabled + "Trace: Suspended - " + kDate +
                                             "Trace restarted - " + kDate + enabled);
    EXPECT_EQ(view.pane, enabled + "Trace: Suspended.\r\n" + enabled);

    // Erasing the pane is the window's; the file keeps what it has. A new
    // run of the program starts the file again.
    gui.reset();
    gui = std::make_unique<KavGui>(view, [] { return std::time_t{ 724777742 }; });
    gui->SetTrace(1);
    EXPECT_EQ(read_host_file("KAV.TRA"), "Trace started - " + kDate + enabled);
}

TEST_F(KavGuiTest, TraceFileThatCannotBeOpenedIsToldAtEachAttempt) {
    write_host_file("KAV.TRA/X", "");
    gui->SetTrace(1);
    gui->SetTrace(0);
    gui->SetTrace(1);
    const std::string error = "Trace: Error - trace file \"C:\\KAV.TRA\" could not be opened.\r\n";
    EXPECT_EQ(view.pane, error + "Trace: Suspended.\r\n" + error);
    EXPECT_TRUE(gui->IsTracing());
}

TEST_F(KavGuiTest, LoadAndRunFromTheMenu) {
    write_host_file("HELLO.KVS", "SAY \"Hello\"\r\n");
    view.pick = std::nullopt;
    gui->LoadProgram();
    EXPECT_EQ(view.pane, "");
    EXPECT_FALSE(view.Enabled(C::Run));
    view.pick = "C:\\HELLO.KVS";
    gui->LoadProgram();
    EXPECT_EQ(view.dialog_paths, (std::vector<std::string>{ "*.KVS", "*.KVS" }));
    // The stored text ends in CR LF, and the pane adds a CR before each LF.
    EXPECT_EQ(view.pane, "Loading KVS program C:\\HELLO.KVS\r\nProgram loaded.\r\r\n");
    EXPECT_TRUE(view.Enabled(C::Load));
    EXPECT_TRUE(view.Enabled(C::Run));

    gui->RunClick();
    EXPECT_FALSE(view.Enabled(C::Load));
    EXPECT_FALSE(view.Enabled(C::Run));
    Pump();
    EXPECT_NE(view.pane.find("Program loaded.\r\r\nHello\r\n"), std::string::npos) << view.pane;
    EXPECT_TRUE(view.Enabled(C::Load));
    EXPECT_TRUE(view.Enabled(C::Run));
    EXPECT_FALSE(view.Enabled(C::Stop));
    EXPECT_FALSE(view.stop_ever_enabled);

    view.pick = std::nullopt;
    gui->LoadProgram();
    EXPECT_EQ(view.dialog_paths.back(), "C:\\HELLO.KVS");
}

TEST_F(KavGuiTest, ProgramWithNoExecutableLines) {
    write_host_file("EMPTY.KVS", "* only a remark\r\n");
    view.pick = "C:\\EMPTY.KVS";
    gui->LoadProgram();
    EXPECT_TRUE(view.pane.ends_with("Program loaded.\r\r\nProgram contains no executable lines.\r\r\n")) << view.pane;
    EXPECT_FALSE(view.Enabled(C::Run));
}

TEST_F(KavGuiTest, DdeProgramShowsItsTitleAndGivesTheOldOneBack) {
    write_host_file("A.KVS", "SAY \"in A\"\r\n");
    gui->RunDdeProgram("C:\\A.KVS", "Setup");
    EXPECT_EQ(view.title, "Setup");
    EXPECT_FALSE(gui->Close());
    Pump();
    EXPECT_EQ(view.TitleAt("in A"), "Setup");
    EXPECT_EQ(view.title, "KAV Interpreter");
    EXPECT_TRUE(view.Enabled(C::Load));
    EXPECT_EQ(view.questions, 0);

    gui->RunDdeProgram("C:\\A.KVS", "");
    EXPECT_EQ(view.title, "KAV Interpreter");
    Pump();
}

// A poke served inside a run starts at once; the inner program ends first,
// each end gives back the title from before it, and the commands return
// only when nothing runs.
TEST_F(KavGuiTest, PokeDuringARunNests) {
    write_host_file("OUTER.KVS", "SAY \"a\"\r\nSAY \"b\"\r\nSAY \"c\"\r\n");
    write_host_file("INNER.KVS", "SAY \"inner\"\r\n");
    std::map<C, bool> after_inner;
    gui->RunDdeProgram("C:\\OUTER.KVS", "Outer");
    DuringRun([&] { gui->RunDdeProgram("C:\\INNER.KVS", "Inner"); });
    Pump();
    EXPECT_EQ(view.TitleAt("a"), "Outer") << view.pane;
    EXPECT_EQ(view.TitleAt("inner"), "Inner");
    EXPECT_EQ(view.TitleAt("c"), "Outer");
    EXPECT_LT(view.pane.find("inner"), view.pane.find("c\r\n"));
    EXPECT_EQ(view.title, "KAV Interpreter");
    EXPECT_TRUE(view.Enabled(C::Load));
    EXPECT_FALSE(view.Enabled(C::Run)) << "the user loaded nothing to run";
    EXPECT_FALSE(view.stop_ever_enabled);
}

TEST_F(KavGuiTest, CommandsStayOffUntilTheOuterRunEnds) {
    write_host_file("OUTER.KVS", "SAY \"a\"\r\nSAY \"b\"\r\nSAY \"c\"\r\nSAY \"d\"\r\n");
    write_host_file("INNER.KVS", "SAY \"inner\"\r\n");
    bool load_during_outer = true;
    DuringRun([&] {
        gui->RunDdeProgram("C:\\INNER.KVS", "");
        DuringRun([&] { load_during_outer = view.Enabled(C::Load) || view.Enabled(C::Run); });
    });
    view.pick = "C:\\OUTER.KVS";
    gui->LoadProgram();
    gui->RunClick();
    Pump();
    EXPECT_NE(view.pane.find("inner"), std::string::npos);
    EXPECT_FALSE(load_during_outer);
    EXPECT_TRUE(view.Enabled(C::Load));
}

// Two pokes queued before either runs: the first, one statement long, ends
// while the second waits; its end takes its own record, so the second runs
// under its own title and the first title comes back at the end.
TEST_F(KavGuiTest, EachEndIsMatchedToItsInterpreter) {
    write_host_file("ONE.KVS", "SAY \"one\"\r\n");
    write_host_file("TWO.KVS", "SAY \"two\"\r\nSAY \"two again\"\r\n");
    gui->RunDdeProgram("C:\\ONE.KVS", "One");
    gui->RunDdeProgram("C:\\TWO.KVS", "Two");
    Pump();
    EXPECT_EQ(view.TitleAt("one"), "Two");
    EXPECT_EQ(view.TitleAt("two again"), "Two");
    EXPECT_EQ(view.title, "KAV Interpreter");
    EXPECT_TRUE(view.Enabled(C::Load));
    EXPECT_TRUE(gui->Close());

    // Finished interpreters are reused, and run again.
    gui->RunDdeProgram("C:\\ONE.KVS", "Again");
    Pump();
    const FakeKavView::Output& again = view.outputs[view.outputs.size() - 2];
    EXPECT_EQ(again.text, "one");
    EXPECT_EQ(again.title, "Again");
}

TEST_F(KavGuiTest, APokedProgramThatCannotBeLoadedNeverRuns) {
    write_host_file("DIR/X.KVS", "");
    write_host_file("A.KVS", "SAY \"ran\"\r\n");
    const char* bad[] = { "C:\\MISSING.KVS", "", "C:\\DIR", "  C:\\A.KVS" };
    for (const char* program : bad) {
        view.pane.clear();
        gui->RunDdeProgram(program, "Bad");
        EXPECT_EQ(view.title, "KAV Interpreter") << program;
        EXPECT_TRUE(view.Enabled(C::Load)) << program;
        EXPECT_FALSE(view.Enabled(C::Run)) << program;
        EXPECT_EQ(view.pane.rfind("Loading KVS program " + std::string(program) + "\r\n", 0), 0u) << view.pane;
        EXPECT_TRUE(view.pane.ends_with("Program loaded.\r\r\n")) << view.pane;
        Pump();
        EXPECT_EQ(view.pane.find("ran"), std::string::npos) << program;
    }
    EXPECT_TRUE(gui->Close());
    EXPECT_EQ(view.closes, 1);
}

// A binary file's lines load as statements of unknown verbs; its run stops
// at the first of them.
TEST_F(KavGuiTest, ABinaryFileRunsToItsFirstUnknownStatement) {
    static const char binary[] = "SAY \"ran\"\r\n\x89PNG\x1a ) (\r\n\x00\x00\x00\rIHDR\x7f\x80\r\nSAY \"after\"\r\n";
    write_host_file("BIN.KVS", std::string(binary, sizeof binary - 1));
    gui->RunDdeProgram("C:\\BIN.KVS", "Binary");
    Pump();
    EXPECT_NE(view.pane.find("ran"), std::string::npos);
    EXPECT_EQ(view.pane.find("after"), std::string::npos) << view.pane;
    EXPECT_EQ(view.title, "KAV Interpreter");
    EXPECT_TRUE(view.Enabled(C::Load));
}

TEST_F(KavGuiTest, ClosePokedWhileIdleClosesAfterTheNextRun) {
    write_host_file("A.KVS", "SAY \"in A\"\r\n");
    const std::string pane = view.pane;
    gui->CloseRequest();
    EXPECT_EQ(view.closes, 0);
    EXPECT_EQ(view.pane, pane);
    gui->RunDdeProgram("C:\\A.KVS", "A");
    Pump();
    EXPECT_EQ(view.closes, 1);
    EXPECT_EQ(view.questions, 0);
    EXPECT_EQ(view.title, "KAV Interpreter");
}

TEST_F(KavGuiTest, ExitAsksOnceAProgramWasLoaded) {
    EXPECT_TRUE(gui->Close());
    EXPECT_EQ(view.questions, 0);
    write_host_file("A.KVS", "SAY \"in A\"\r\n");
    view.pick = "C:\\A.KVS";
    gui->LoadProgram();
    view.answer_yes = false;
    EXPECT_FALSE(gui->Close());
    EXPECT_EQ(view.questions, 1);
    view.answer_yes = true;
    EXPECT_TRUE(gui->Close());
    EXPECT_EQ(view.closes, 2);
}

TEST_F(KavGuiTest, TerminateEndsTheRunOnce) {
    write_host_file("LONG.KVS", "SAY \"a\"\r\nSAY \"b\"\r\nSAY \"c\"\r\n");
    gui->RunDdeProgram("C:\\LONG.KVS", "Long");
    DuringRun([&] { gui->TerminateHandler(); });
    Pump();
    EXPECT_NE(view.pane.find("The KVS program ended abnormally.\r\r\n"), std::string::npos) << view.pane;
    EXPECT_EQ(view.pane.find("c\r\n"), std::string::npos);
    EXPECT_EQ(view.title, "KAV Interpreter");
    EXPECT_TRUE(view.Enabled(C::Load));
    EXPECT_TRUE(gui->Close());
}

} // namespace

namespace {

// A program that never ends leaves the window answering: a poke runs inside
// it, the exit question is asked, and the terminate handler ends it.
TEST_F(KavGuiTest, AProgramThatNeverEndsLeavesTheWindowAnswering) {
    write_host_file("FOREVER.KVS", "SAY \"sleeping\"\r\nSLEEP 100000\r\nSAY \"woke\"\r\n");
    write_host_file("A.KVS", "SAY \"in A\"\r\n");
    view.pick = "C:\\FOREVER.KVS";
    gui->LoadProgram();
    bool closed = true;
    std::string title_in_a;
    DuringRun([&] {
        gui->RunDdeProgram("C:\\A.KVS", "Poked");
        DuringRun([&] {
            title_in_a = view.TitleAt("in A");
            closed = gui->Close();
            gui->TerminateHandler();
        });
    });
    gui->RunClick();
    Pump();
    EXPECT_EQ(title_in_a, "Poked");
    EXPECT_FALSE(closed);
    EXPECT_EQ(view.questions, 1);
    EXPECT_EQ(view.pane.find("woke"), std::string::npos);
    EXPECT_NE(view.pane.find("The KVS program ended abnormally."), std::string::npos);
    EXPECT_EQ(view.title, "KAV Interpreter");
    EXPECT_TRUE(view.Enabled(C::Load));
    EXPECT_TRUE(view.Enabled(C::Run));
}

} // namespace

namespace {

// Pokes from another program: a run with its title, the title back after
// it, a "Close" that waits for the next run.
TEST_F(KavGuiTest, DdepokeRunsAProgramUnderItsTitle) {
    write_host_file("A.KVS", "SAY \"poked\"\r\n");
    InitializeDdeServer(gui.get());
    EXPECT_EQ(RunDdepokeServing("RunKVS", "C:\\A.KVS,From outside"), 0);
    Pump();
    EXPECT_EQ(view.title, "KAV Interpreter");
    EXPECT_EQ(RunDdepokeServing("Close", ""), 0);
    EXPECT_EQ(view.closes, 0);
    EXPECT_EQ(RunDdepokeServing("RunKVS", "C:\\A.KVS"), 0);
    Pump();
    CleanupDdeServer();
    EXPECT_EQ(view.TitleAt("poked"), "From outside");
    EXPECT_EQ(view.title, "KAV Interpreter");
    EXPECT_EQ(view.closes, 1);
}

} // namespace
