// The verbs of a script's own bookkeeping and of the file system: ASSIGN,
// CHDIR, COPYFILE, ENVVAR, EXIT, EXTVERB, MKDIR, SAY and SLEEP.
#pragma once

#include "interp/verb.h"

#include <functional>

// Declares statement classes that are driven through two overridden calls, ValidateArgs with a
// mode and Execute with the interpreter. The ARG_ constants are the numbers ArgList's accessors
// take, counted from 1, so they fix the order of the arguments in a script line. Private fields
// belong to one statement object and can carry values from one call to the next. RegStdVerb
// reaches a class through its static CreateInstance and TakeInstance, so a class to be registered
// that way needs both.
class VERB_ASSIGN : public VerbOf<VERB_ASSIGN> {
public:
    using VerbOf::VerbOf;
    static constexpr WORD ARG_N = 2, ARG_VARNAME = 1, ARG_VALUE = 2, REQ_VARNAME = 1, REQ_VALUE = 1;
    static constexpr const char* PENGNAME = "assign";
    void ExtraInit() override;
    WORD ValidateArgs(WORD mode) override;
    WORD Execute(Interpreter* interp) override;

private:
    // Null until set. The class declares no destructor that frees them, so these records belong to
    // someone else and must outlive their use here.
    VariableRecord* pVar{nullptr};
    VariableRecord* pValue{nullptr};
};

class VERB_CHDIR : public VerbOf<VERB_CHDIR> {
public:
    using VerbOf::VerbOf;
    static constexpr WORD ARG_N = 1, ARG_DIRNAME = 1, REQ_DIRNAME = 1;
    static constexpr const char* PENGNAME = "chdir";
    WORD ValidateArgs(WORD mode) override;
    WORD Execute(Interpreter* interp) override;

private:
    TextLine Dir;
    bool m_fetched{false};
};

class VERB_COPYFILE : public VerbOf<VERB_COPYFILE> {
public:
    using VerbOf::VerbOf;
    static constexpr WORD ARG_N = 3, ARG_SOURCE = 1, ARG_DEST = 2, ARG_OPTION = 3, REQ_SOURCE = 1,
                          REQ_DEST = 1, REQ_OPTION = 0;
    static constexpr const char* PENGNAME = "copyfile";
    WORD ValidateArgs(WORD mode) override;
    WORD Execute(Interpreter* interp) override;

private:
    FileName Source;
    FileName Dest;
    // Has a defined value from construction on, so a statement written without its third argument
    // still has an option to copy with.
    copyopt_t Option{copy_normal};
    bool m_fetched{false};
};

class VERB_ENVVAR : public VerbOf<VERB_ENVVAR> {
public:
    using VerbOf::VerbOf;
    static constexpr WORD ARG_N = 2, ARG_VARNAME = 1, ARG_ENVNAME = 2, REQ_VARNAME = 1, REQ_ENVNAME = 1;
    static constexpr const char* PENGNAME = "ENVVAR";
    WORD ValidateArgs(WORD mode) override;
    WORD Execute(Interpreter* interp) override;
};

class VERB_EXIT : public VerbOf<VERB_EXIT> {
public:
    using VerbOf::VerbOf;
    static constexpr WORD ARG_N = 1, ARG_RC = 1, REQ_RC = 0;
    static constexpr const char* PENGNAME = "exit";
    WORD ValidateArgs(WORD mode) override;
    WORD Execute(Interpreter* interp) override;
};

// The three arguments stand in the order in which VerbIdentifier::RegExtVerb takes its name,
// module and entry.
class VERB_EXTVERB : public VerbOf<VERB_EXTVERB> {
public:
    using VerbOf::VerbOf;
    static constexpr WORD ARG_N = 3, ARG_NAME = 1, ARG_MODULE = 2, ARG_ENTRY = 3, REQ_NAME = 1,
                          REQ_MODULE = 1, REQ_ENTRY = 0;
    static constexpr const char* PENGNAME = "extverb";
    WORD ValidateArgs(WORD mode) override;
    WORD Execute(Interpreter* interp) override;

private:
    TextLine Name;
    FileName Module;
    TextLine Entry;
    bool m_fetched{false};
};

class VERB_MKDIR : public VerbOf<VERB_MKDIR> {
public:
    using VerbOf::VerbOf;
    static constexpr WORD ARG_N = 1, ARG_DIRNAME = 1, REQ_DIRNAME = 1;
    static constexpr const char* PENGNAME = "mkdir";
    WORD ValidateArgs(WORD mode) override;
    WORD Execute(Interpreter* interp) override;

private:
    FileName Dir;
    bool m_fetched{false};
};

class VERB_SAY : public VerbOf<VERB_SAY> {
public:
    using VerbOf::VerbOf;
    // A bare SAY yields an empty argument list, and QueryArgPresent(1) then answers 0.
    static constexpr WORD ARG_N = 1, ARG_EXPR = 1, REQ_EXPR = 0;
    static constexpr const char* PENGNAME = "say";
    WORD ValidateArgs(WORD mode) override;
    WORD Execute(Interpreter* interp) override;
};

class VERB_SLEEP : public VerbOf<VERB_SLEEP> {
public:
    using VerbOf::VerbOf;
    static constexpr WORD ARG_N = 1, ARG_SECSNAME = 1, REQ_SECSNAME = 1;
    static constexpr const char* PENGNAME = "sleep";
    WORD ValidateArgs(WORD mode) override;
    WORD Execute(Interpreter* interp) override;

    // Whole seconds of the monotonic clock; a test may put its own.
    using Clock = std::function<LONG()>;
    // Static, so a clock put here is not tied to one statement object; a test that replaces it
    // affects the statements that run later too.
    static Clock SetClock(Clock clock);
};
