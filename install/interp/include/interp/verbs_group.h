// The verbs that create and remove program groups and items, and the two
// object verbs of another system that only report that they ran.
#pragma once

#include "interp/verb.h"

// Declares four statement classes over the same base, two of which check their arguments in a
// ValidateArgs of their own before Execute, while the other two override Execute alone. The
// argument constants are positions in the script line, counted from 1.
class VERB_CREATEWINOBJECT : public VerbOf<VERB_CREATEWINOBJECT> {
public:
    using VerbOf::VerbOf;
    // Positions hold even when arguments in between are left empty: in CREATEWINOBJECT
    // "Tools",,"a.exe" the second argument becomes a null record and the command line is still
    // number 3.
    static constexpr WORD ARG_N = 8, ARG_GROUPTITLE = 1, ARG_OBJTITLE = 2, ARG_COMMANDLINE = 3,
                          ARG_WORKDIR = 4, ARG_ICONFILE = 5, ARG_ICONINDEX = 6, ARG_RUNMINIMIZED = 7,
                          ARG_SHORTCUTKEY = 8, REQ_GROUPTITLE = 1, REQ_OBJTITLE = 0, REQ_COMMANDLINE = 0,
                          REQ_WORKDIR = 0, REQ_ICONFILE = 0, REQ_ICONINDEX = 0, REQ_RUNMINIMIZED = 0,
                          REQ_SHORTCUTKEY = 0;
    static constexpr const char* PENGNAME = "CREATEWINOBJECT";
    WORD ValidateArgs(WORD mode) override;
    WORD Execute(Interpreter* interp) override;
};

class VERB_DESTROYWINOBJECT : public VerbOf<VERB_DESTROYWINOBJECT> {
public:
    using VerbOf::VerbOf;
    static constexpr WORD ARG_N = 2, ARG_GROUPTITLE = 1, ARG_OBJTITLE = 2, REQ_GROUPTITLE = 1,
                          REQ_OBJTITLE = 0;
    static constexpr const char* PENGNAME = "DESTROYWINOBJECT";
    WORD ValidateArgs(WORD mode) override;
    WORD Execute(Interpreter* interp) override;
};

// No ValidateArgs here, so the one inherited from the base applies; the same holds for
// VERB_DESTROYQRXOBJECT.
class VERB_CREATEQRXOBJECT : public VerbOf<VERB_CREATEQRXOBJECT> {
public:
    using VerbOf::VerbOf;
    static constexpr WORD ARG_N = 5, ARG_OBJTYPE = 1, ARG_OBJTITLE = 2, ARG_LOCATION = 3, ARG_SETUP = 4,
                          ARG_REPLACEOPT = 5, REQ_OBJTYPE = 1, REQ_OBJTITLE = 1, REQ_LOCATION = 1,
                          REQ_SETUP = 1, REQ_REPLACEOPT = 0;
    static constexpr const char* PENGNAME = "CREATEQRXOBJECT";
    WORD Execute(Interpreter* interp) override;
};

class VERB_DESTROYQRXOBJECT : public VerbOf<VERB_DESTROYQRXOBJECT> {
public:
    using VerbOf::VerbOf;
    static constexpr WORD ARG_N = 1, ARG_OBJECTID = 1, REQ_OBJECTID = 1;
    static constexpr const char* PENGNAME = "DESTROYQRXOBJECT";
    WORD Execute(Interpreter* interp) override;
};
