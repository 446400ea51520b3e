// The run loop: its trace lines and events, exit codes, stops, and which
// interpreter receives the events of a run.
#include "script_fixture.h"

#include "win/kernel.h"
#include "win/user.h"

#include <gtest/gtest.h>

using kavtest::Event;
using kavtest::Outcome;

namespace {

// Loads and runs small programs and checks what the host sees: trace lines, events, exit codes and
// the notification at the end. RunProgram merely asks for a run; the statements execute when the
// message loop is pumped, so a test that calls it directly must pump before it looks at results.
// Several tests use that gap to post messages of their own, which start another run or try a load
// while the first run is under way. Others check who owns handlers, windows and trace settings
// when more than one interpreter exists.
class RunLoop : public kavtest::ScriptTest {};

// The progress texts of a run, without the per-verb 4231 notices.
std::vector<std::string> progress(const Outcome& o) {
    std::vector<std::string> out;
    for (const Event& e : o.events)
        if (e.category == ECAT_PROGRESS || e.category == ECAT_NOTIFY)
            out.push_back(e.category == ECAT_NOTIFY ? "<notify>" : e.text);
    return out;
}

TEST_F(RunLoop, TracesEachStatementAndItsResultBetweenBeginAndDone) {
    Outcome o =
        RunLines({"* a comment +", "swallowed", "ASSIGN X, 3", "  DELSTRING X", "EXIT 7", "SAY \"no\""});
    ASSERT_EQ(o.load, II_OK);
    EXPECT_EQ(o.run, KAV_OK);
    EXPECT_EQ(o.exit, 7);
    const std::vector<std::string> expected{"Program C:\\TEST.KVS loaded.\n",
                                            "Running program C:\\TEST.KVS.\n",
                                            ">    3: ASSIGN X, 3\n",
                                            ">    4:   DELSTRING X\n",
                                            "Executing delstring.\n",
                                            "   R(1)\n",
                                            ">    5: EXIT 7\n",
                                            "Program ended with exit code 7.\n",
                                            "<notify>"};
    EXPECT_EQ(progress(o), expected);
    EXPECT_EQ(o.program, "");
    EXPECT_EQ(o.notifications, 1);
}

// The statement lines and verb notices are made once per statement and
// kept: a second run of the same program traces the same.
TEST_F(RunLoop, ASecondRunTracesTheSameLines) {
    Outcome first = RunLines({"ASSIGN X, \"abc\"", "  DELSTRING X, 2", "DELSTRING X, 1, 1"});
    ASSERT_EQ(first.run, KAV_OK);
    const std::vector<std::string> expected{"Program C:\\TEST.KVS loaded.\n",
                                            "Running program C:\\TEST.KVS.\n",
                                            ">    1: ASSIGN X, \"abc\"\n",
                                            ">    2:   DELSTRING X, 2\n",
                                            "Executing delstring.\n",
                                            "   R(1)\n",
                                            ">    3: DELSTRING X, 1, 1\n",
                                            "Executing delstring.\n",
                                            "   R(1)\n",
                                            "Program ended with exit code 0.\n",
                                            "<notify>"};
    EXPECT_EQ(progress(first), expected);
    Outcome second;
    kavtest::Capture(*interp, second);
    ASSERT_EQ(interp->RunProgram(), KAV_OK);
    kavtest::Pump();
    // The program is not loaded again, so the "loaded" line at the front is left out of the second
    // expectation.
    std::vector<std::string> again(expected.begin() + 1, expected.end());
    EXPECT_EQ(progress(second), again);
    // The interpreter belongs to the fixture and lives longer than the outcomes of this test. Its
    // events go to a static outcome from here on, so nothing raised during teardown is written to
    // a local that is gone.
    static Outcome sink;
    kavtest::Capture(*interp, sink);
}

TEST_F(RunLoop, ExitCodes) {
    struct Case {
        const char* script;
        LONG exit;
    } cases[] = {
        {"SAY 1\r\n", 0},
        {"EXIT\r\n", 0},
        {"EXIT -3\r\nSAY 1\r\n", -3},
        // a run stopped by its last statement did not succeed
        {"SAY NOVALUE\r\n", -1},
        {"COPYFILE \"C:\\MISSING.TXT\", \"C:\\B.TXT\"\r\n", -1},
        // loaded with an argument error and run anyway: refused, no hard fail
        {"ASSIGN \"X\", 1\r\nSAY 1\r\n", -1},
    };
    // Each case runs on the same interpreter, so the exit code of one run must not leak into the
    // next.
    for (const Case& c : cases) {
        Outcome o = Run(c.script);
        EXPECT_EQ(o.exit, c.exit) << c.script;
    }
}

TEST_F(RunLoop, RunNeedsAProgramAndWaitsForTheMessageLoop) {
    EXPECT_EQ(interp->RunProgram(), KAV_NO_CURRENT_PROGRAM);
    write_host_file("ONE.KVS", "ASSIGN X, 5\r\n");
    Outcome o;
    kavtest::Capture(*interp, o);
    ASSERT_EQ(interp->LoadProgram("C:\\ONE.KVS"), II_OK);
    EXPECT_EQ(interp->RunProgram(), KAV_OK);
    LONG x = 0;
    // The load has already made the variable X, but no statement has run yet, so it is known
    // without having a value.
    EXPECT_EQ(interp->GetVarPool()->Get(TextLine("X"), x), VP_VARNOVALUE);
    // A second request while the first is pending is refused.
    EXPECT_EQ(interp->RunProgram(), KAV_UNEXPECTED_ERROR);
    kavtest::Pump();
    EXPECT_EQ(Variable("X"), 5);
    // The refused second request must not leave a second run in the queue, so there is one
    // notification.
    EXPECT_EQ(o.notifications, 1);
    // Stopping while idle changes nothing.
    interp->StopProgram();
    EXPECT_EQ(interp->RunProgram(), KAV_OK);
    kavtest::Pump();
    EXPECT_EQ(interp->GetExitCode(), 0);
}

TEST_F(RunLoop, AnErrorEventStopsTheRunAndZeroesResult) {
    // COPYFILE leaves 1 in RESULT and then raises an ECAT_ERROR event.
    Outcome o = RunLines({"COPYFILE \"C:\\NONE.TXT\", \"C:\\B.TXT\"", "SAY \"after\""});
    EXPECT_TRUE(o.Has("Source file C:\\NONE.TXT not found (line 1)"));
    EXPECT_EQ(Variable("RESULT"), 0);
    EXPECT_EQ(o.program, "");
    EXPECT_EQ(o.exit, -1);
    // The stop takes effect before the result is traced, so the failed statement has no "R(" line.
    EXPECT_EQ(o.Texts(ECAT_PROGRESS).find("R("), std::string::npos);
}

// Whether a stop was already asked for when the host saw a fatal event.
struct FatalSeen {
    Interpreter* interp{nullptr};
    int fatal{0};
    // Starts as true so that the test fails if the handler is not called at all, instead of
    // passing on an untouched value.
    bool stop_pending{true};
};

WORD on_fatal(void* owner, ecat_t category, WORD, emedia_t, WORD, const void*, DWORD) {
    auto* seen = static_cast<FatalSeen*>(owner);
    if (category == ECAT_FATAL) {
        ++seen->fatal;
        // The state has to be read here, inside the handler: by the time the pump returns, the run
        // is over and the order can no longer be seen.
        seen->stop_pending = seen->interp->IsStopPending();
    }
    return 1;
}

TEST_F(RunLoop, TheHostSeesAFatalEventBeforeTheRunStops) {
    write_host_file("F.KVS", "SAY NOVALUE\r\nSAY 2\r\n");
    FatalSeen seen{interp.get()};
    Outcome others;
    kavtest::Capture(*interp, others);
    // This must come after Capture, which sets a handler for fatal events too and would otherwise
    // replace this one.
    interp->SetHandler(ECAT_FATAL, &seen, on_fatal);
    ASSERT_EQ(interp->LoadProgram("C:\\F.KVS"), II_OK);
    interp->RunProgram();
    kavtest::Pump();
    EXPECT_EQ(seen.fatal, 1);
    EXPECT_FALSE(seen.stop_pending);
    EXPECT_EQ(interp->GetExitCode(), -1);
}

// Events of a window message served inside another run.
struct Nested {
    Interpreter* inner{nullptr};
    int runs{0};
};

// The window procedure gets no pointer to the test's data, so it is passed through this global.
// While it is null the message goes to DefWindowProc.
Nested* g_nested = nullptr;

LRESULT nested_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_USER + 7 && g_nested) {
        ++g_nested->runs;
        // This call does not run the inner program itself; it queues the run, and the same pump
        // that drives the outer program carries it out.
        EXPECT_EQ(g_nested->inner->RunProgram(), KAV_OK);
        return 0;
    }
    return DefWindowProc(hwnd, msg, wp, lp);
}

