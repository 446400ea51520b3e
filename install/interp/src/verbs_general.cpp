// ASSIGN, CHDIR, COPYFILE, ENVVAR, EXIT, EXTVERB, MKDIR, SAY and SLEEP.
#include "interp/verbs_general.h"

#include "interp/interpreter.h"

#include "kit/drive_path.h"

#include "win/user.h"

#include <chrono>
#include <cstdlib>
#include <thread>

// ---- ASSIGN ---------------------------------------------------------------

void VERB_ASSIGN::ExtraInit() {
    // Null marks a statement whose operands were not resolved; Execute tests for it before it
    // follows either pointer.
    pVar = nullptr;
    pValue = nullptr;
}

WORD VERB_ASSIGN::ValidateArgs(WORD mode) {
    // The records are bound in mode 1; other modes return at once and leave the pointers as mode 1
    // stored them.
    if (mode != 1)
        return VRB_NOERROR;
    if (ArgCheck(ARG_N, {REQ_VARNAME, REQ_VALUE}) != VRB_NOERROR)
        return VRB_ERROR;
    // Execute overwrites the target's record, so a target that is not a variable reference is
    // refused here, before pVar is set.
    if (Args.QueryArgType(ARG_VARNAME) != ar_varref)
        return IncorrectCall();
    // Execute follows these two pointers without asking Args again, so both records must stay in
    // place for as long as the statement can run.
    pVar = Args.GetArgRec(ARG_VARNAME)->GetVarRec();
    pValue = Args.GetArgRec(ARG_VALUE)->GetVarRec();
    return VRB_NOERROR;
}

// Copies record to record instead of fetching text through Args, so the value assigned is the one
// the source record holds when the statement runs. A refused statement reports itself and the
// script goes on.
WORD VERB_ASSIGN::Execute(Interpreter*) {
    // A statement refused at load time has nothing to assign.
    if (!pVar || !pValue) {
        IncorrectCall();
        return vrb_continue;
    }
    *pVar = *pValue;
    return vrb_continue;
}

// ---- CHDIR ----------------------------------------------------------------

WORD VERB_CHDIR::ValidateArgs(WORD mode) {
    // Mode 1 checks the argument list; any other mode fetches the directory into Dir and notes in
    // m_fetched whether that worked.
    if (mode == 1)
        return ArgCheck(ARG_N, {REQ_DIRNAME});
    m_fetched = Args.GetValue(ARG_DIRNAME, Dir) == AL_OK;
    return m_fetched ? VRB_NOERROR : VRB_ERROR;
}

WORD VERB_CHDIR::Execute(Interpreter* interp) {
    TraceCall(kb_Verb, "Execute...", [&] { return Dir.c_str(); });
    // Dir is meaningful only after a successful fetch. On a failed fetch or a pending stop the
    // directory and RESULT are both left as they were.
    if (!m_fetched || interp->IsStopPending())
        return vrb_continue;
    // Zero is success. Any other code goes into the message as it came, while the script sees it
    // translated by MapHandlerRes.
    const WORD r = CHANGEDIR(Dir);
    if (r == 0) {
        interp->SetResultValue(VRB_RES_NO_ERROR);
    } else {
        Signal(ECAT_ERROR, KAV_CHDIR_FAILED, 2, dat_long, static_cast<LONG>(r), dat_pchar, Dir.c_str());
        interp->SetResultValue(MapHandlerRes(r));
    }
    TraceCall(kb_Verb, "...Execute", [] { return "0"; });
    return vrb_continue;
}

// ---- COPYFILE -------------------------------------------------------------

