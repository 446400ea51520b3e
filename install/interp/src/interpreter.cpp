// Interpreter: construction and destruction, loading, the run request on
// the hidden window, the run loop and the interpreter's own event handler.
#include "interp/interpreter.h"

#include "event_router.h"

#include "kit/hard_fail.h"

#include "win/kernel.h"
#include "win/user.h"

#include <map>
#include <string>

// Loads a program into a list of statements and runs it later, from a window message. RunProgram
// only posts that message to the hidden window; the window procedure finds the interpreter by its
// window and calls RunProgramWork, which walks ProgVerbs. The flags RunRequested, Running and
// HaltReq connect these calls: the first two bar a new load or request, the third records a stop.
// Events raised on the way can come back through the router to InterpMsgHandler, which may ask for
// that stop.
const char* const Interpreter::WinClassName = "KAVI Execution Class";
const char* const Interpreter::ClassName = "Interp";

namespace {

// Run windows and the interpreter each belongs to.
std::map<HWND, Interpreter*>& run_windows() {
    static std::map<HWND, Interpreter*> windows;
    return windows;
}

} // namespace

extern "C" LRESULT EXTERNRUNPROGRAMWORK(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != KAV_RUN_MESSAGE)
        return DefWindowProc(window, message, wParam, lParam);
    // The message only starts the run its own interpreter asked for: the
    // sender and lParam are not trusted.
    auto it = run_windows().find(window);
    // A window has no entry until the constructor has entered it, nor after the destructor has
    // erased it; a run message in those times is dropped.
    if (it != run_windows().end())
        it->second->RunProgramWork();
    return 0;
}

Interpreter::Interpreter() {
    TraceCtor(kb_Interpreter, "");
    pParser = std::make_unique<Parser>(&ProgVars, &ProgConsts);
    short status = VP_OK;
    pResult = ProgVars.CreateVar(status, TextLine("RESULT"), 0);
    KitRequire(status == VP_OK, "interp", 84, "(Res == VP_OK)");
    KitRequire(pResult != nullptr, "interp", 86, "(pResult != NULL)");
    // Done only once pResult is set, because an error event routed here makes InterpMsgHandler
    // write to it.
    kav_router::Register(this);

    WNDCLASS wc{};
    wc.lpfnWndProc = EXTERNRUNPROGRAMWORK;
    wc.hInstance = KitBase::hInstance;
    wc.lpszClassName = WinClassName;
    RegisterClass(&wc);
    hRunWin = CreateWindow(WinClassName, "", 0, 0, 0, 0, 0, 0, 0, KitBase::hInstance, nullptr);
    KitRequire(hRunWin != 0, "interp", 120, "(hRunWin != NULL)");
    run_windows()[hRunWin] = this;
}

Interpreter::~Interpreter() {
    TraceDtor(kb_Interpreter);
    // The statements and the parser go before the libraries below are freed, so that any
    // destructor with its code in such a library can still run.
    ProgVerbs.clear();
    pParser.reset();
    pFile.reset();
    for (auto it = OpenModules.rbegin(); it != OpenModules.rend(); ++it)
        FreeLibrary(*it);
    run_windows().erase(hRunWin);
    DestroyWindow(hRunWin);
    UnregisterClass(WinClassName, KitBase::hInstance);
    // Comes last, so that events raised during the steps above can still be routed to this
    // interpreter.
    kav_router::Unregister(this);
}

const char* Interpreter::GetClassName() const {
    return ClassName;
}

WORD Interpreter::SetHandler(ecat_t category, void* owner, PFHANDLER handler) {
    return UserHandlers.SetHandler(category, owner, handler);
}

LONG Interpreter::Map(WORD parse_result) {
    switch (parse_result) {
    case PAR_NOERROR:
        return II_OK;
    case PAR_PROGRAM_UNREADABLE:
        return II_PROGRAM_UNREADABLE;
    case PAR_EMPTY_PROGRAM:
        return II_EMPTY_PROGRAM;
    case PAR_ILLEGAL_PROGRAM:
        return II_ILLEGAL_PROGRAM;
    // Takes in PAR_VERB_ERROR too, which the parser returns when a statement fails its check but
    // the rest of the text was read.
    default:
        return II_OTHER_ERROR;
    }
}