TEST_F(RunLoop, EventsReachTheInterpreterWhoseStatementRuns) {
    // The first interpreter runs a failing script; a second, newer one exists.
    Interpreter second;
    Outcome first_events;
    Outcome second_events;
    kavtest::Capture(*interp, first_events);
    kavtest::Capture(second, second_events);
    write_host_file("FAIL.KVS", "SAY NOVALUE\r\nSAY \"after\"\r\n");
    ASSERT_EQ(interp->LoadProgram("C:\\FAIL.KVS"), II_OK);
    interp->RunProgram();
    kavtest::Pump();
    EXPECT_TRUE(first_events.Has("Variable NOVALUE has no value (1)"));
    EXPECT_EQ(first_events.program, "");
    EXPECT_EQ(interp->GetExitCode(), -1);
    // Being the newest interpreter is not enough to receive events: they go to the one whose
    // statement is running.
    EXPECT_TRUE(second_events.events.empty());

    // A run started from a message served inside another run reports to
    // its own host, and the outer run goes on after it.
    write_host_file("INNER.KVS", "SAY \"inner\"\r\n");
    write_host_file("OUTER.KVS", "SAY \"a\"\r\nSAY \"b\"\r\n");
    ASSERT_EQ(second.LoadProgram("C:\\INNER.KVS"), II_OK);
    ASSERT_EQ(interp->LoadProgram("C:\\OUTER.KVS"), II_OK);
    WNDCLASS wc{};
    wc.lpfnWndProc = nested_proc;
    wc.lpszClassName = "NestTest";
    RegisterClass(&wc);
    HWND poster = CreateWindow("NestTest", "", 0, 0, 0, 0, 0, 0, 0, 0, nullptr);
    Nested nested{&second, 0};
    g_nested = &nested;
    first_events = {};
    second_events = {};
    kavtest::Capture(*interp, first_events);
    kavtest::Capture(second, second_events);
    // The run is asked for before the message is posted, so the message waits behind the run
    // request and is served with the outer run already started.
    interp->RunProgram();
    PostMessage(poster, WM_USER + 7, 0, 0);
    kavtest::Pump();
    // The global points to a local, so it is cleared before that local goes out of scope.
    g_nested = nullptr;
    DestroyWindow(poster);
    EXPECT_EQ(nested.runs, 1);
    EXPECT_EQ(first_events.program, "a\nb\n");
    EXPECT_EQ(second_events.program, "inner\n");
    EXPECT_EQ(first_events.notifications, 1);
    EXPECT_EQ(second_events.notifications, 1);
}