WORD VERB_COPYFILE::ValidateArgs(WORD mode) {
    if (mode == 1)
        return ArgCheck(ARG_N, {REQ_SOURCE, REQ_DEST, REQ_OPTION});
    TextLine source;
    TextLine dest;
    // The destination is not read when the source fails, and one flag covers both, so Execute
    // needs a single test.
    m_fetched = Args.GetValue(ARG_SOURCE, source) == AL_OK && Args.GetValue(ARG_DEST, dest) == AL_OK;
    // Set again on each pass, so that a statement without an option does not keep the letter of an
    // earlier pass. It equals the explicit option A.
    Option = copy_normal;
    if (!m_fetched)
        return VRB_ERROR;
    Source = FileName(source);
    Dest = FileName(dest);
    char letter = '\0';
    if (OptionLetter(ARG_OPTION, letter)) {
        switch (letter) {
        case 'A':
            Option = copy_normal;
            break;
        case 'N':
            Option = copy_newonly;
            break;
        case 'R':
            Option = copy_replaceonly;
            break;
        case 'U':
            Option = copy_updateonly;
            break;
        default:
            // Both names are already fetched at this point and Option is still copy_normal, so
            // without clearing the flag Execute would carry out an ordinary copy for an option
            // that was refused.
            m_fetched = false;
            return IncorrectCall();
        }
    }
    return VRB_NOERROR;
}

WORD VERB_COPYFILE::Execute(Interpreter* interp) {
    TraceCall(kb_Verb, "Execute...", [&] { return Source.c_str(); });
    if (!m_fetched || interp->IsStopPending())
        return vrb_continue;
    const copyres_t r = Source.CopyFile(Dest, Option);
    // Two codes are kept: m is the translated one for RESULT and for choosing the message, r the
    // raw one, which the fatal message shows so that the original reason is not lost.
    const LONG m = Map(r);
    interp->SetResultValue(m);
    const LONG line = static_cast<LONG>(LineNum);
    if (m == VRB_RES_FILE_NOT_FOUND)
        Signal(ECAT_ERROR, KAV_FILE_NOT_FOUND, 2, dat_pchar, Source.c_str(), dat_ulong, line);
    else if (m == VRB_RES_ACCESS_DENIED)
        Signal(ECAT_ERROR, KAV_COPY_ACCESS_DENIED, 3, dat_pchar, Source.c_str(), dat_pchar, Dest.c_str(),
               dat_ulong, line);
    else if (m != VRB_RES_NO_ERROR)
        Signal(ECAT_FATAL, KAV_UNKNOWN_VERB_ERROR, 2, dat_long, static_cast<LONG>(r), dat_pchar, PENGNAME);
    TraceCall(kb_Verb, "...Execute", [] { return "0"; });
    return vrb_continue;
}

// ---- ENVVAR ---------------------------------------------------------------

WORD VERB_ENVVAR::ValidateArgs(WORD mode) {
    if (mode != 1)
        return VRB_NOERROR;
    if (ArgCheck(ARG_N, {REQ_VARNAME, REQ_ENVNAME}) != VRB_NOERROR)
        return VRB_ERROR;
    // Execute stores the text through the argument's variable record, so the first argument has to
    // be a variable reference.
    return Args.QueryArgType(ARG_VARNAME) == ar_varref ? VRB_NOERROR : IncorrectCall();
}

WORD VERB_ENVVAR::Execute(Interpreter* interp) {
    TextLine name;
    const WORD r = Args.GetValue(ARG_ENVNAME, name);
    // A stop that arrives during the fetch takes this path too, so r can be AL_OK here. The
    // environment is not read and the variable keeps its value.
    if (r != AL_OK || interp->IsStopPending()) {
        VarFailed(r, ARG_VARNAME);
        interp->SetResultValue(0);
        return vrb_continue;
    }
    const char* value = std::getenv(name);
    // A null pointer means the name is not defined: RESULT is 1 and the variable keeps its old
    // text. A name defined with empty text is not null; it empties the variable and gives 0.
    if (!value) {
        interp->SetResultValue(1);
        return vrb_continue;
    }
    if (ArgRecord* rec = Args.GetArgRec(ARG_VARNAME))
        rec->GetVarRec()->SetVal(TextLine(value));
    interp->SetResultValue(0);
    return vrb_continue;
}