WORD Interpreter::LoadProgram(const char* name) {
    KitRequire(name != nullptr, "interp", 324, "(pInName != NULL)");
    TraceCall(kb_Interpreter, "LoadProgram...", [&] { return name; });
    if (IFlags.TestF(Running) || IFlags.TestF(RunRequested)) {
        // The run walks the statement list: it is not replaced under it.
        SigEvent(ECAT_PROGRESS, kb_Interpreter, KAV_REQUEST_REFUSED, 1, dat_pchar, "LoadProgram");
        return II_OTHER_ERROR;
    }
    // From here to the return, the parser's events go to this interpreter even if a newer one is
    // alive.
    kav_router::Active active(this);
    // The old program is dropped before the new one is read. After a failed load the list holds
    // whatever statements the parser had added up to then, not the former program.
    ProgVerbs.clear();
    ProgName = FileName(name);
    const WORD result = static_cast<WORD>(Map(pParser->ParseProgram(ProgName.c_str(), ProgVerbs)));
    if (result == II_OK)
        SigEvent(ECAT_PROGRESS, kb_Interpreter, KAV_PROGRAM_LOADED, 1, dat_pchar, ProgName.c_str());
    else
        TraceCall(kb_Interpreter, "LoadProgram/ParseProgram", [&] { return ProgName.c_str(); });
    TraceCall(kb_Interpreter, "...LoadProgram", [&] { return std::to_string(result); });
    return result;
}

// Returns before any statement has run: KAV_OK says only that the request is posted. The outcome
// arrives later with the KAV_EXEC_DONE event.
WORD Interpreter::RunProgram() {
    if (ProgVerbs.empty()) {
        if (KitBase::Traced(kb_Interpreter))
            SigEvent(ECAT_DEBUG, kb_Interpreter, IDM_NO_PROGRAM, 2, dat_objid, dat_pchar, "RunProgram");
        return KAV_NO_CURRENT_PROGRAM;
    }
    if (IFlags.TestF(Running) || IFlags.TestF(RunRequested)) {
        SigEvent(ECAT_PROGRESS, kb_Interpreter, KAV_REQUEST_REFUSED, 1, dat_pchar, "RunProgram");
        return KAV_UNEXPECTED_ERROR;
    }
    // Set before posting, since RunProgramWork ignores a message without it. If posting fails it
    // must be cleared again, or every later load and run would be refused.
    IFlags.SetF(RunRequested);
    if (!PostMessage(hRunWin, KAV_RUN_MESSAGE, 0, FarPtr(this))) {
        IFlags.ClearF(RunRequested);
        return KAV_UNEXPECTED_ERROR;
    }
    return KAV_OK;
}

// Does not interrupt a statement, it only leaves a flag. The flag is set only during a run,
// because RunProgramWork does not clear it on entry and an idle stop would carry over to the next
// run.
WORD Interpreter::StopProgram() {
    if (IFlags.TestF(Running))
        IFlags.SetF(HaltReq);
    return 0;
}

WORD Interpreter::RegExtVerb(const char* name, const char* module, const char* entry) {
    return pParser->RegExtVerb(name, module, entry);
}

Verb* Interpreter::LocateVerb(const char* word, DWORD line_num, const TextLine& prog_line,
                              const ArgList& args) {
    return pParser->LocateVerb(word, line_num, prog_line, args);
}

// RESULT lives in the pool from construction on, so its record stands for
// the lookup by name.
WORD Interpreter::SetResultValue(LONG value) {
    return VariablePool::Map(pResult->SetVal(value));
}

// Returns the record's own VAR_ code, while SetResultValue turns it into a VP_ code.
WORD Interpreter::SetResult(LONG value) {
    return pResult->SetVal(value);
}