TEST_F(RunLoop, DestroyingTheLastInterpreterGivesTheKitItsHandlersBack) {
    // The fixture's own interpreter would keep its handlers installed, so it is destroyed first;
    // otherwise "before" would not show the kit's own state.
    interp.reset();
    // A copy is taken, not the pointer, because the entry it points to changes when an interpreter
    // is made.
    const EventDef before = *KitBase::Events().GetHandler(ECAT_PROGRAM);
    {
        Interpreter a;
        auto b = std::make_unique<Interpreter>();
        b.reset();
        // One interpreter remains: its categories stay enabled and routed.
        EXPECT_TRUE(KitBase::IsEnabled(ECAT_PROGRAM));
        EXPECT_FALSE(*KitBase::Events().GetHandler(ECAT_PROGRAM) == before);
    }
    const EventDef after = *KitBase::Events().GetHandler(ECAT_PROGRAM);
    EXPECT_TRUE(after == before);
    EXPECT_EQ(after.Enabled, before.Enabled);
    // Gives the fixture an interpreter again, as it had when the test began.
    interp = std::make_unique<Interpreter>();
}

// A host that loads from inside the run's own message dispatch.
Interpreter* g_reloader = nullptr;
// Carries the load's result out of the window procedure, which can return only the message's own
// result.
WORD g_reload_result = 0;

LRESULT reload_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_USER + 8 && g_reloader) {
        g_reload_result = g_reloader->LoadProgram("C:\\OTHER.KVS");
        return 0;
    }
    return DefWindowProc(hwnd, msg, wp, lp);
}

