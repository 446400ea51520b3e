// DELSTRING and INSSTRING: a variable's text edited in place.
#include "interp/verbs_string.h"

#include "interp/interpreter.h"

// Positions and counts are 16-bit values of the script.
static int low16(LONG v) {
    // The sign bit of the low half counts: 65535 becomes -1, 40000 becomes -25536 and 70000
    // becomes 4464.
    return static_cast<short>(v & 0xFFFF);
}

// An optional argument that must be written as a number literal.
static bool number_or_absent(const ArgList& args, DWORD n) {
    return !args.QueryArgPresent(n) || args.QueryArgType(n) == ar_numconst;
}

WORD VERB_DELSTRING::ValidateArgs(WORD mode) {
    if (mode == 1) {
        if (ArgCheck(ARG_N, {REQ_STRING, REQ_POSITION, REQ_NUMCHARS}) != VRB_NOERROR)
            return VRB_ERROR;
        // The edited text is written back through the argument's record, which a literal could not
        // take.
        return Args.QueryArgType(ARG_STRING) == ar_varref ? VRB_NOERROR : IncorrectCall();
    }
    if (!number_or_absent(Args, ARG_POSITION) || !number_or_absent(Args, ARG_NUMCHARS))
        return IncorrectCall();
    return VRB_NOERROR;
}

WORD VERB_DELSTRING::Execute(Interpreter* interp) {
    VerbExec();
    LONG position = 0;
    // Handed to Delete when no count is given. low16 leaves -1 unchanged and also turns a script's
    // 65535 into it, so the two mean the same.
    LONG count = -1;
    TextLine text;
    // Follows the argument being read, so that VarFailed names the one that failed; later fetches
    // are skipped once r is not AL_OK.
    DWORD last = ARG_STRING;
    WORD r = Args.GetValue(ARG_STRING, text);
    if (r == AL_OK && Args.QueryArgPresent(ARG_POSITION)) {
        last = ARG_POSITION;
        r = Args.GetValue(ARG_POSITION, position);
    }
    if (r == AL_OK && Args.QueryArgPresent(ARG_NUMCHARS)) {
        last = ARG_NUMCHARS;
        r = Args.GetValue(ARG_NUMCHARS, count);
    }
    // Nothing has been written back yet, so a failure or a stop leaves the variable untouched.
    // RESULT is 0 here and 1 after an edit, so it cannot be read like that of verbs whose 0 means
    // success.
    if (r != AL_OK || interp->IsStopPending()) {
        VarFailed(r, last);
        interp->SetResultValue(0);
        return vrb_continue;
    }
    // The edit is made on the local text; the variable changes in one step with SetVal.
    text.Delete(low16(position), low16(count));
    Args.GetArgRec(ARG_STRING)->GetVarRec()->SetVal(text);
    interp->SetResultValue(1);
    return vrb_continue;
}

WORD VERB_INSSTRING::ValidateArgs(WORD mode) {
    if (mode == 1) {
        if (ArgCheck(ARG_N, {REQ_DESTSTRING, REQ_SOURCESTRING, REQ_POSITION, REQ_PADCHAR}) != VRB_NOERROR)
            return VRB_ERROR;
        return Args.QueryArgType(ARG_DESTSTRING) == ar_varref ? VRB_NOERROR : IncorrectCall();
    }
    // The pad character is not checked here, since it need not be a number.
    return number_or_absent(Args, ARG_POSITION) ? VRB_NOERROR : IncorrectCall();
}

WORD VERB_INSSTRING::Execute(Interpreter* interp) {
    VerbExec();
    LONG position = 0;
    char pad = ' ';
    TextLine text;
    TextLine insert;
    DWORD last = ARG_DESTSTRING;
    WORD r = Args.GetValue(ARG_DESTSTRING, text);
    if (r == AL_OK)
        r = Args.GetValue(ARG_SOURCESTRING, insert);
    if (r == AL_OK && Args.QueryArgPresent(ARG_POSITION)) {
        last = ARG_POSITION;
        r = Args.GetValue(ARG_POSITION, position);
    }
    if (r == AL_OK && Args.QueryArgPresent(ARG_PADCHAR)) {
        last = ARG_PADCHAR;
        r = Args.GetValue(ARG_PADCHAR, pad);
        // An argument that yields a zero character falls back to a blank; as padding it would end
        // the text early for anything that reads it as a C string.
        if (pad == '\0')
            pad = ' ';
    }
    if (r != AL_OK || interp->IsStopPending()) {
        VarFailed(r, last);
        interp->SetResultValue(0);
        return vrb_continue;
    }
    // The position goes through low16 as in DELSTRING, so a script value above 32767 arrives as a
    // negative number. Without a position it is 0.
    text.Insert(insert, low16(position), pad);
    Args.GetArgRec(ARG_DESTSTRING)->GetVarRec()->SetVal(text);
    interp->SetResultValue(1);
    return vrb_continue;
}