// ---- EXIT -----------------------------------------------------------------

WORD VERB_EXIT::ValidateArgs(WORD mode) {
    return mode == 1 ? ArgCheck(ARG_N, {REQ_RC}) : VRB_NOERROR;
}

WORD VERB_EXIT::Execute(Interpreter* interp) {
    LONG code = 0;
    // The code is optional. It is set back to 0 after a failed fetch, so nothing a failed
    // conversion may have left in it becomes the exit code.
    if (Args.QueryArgPresent(ARG_RC) && Args.GetValue(ARG_RC, code) != AL_OK)
        code = 0;
    interp->SetExitCode(code);
    // The other verbs in this group return vrb_continue; vrb_halt is what sets EXIT apart, and it
    // is returned even when the code could not be read.
    return vrb_halt;
}

// ---- EXTVERB --------------------------------------------------------------

WORD VERB_EXTVERB::ValidateArgs(WORD mode) {
    if (mode == 1)
        return ArgCheck(ARG_N, {REQ_NAME, REQ_MODULE, REQ_ENTRY});
    // Cleared before the first fetch, so each early return below leaves Execute with nothing to
    // register, even if an earlier pass had succeeded.
    m_fetched = false;
    TextLine module;
    if (Args.GetValue(ARG_NAME, Name) != AL_OK || Args.GetValue(ARG_MODULE, module) != AL_OK)
        return VRB_ERROR;
    // Emptied first, because an absent argument must not keep the entry of an earlier pass; the
    // empty text then selects the fallback below.
    Entry = "";
    if (Args.QueryArgPresent(ARG_ENTRY) && Args.GetValue(ARG_ENTRY, Entry) != AL_OK)
        return VRB_ERROR;
    // An empty name or library names no verb: refused, not registered.
    if (Name.Length() == 0 || module.Length() == 0)
        return IncorrectCall();
    Module = FileName(module);
    Module.AddExt("DLL");
    // With the name SHOWBOX and the entry absent or empty, the entry point becomes SHOWBOX as
    // well.
    if (Entry.Length() == 0)
        Entry = Name;
    m_fetched = true;
    return VRB_NOERROR;
}

WORD VERB_EXTVERB::Execute(Interpreter* interp) {
    if (m_fetched && !interp->IsStopPending())
        interp->RegExtVerb(Name, Module, Entry);
    return vrb_continue;
}

// ---- MKDIR ----------------------------------------------------------------

WORD VERB_MKDIR::ValidateArgs(WORD mode) {
    if (mode == 1)
        return ArgCheck(ARG_N, {REQ_DIRNAME});
    TextLine dir;
    m_fetched = Args.GetValue(ARG_DIRNAME, dir) == AL_OK;
    // Dir is rebuilt even when the fetch failed; m_fetched is what keeps Execute from using it.
    Dir = FileName(dir);
    return m_fetched ? VRB_NOERROR : VRB_ERROR;
}

WORD VERB_MKDIR::Execute(Interpreter* interp) {
    TraceCall(kb_Verb, "Execute...", [&] { return Dir.c_str(); });
    if (!m_fetched || interp->IsStopPending())
        return vrb_continue;
    const WORD r = MAKEDIR(Dir);
    // As in COPYFILE, the translated code decides RESULT and the message, and the raw code appears
    // in the fatal message alone.
    const LONG m = MapHandlerRes(r);
    interp->SetResultValue(m);
    if (m == VRB_RES_PATH_NOT_FOUND)
        Signal(ECAT_ERROR, KAV_PATH_NOT_FOUND, 1, dat_pchar, Dir.c_str());
    else if (m == VRB_RES_ACCESS_DENIED)
        Signal(ECAT_ERROR, KAV_MKDIR_ACCESS_DENIED, 2, dat_pchar, Dir.c_str(), dat_ulong,
               static_cast<LONG>(LineNum));
    else if (m != VRB_RES_NO_ERROR)
        Signal(ECAT_FATAL, KAV_UNKNOWN_VERB_ERROR, 2, dat_long, static_cast<LONG>(r), dat_pchar, PENGNAME);
    TraceCall(kb_Verb, "...Execute", [] { return "0"; });
    return vrb_continue;
}

