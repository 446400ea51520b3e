// The verbs that edit profile files: ADDINI, DELINI and GETINI.
#pragma once

#include "interp/verb.h"

// Declares three statement classes that address a profile entry by file, section and key, in that
// order, and act on it in Execute. The file is argument 1 but has a REQ_ value of 0, so a line may
// open with a comma: in ADDINI ,app,key,val the first argument is a null record and app is still
// number 2.
class VERB_ADDINI : public VerbOf<VERB_ADDINI> {
public:
    using VerbOf::VerbOf;
    static constexpr WORD ARG_N = 5, ARG_INIFILE = 1, ARG_ADDAPP = 2, ARG_ADDKEY = 3, ARG_ADDVAL = 4,
                          ARG_ADDOPTS = 5, REQ_INIFILE = 0, REQ_ADDAPP = 1, REQ_ADDKEY = 1, REQ_ADDVAL = 1,
                          REQ_ADDOPTS = 0;
    static constexpr const char* PENGNAME = "addini";
    WORD ValidateArgs(WORD mode) override;
    WORD Execute(Interpreter* interp) override;

private:
    // Kept in the object, so a value set by one call is there for a later one; 0 until then.
    WORD AddOption{0};
};

class VERB_DELINI : public VerbOf<VERB_DELINI> {
public:
    using VerbOf::VerbOf;
    static constexpr WORD ARG_N = 3, ARG_INIFILE = 1, ARG_DELAPP = 2, ARG_DELKEY = 3, REQ_INIFILE = 0,
                          REQ_DELAPP = 1, REQ_DELKEY = 0;
    static constexpr const char* PENGNAME = "delini";
    WORD ValidateArgs(WORD mode) override;
    WORD Execute(Interpreter* interp) override;
};

class VERB_GETINI : public VerbOf<VERB_GETINI> {
public:
    using VerbOf::VerbOf;
    static constexpr WORD ARG_N = 5, ARG_INIFILE = 1, ARG_INIAPP = 2, ARG_INIKEY = 3, ARG_VARNAME = 4,
                          ARG_GETOPTS = 5, REQ_INIFILE = 0, REQ_INIAPP = 1, REQ_INIKEY = 1, REQ_VARNAME = 1,
                          REQ_GETOPTS = 0;
    static constexpr const char* PENGNAME = "getini";
    WORD ValidateArgs(WORD mode) override;
    WORD Execute(Interpreter* interp) override;
};