// Interpreters register their window class under this library's instance,
// set when the library is loaded (after the kit, which sets its own first).
[[gnu::constructor]] static void interpreter_library_loaded() {
    Interpreter::SetHInstance(static_cast<unsigned>(GetModuleHandle("ZELKAVW")));
}

bool Interpreter::SaveModuleHandle(unsigned handle) {
    // A handle refused here is not in OpenModules, so the destructor will not free it.
    if (OpenModules.size() >= II_MAXOPENMODULES)
        return false;
    OpenModules.push_back(static_cast<HINSTANCE>(handle));
    return true;
}

// For an error, the stop is requested and RESULT set to n before the user's handlers are called,
// so they can already see both. For a fatal event the stop follows the handlers. While a program
// is only being loaded, neither stop has an effect, as Running is not set.
WORD Interpreter::InterpMsgHandler(ecat_t category, WORD component, emedia_t media, WORD n, const void* data,
                                   DWORD length) {
    if (category == ECAT_ERROR) {
        StopProgram();
        SetResult(n);
    }
    const WORD r = UserHandlers.Invoke(category, component, media, n, data, length);
    if (category == ECAT_FATAL)
        StopProgram();
    return r;
}

void Interpreter::RunProgramWork() {
    // Drops a run message that no request stands behind, and one dispatched by the loop below
    // while a run is on.
    if (!IFlags.TestF(RunRequested) || IFlags.TestF(Running))
        return;
    IFlags.ClearF(RunRequested);
    kav_router::Active active(this);
    SigEvent(ECAT_PROGRESS, kb_Interpreter, KAV_BEGIN_EXEC, 1, dat_pchar, ProgName.c_str());
    // Stands for failure until the loop gets past the last statement with no stop pending.
    ExitCode = -1;
    IFlags.SetF(Running);
    SetResultValue(0);
    std::size_t index = 0;
    pCurrStmt = ProgVerbs.empty() ? nullptr : ProgVerbs.front().get();
    while (pCurrStmt && !IsStopPending()) {
        pNextStmt = index + 1 < ProgVerbs.size() ? ProgVerbs[index + 1].get() : nullptr;
        if (ExecutionTrace && KitBase::IsEnabled(ECAT_PROGRESS))
            SigEvent(ECAT_PROGRESS, kb_Interpreter, pCurrStmt->ExecutionTraceLine().c_str());
        // A statement whose run-time check failed does not execute.
        const WORD checked = pCurrStmt->ValidateArgs(0);
        // A failed check skips only this statement, and the loop goes on unless a stop is pending.
        // Any result of Execute other than vrb_continue ends the run at once, without reaching the
        // line that sets ExitCode to 0.
        if (checked == VRB_NOERROR && !IsStopPending() && pCurrStmt->Execute(this) != vrb_continue)
            break;
        LONG result = 0;
        if (ExecutionTrace && pResult->GetVal(result) == VAR_OK && result != 0) {
            const std::string line = "   R(" + std::to_string(result) + ")\n";
            SigEvent(ECAT_PROGRESS, kb_Interpreter, line.c_str());
        }
        pCurrStmt = pNextStmt;
        ++index;
        if (!pCurrStmt) {
            // A run that was stopped by its last statement did not succeed.
            if (!IsStopPending())
                ExitCode = 0;
            break;
        }
        MSG msg;
        // Handles at most one waiting message between two statements and does not wait for one.
        // This gives the thread's windows a turn during a long program.
        if (PeekMessage(&msg, 0, 0, 0, PM_REMOVE))
            DispatchMessage(&msg);
    }
    pCurrStmt = pNextStmt = nullptr;
    // Both flags are cleared before the closing events, so a handler of KAV_EXEC_DONE can load or
    // request a program without being refused.
    IFlags.ClearF(Running);
    IFlags.ClearF(HaltReq);
    SigEvent(ECAT_PROGRESS, kb_Interpreter, KAV_EXEC_DONE, 1, dat_long, ExitCode);
    SigEvent(ECAT_NOTIFY, kb_Interpreter, EMEDIA_CONTROL, 0, nullptr);
}