// ---- SAY ------------------------------------------------------------------

WORD VERB_SAY::ValidateArgs(WORD mode) {
    return mode == 1 ? ArgCheck(ARG_N, {REQ_EXPR}) : VRB_NOERROR;
}

WORD VERB_SAY::Execute(Interpreter* interp) {
    if (Args.QueryArgPresent(ARG_EXPR)) {
        TextLine text;
        const WORD r = Args.GetValue(ARG_EXPR, text);
        // Tested after the fetch, so a stop raised while the expression was being read also
        // suppresses the output, line end included.
        if (interp->IsStopPending())
            return vrb_continue;
        // An unreadable expression is reported and then shown as empty text, so the line end below
        // still goes out.
        if (r != AL_OK) {
            VarFailed(r, ARG_EXPR);
            text = "";
        }
        SigEvent(ECAT_PROGRAM, kb_Verb, text.c_str());
    }
    // The line end is an event of its own, so SAY without an argument produces just an empty line.
    SigEvent(ECAT_PROGRAM, kb_Verb, "\n");
    return vrb_continue;
}

// ---- SLEEP ----------------------------------------------------------------

static LONG monotonic_seconds() {
    // The cast drops fractions, so time moves in whole ticks. A wait of 1 begun at 10.9 reads 10
    // and ends when the clock reads 11, a tenth of a second later.
    return static_cast<LONG>(
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count());
}

// One clock serves all SLEEP statements. Being local to the function, it is built at the first
// call, so static initialisation order cannot expose it unset; the reference lets SetClock replace
// it.
static VERB_SLEEP::Clock& sleep_clock() {
    static VERB_SLEEP::Clock clock = monotonic_seconds;
    return clock;
}

// Hands back the previous clock so that a caller can restore it later. An empty clock selects the
// monotonic one, which lets Execute call the clock without testing it.
VERB_SLEEP::Clock VERB_SLEEP::SetClock(Clock clock) {
    Clock old = sleep_clock();
    sleep_clock() = clock ? std::move(clock) : Clock(monotonic_seconds);
    return old;
}

WORD VERB_SLEEP::ValidateArgs(WORD mode) {
    if (mode == 1)
        return ArgCheck(ARG_N, {REQ_SECSNAME});
    return Args.QueryArgType(ARG_SECSNAME) == ar_numconst ? VRB_NOERROR : IncorrectCall();
}

WORD VERB_SLEEP::Execute(Interpreter* interp) {
    LONG seconds = 0;
    const WORD r = Args.GetValue(ARG_SECSNAME, seconds);
    if (r != AL_OK) {
        VarFailed(r, ARG_SECSNAME);
    } else {
        // Whole seconds of a clock that never steps back; the host's
        // messages are served meanwhile, and a stop ends the wait.
        const LONG start = sleep_clock()();
        // For 3 seconds from a start of 100 the loop runs while the clock reads 100 to 102 and
        // ends at 103. With zero or a negative number the difference is not below the limit, so
        // there is no wait.
        while (!interp->IsStopPending() && sleep_clock()() - start < seconds) {
            MSG msg;
            // Each turn handles one message or, with the queue empty, pauses for 10 ms. Waiting
            // messages are thus served without delay and an idle wait does not spin; the stop is
            // tested again between any two messages.
            if (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
                TranslateMessage(&msg);
                DispatchMessage(&msg);
            } else {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        }
    }
    interp->SetResultValue(0);
    return vrb_continue;
}
