// The verbs that edit the interpreter's current text file: RF, WF, GREP,
// FIND, FINDNEXT, INSLINE, REMARKALL, ECHOFILE (and the unregistered
// INSBLANK and REMARKLINE).
#pragma once

#include "interp/verb.h"

#include "kit/file.h"

// Declares statement classes that work together on a text file reached through the interpreter
// handed to Execute, so what one statement leaves there is what the next one finds. The order of
// statements in a script therefore matters. VERB_GREP and VERB_FIND share one class line and
// differ in Search, while the others stand alone on VerbOf.
class VERB_RF : public VerbOf<VERB_RF> {
public:
    using VerbOf::VerbOf;
    static constexpr WORD ARG_N = 1, ARG_FILENAME = 1, REQ_FILENAME = 1;
    // RegStdVerb takes the script's word and alias as separate arguments, so this text need not be
    // the word that scripts use.
    static constexpr const char* PENGNAME = "readfile";
    WORD ValidateArgs(WORD mode) override;
    WORD Execute(Interpreter* interp) override;
};

class VERB_WF : public VerbOf<VERB_WF> {
public:
    using VerbOf::VerbOf;
    static constexpr WORD ARG_N = 2, ARG_BACKEXT = 1, ARG_BACKDIR = 2, REQ_BACKEXT = 1, REQ_BACKDIR = 0;
    static constexpr const char* PENGNAME = "writefile";
    WORD ValidateArgs(WORD mode) override;
    WORD Execute(Interpreter* interp) override;
};

// Derives from Verb directly, not through VerbOf, so that VERB_FIND can inherit from it; it
// therefore declares its creation functions and VerbName itself.
class VERB_GREP : public Verb {
public:
    using Verb::Verb;
    static constexpr WORD ARG_N = 3, ARG_GRE = 1, ARG_CASEOPT = 2, ARG_DIROPT = 3, REQ_GRE = 1,
                          REQ_CASEOPT = 0, REQ_DIROPT = 0;
    static constexpr const char* PENGNAME = "grep";
    static Verb* CreateInstance(DWORD line_num, const TextLine& prog_line, const ArgList& args);
    static Verb* TakeInstance(DWORD line_num, TextLine&& prog_line, ArgList&& args);
    const char* VerbName() const override { return PENGNAME; }
    WORD ValidateArgs(WORD mode) override;
    WORD Execute(Interpreter* interp) override;
    // The step a derived class replaces, while ValidateArgs, Execute and the protected fields stay
    // shared.
    virtual WORD Search();

protected:
    File* pFile{nullptr};
    TextLine Pattern;
    // Case counts unless something changes this, whereas VERB_REMARKALL starts from File::ignore.
    File::srchcase_t Case{File::respect};
    File::direction_t Direction{File::forward};
};

class VERB_FIND : public VERB_GREP {
public:
    using VERB_GREP::VERB_GREP;
    static constexpr const char* PENGNAME = "find";
    // Must be declared again: without it V::CreateInstance in RegStdVerb would find VERB_GREP's
    // function, and that builds a statement with the other Search. TakeInstance needs the same.
    static Verb* CreateInstance(DWORD line_num, const TextLine& prog_line, const ArgList& args);
    static Verb* TakeInstance(DWORD line_num, TextLine&& prog_line, ArgList&& args);
    const char* VerbName() const override { return PENGNAME; }
    WORD Search() override;
};

class VERB_FINDNEXT : public VerbOf<VERB_FINDNEXT> {
public:
    using VerbOf::VerbOf;
    // With no arguments to read, what to look for can only come from state that outlives the
    // earlier statement.
    static constexpr WORD ARG_N = 0;
    static constexpr const char* PENGNAME = "findnext";
    WORD ValidateArgs(WORD mode) override;
    WORD Execute(Interpreter* interp) override;
};

class VERB_INSLINE : public VerbOf<VERB_INSLINE> {
public:
    using VerbOf::VerbOf;
    static constexpr WORD ARG_N = 2, ARG_TEXT = 1, ARG_WHERE = 2, REQ_TEXT = 1, REQ_WHERE = 0;
    static constexpr const char* PENGNAME = "insline";
    WORD ValidateArgs(WORD mode) override;
    WORD Execute(Interpreter* interp) override;

private:
    TextLine Line;
    // Starts as ins_after, so the place is defined even when argument 2 is absent.
    File::instarget_t Where{File::ins_after};
    bool m_fetched{false};
};

class VERB_REMARKALL : public VerbOf<VERB_REMARKALL> {
public:
    using VerbOf::VerbOf;
    static constexpr WORD ARG_N = 4, ARG_TARGET = 1, ARG_COMMENTOPT = 2, ARG_GREOPT = 3, ARG_CASEOPT = 4,
                          REQ_TARGET = 1, REQ_COMMENTOPT = 0, REQ_GREOPT = 0, REQ_CASEOPT = 0;
    static constexpr const char* PENGNAME = "remarkall";
    WORD ValidateArgs(WORD mode) override;
    WORD Execute(Interpreter* interp) override;

private:
    TextLine Comment;
    // The target is taken as literal text unless this is changed.
    File::srchtarget_t Kind{File::literal};
    File::srchcase_t Case{File::ignore};
};

class VERB_ECHOFILE : public VerbOf<VERB_ECHOFILE> {
public:
    using VerbOf::VerbOf;
    static constexpr WORD ARG_N = 0;
    static constexpr const char* PENGNAME = "echofile";
    WORD ValidateArgs(WORD mode) override;
    WORD Execute(Interpreter* interp) override;
};

class VERB_INSBLANK : public VerbOf<VERB_INSBLANK> {
public:
    using VerbOf::VerbOf;
    static constexpr WORD ARG_N = 1, ARG_INSPOSOPT = 1, REQ_INSPOSOPT = 0;
    static constexpr const char* PENGNAME = "INSBLANK";
    WORD ValidateArgs(WORD mode) override;
    WORD Execute(Interpreter* interp) override;

private:
    // The same starting place as VERB_INSLINE's; a change to one default does not reach the other.
    File::instarget_t Where{File::ins_after};
};

class VERB_REMARKLINE : public VerbOf<VERB_REMARKLINE> {
public:
    using VerbOf::VerbOf;
    static constexpr WORD ARG_N = 1, ARG_COMMENTOPT = 1, REQ_COMMENTOPT = 0;
    static constexpr const char* PENGNAME = "REMARKLINE";
    WORD ValidateArgs(WORD mode) override;
    WORD Execute(Interpreter* interp) override;

private:
    TextLine Comment;
};
