// CREATEWINOBJECT and DESTROYWINOBJECT over the program-group library, and
// the two object verbs that only report that they ran.
#include "interp/verbs_group.h"

#include "interp/interpreter.h"

#include "groupwel.h"

// An optional argument that must be written as a number literal.
static bool number_or_absent(const ArgList& args, DWORD n) {
    // Absence is accepted, so callers must still test for presence before they read the value.
    return !args.QueryArgPresent(n) || args.QueryArgType(n) == ar_numconst;
}

WORD VERB_CREATEWINOBJECT::ValidateArgs(WORD mode) {
    if (mode == 1)
        return ArgCheck(ARG_N, {REQ_GROUPTITLE, REQ_OBJTITLE, REQ_COMMANDLINE, REQ_WORKDIR, REQ_ICONFILE,
                                REQ_ICONINDEX, REQ_RUNMINIMIZED, REQ_SHORTCUTKEY});
    // Without an object title the statement is about the group alone, and the remaining arguments
    // are not looked at.
    if (!ArgPresent(ARG_OBJTITLE))
        return VRB_NOERROR;
    // An object needs a command line; the three numbers may be left out, but when given they must
    // be literals, not variables.
    if (!ArgPresent(ARG_COMMANDLINE) || !number_or_absent(Args, ARG_ICONINDEX) ||
        !number_or_absent(Args, ARG_RUNMINIMIZED) || !number_or_absent(Args, ARG_SHORTCUTKEY))
        return IncorrectCall();
    return VRB_NOERROR;
}

WORD VERB_CREATEWINOBJECT::Execute(Interpreter* interp) {
    VerbExec();
    LONG r = 0;
    TextLine group;
    // got keeps the first failure and last the argument being read at that moment. Each later
    // fetch runs only while got is AL_OK, so last still points at the culprit when VarFailed is
    // called.
    DWORD last = ARG_GROUPTITLE;
    WORD got = Args.GetValue(ARG_GROUPTITLE, group);
    if (ArgPresent(ARG_OBJTITLE)) {
        TextLine title, command, dir, icon;
        LONG numbers[3]{0, 0, 0};
        if (got == AL_OK) {
            last = ARG_OBJTITLE;
            got = Args.GetValue(ARG_OBJTITLE, title);
        }
        if (got == AL_OK) {
            last = ARG_COMMANDLINE;
            got = Args.GetValue(ARG_COMMANDLINE, command);
        }
        if (got == AL_OK && ArgPresent(ARG_WORKDIR)) {
            last = ARG_WORKDIR;
            got = Args.GetValue(ARG_WORKDIR, dir);
        }
        if (got == AL_OK && ArgPresent(ARG_ICONFILE)) {
            last = ARG_ICONFILE;
            got = Args.GetValue(ARG_ICONFILE, icon);
        }
        // The index n - ARG_ICONINDEX gives 0, 1 and 2, so icon index, minimized flag and shortcut
        // key must stay adjacent and in this order. An argument placed between them would run past
        // the three elements of numbers.
        for (DWORD n = ARG_ICONINDEX; got == AL_OK && n <= ARG_SHORTCUTKEY; ++n)
            if (ArgPresent(n)) {
                last = n;
                got = Args.GetValue(n, numbers[n - ARG_ICONINDEX]);
            }
        if (got == AL_OK && !interp->IsStopPending()) {
            // The item borrows the text of the local variables above, which must therefore live
            // until CREATEOBJECT returns. An absent directory or icon file is passed as null, not
            // as empty text.
            GROUPITEM item{};
            item.Title = title.c_str();
            item.CommandLine = command.c_str();
            item.WorkDir = ArgPresent(ARG_WORKDIR) ? dir.c_str() : nullptr;
            item.IconFile = ArgPresent(ARG_ICONFILE) ? icon.c_str() : nullptr;
            // The low 16 bits are kept. 65535 becomes -1 in this signed field, while in the two
            // unsigned fields below it stays 65535.
            item.IconIndex = static_cast<std::int16_t>(numbers[0] & 0xFFFF);
            item.Reserved = 0;
            item.RunMinimized = static_cast<std::uint16_t>(numbers[1] & 0xFFFF);
            item.ShortcutKey = static_cast<std::uint16_t>(numbers[2] & 0xFFFF);
            r = CREATEOBJECT(group, &item);
        }
    } else if (got == AL_OK && !interp->IsStopPending()) {
        r = CREATEGROUP(group);
    }
    // A pending stop is reported here too, with got possibly still AL_OK.
    if (got != AL_OK || interp->IsStopPending())
        VarFailed(got, last);
    // The library's return value is passed on untranslated; it is 0 when no library call was made.
    interp->SetResultValue(r);
    return vrb_continue;
}

WORD VERB_DESTROYWINOBJECT::ValidateArgs(WORD mode) {
    return mode == 1 ? ArgCheck(ARG_N, {REQ_GROUPTITLE, REQ_OBJTITLE}) : VRB_NOERROR;
}

WORD VERB_DESTROYWINOBJECT::Execute(Interpreter* interp) {
    VerbExec();
    LONG r = 0;
    TextLine group;
    DWORD last = ARG_GROUPTITLE;
    WORD got = Args.GetValue(ARG_GROUPTITLE, group);
    // The choice between object and group rests on the presence of the argument, not on its text.
    // A title that cannot be read therefore destroys nothing, instead of falling through to the
    // whole group.
    if (ArgPresent(ARG_OBJTITLE)) {
        TextLine title;
        if (got == AL_OK) {
            last = ARG_OBJTITLE;
            got = Args.GetValue(ARG_OBJTITLE, title);
        }
        if (got == AL_OK && !interp->IsStopPending())
            r = DESTROYOBJECT(group, title);
    } else if (got == AL_OK && !interp->IsStopPending()) {
        r = DESTROYGROUP(group);
    }
    if (got != AL_OK || interp->IsStopPending())
        VarFailed(got, last);
    interp->SetResultValue(r);
    return vrb_continue;
}

WORD VERB_CREATEQRXOBJECT::Execute(Interpreter* interp) {
    VerbExec();
    // Set explicitly, so that a script testing RESULT does not see the code of an earlier verb.
    interp->SetResultValue(0);
    return vrb_continue;
}

WORD VERB_DESTROYQRXOBJECT::Execute(Interpreter* interp) {
    VerbExec();
    interp->SetResultValue(0);
    return vrb_continue;
}