// The load comes in while MAIN.KVS has statements left. Replacing the program then would take away
// the statements the run is still walking through, so the load has to fail and the run has to
// print 1, 2 and 3 as if nothing had happened.
TEST_F(RunLoop, ALoadDuringTheRunIsRefused) {
    write_host_file("OTHER.KVS", "SAY \"other\"\r\n");
    write_host_file("MAIN.KVS", "SAY \"1\"\r\nSAY \"2\"\r\nSAY \"3\"\r\n");
    Outcome o;
    kavtest::Capture(*interp, o);
    ASSERT_EQ(interp->LoadProgram("C:\\MAIN.KVS"), II_OK);
    WNDCLASS wc{};
    wc.lpfnWndProc = reload_proc;
    wc.lpszClassName = "ReloadTest";
    RegisterClass(&wc);
    HWND poster = CreateWindow("ReloadTest", "", 0, 0, 0, 0, 0, 0, 0, 0, nullptr);
    g_reloader = interp.get();
    interp->RunProgram();
    // Posted after the run request, for the same reason as in the nested run above.
    PostMessage(poster, WM_USER + 8, 0, 0);
    kavtest::Pump();
    g_reloader = nullptr;
    DestroyWindow(poster);
    EXPECT_EQ(g_reload_result, II_OTHER_ERROR);
    EXPECT_TRUE(o.Has("LoadProgram refused: a program is running.\n"));
    EXPECT_EQ(o.program, "1\n2\n3\n");
    EXPECT_EQ(interp->GetExitCode(), 0);
}

TEST_F(RunLoop, TheRunWindowBelongsToTheInterpreterLibrary) {
    const HINSTANCE library = GetModuleHandle("ZELKAVW");
    ASSERT_NE(library, 0);
    // The kit is a library of its own. The window, its class and KitBase::hInstance must all carry
    // the interpreter library's handle, not the kit's.
    EXPECT_NE(library, GetModuleHandle("ZELIKITW"));
    EXPECT_EQ(KitBase::hInstance, library);
    HWND run_window = FindWindow(Interpreter::WinClassName, nullptr);
    ASSERT_NE(run_window, 0);
    EXPECT_EQ(GetWindowWord(run_window, GWW_HINSTANCE), library);
    WNDCLASS wc{};
    // The class is looked up under the library's instance, so this fails if it was registered for
    // another module.
    EXPECT_TRUE(GetClassInfo(library, Interpreter::WinClassName, &wc));
}

// The message that starts a run can be posted by anyone who finds the window. A loaded program is
// not enough for it to take effect: without a RunProgram call before it, there is no output and no
// notification.
TEST_F(RunLoop, ARunMessageNotAskedForStartsNothing) {
    write_host_file("ONE.KVS", "SAY \"ran\"\r\n");
    Outcome o;
    kavtest::Capture(*interp, o);
    ASSERT_EQ(interp->LoadProgram("C:\\ONE.KVS"), II_OK);
    HWND run_window = FindWindow(Interpreter::WinClassName, nullptr);
    ASSERT_NE(run_window, 0);
    PostMessage(run_window, KAV_RUN_MESSAGE, 0, 0);
    kavtest::Pump();
    EXPECT_EQ(o.program, "");
    EXPECT_EQ(o.notifications, 0);
}

} // namespace

namespace {

// Checks that debug traces appear for a component while its tracing is on and stop when it is off.
class Traces : public kavtest::ScriptTest {};

TEST_F(Traces, ComponentTracesPassOnlyForTracedComponents) {
    write_host_file("T.KVS", "SAY 1\r\n");
    Outcome o;
    kavtest::Capture(*interp, o);
    interp->EnableComponentTrace(kb_Verb, ESTATE_ENABLE);
    ASSERT_EQ(interp->LoadProgram("C:\\T.KVS"), II_OK);
    // Switched off before the second load below, which makes the same statement again and must
    // trace nothing.
    interp->EnableComponentTrace(kb_Verb, ESTATE_DISABLE);
    std::string debug = o.Texts(ECAT_DEBUG);
    EXPECT_NE(debug.find("] constructed: Verb|1|SAY 1\n"), std::string::npos) << debug;
    EXPECT_EQ(debug.find("Parser"), std::string::npos) << "the parser is not traced";
    o = {};
    ASSERT_EQ(interp->LoadProgram("C:\\T.KVS"), II_OK);
    EXPECT_EQ(o.Texts(ECAT_DEBUG), "");
    // Switched on through one interpreter but observed on another made afterwards, so the setting
    // is shared and not kept per interpreter.
    interp->EnableComponentTrace(kb_Interpreter, ESTATE_ENABLE);
    Interpreter fresh;
    kavtest::Capture(fresh, o);
    EXPECT_EQ(fresh.RunProgram(), KAV_NO_CURRENT_PROGRAM);
    // Because the setting is shared, leaving it on would add traces to whatever runs next.
    interp->EnableComponentTrace(kb_Interpreter, ESTATE_DISABLE);
    debug = o.Texts(ECAT_DEBUG);
    EXPECT_NE(debug.find("] no program to run (RunProgram)\n"), std::string::npos) << debug;
}

} // namespace
