// The statement object every verb class derives from: its line number, its
// text and its arguments, the argument check and the result maps.
#pragma once

#include "interp/arg_list.h"

#include "kit/file_name.h"
#include "kit/flag_set.h"

#include <initializer_list>
#include <iosfwd>
#include <memory>
#include <string>
#include <utility>

class Interpreter;

enum VRB_VERBTYPE : WORD {
    vrb_bad = 0,
    vrb_null = 1,
    vrb_external = 2,
    vrb_addini = 3,
    vrb_assign = 4,
    vrb_chdir = 5,
    vrb_copyfile = 6,
    vrb_createqrx = 7,
    vrb_createwin = 8,
    vrb_delfile = 9,
    vrb_deleteall = 10,
    vrb_delini = 11,
    vrb_delstring = 12,
    vrb_destroyqrx = 13,
    vrb_destroywin = 14,
    vrb_echofile = 15,
    vrb_envvar = 16,
    vrb_exit = 17,
    vrb_extverb = 18,
    vrb_find = 19,
    vrb_findnext = 20,
    vrb_getini = 21,
    vrb_grep = 22,
    vrb_insblank = 23,
    vrb_insline = 24,
    vrb_insstring = 25,
    vrb_mkdir = 26,
    vrb_remarkall = 27,
    vrb_remarkline = 28,
    vrb_readfile = 29,
    vrb_repfile = 30,
    vrb_rmdir = 31,
    vrb_say = 32,
    vrb_sleep = 33,
    vrb_writefile = 34,
};

constexpr WORD VRB_NOERROR = 0;
constexpr WORD VRB_ERROR = 1;
constexpr WORD vrb_continue = 0;
constexpr WORD vrb_halt = 1;
enum VRB_Flags : WORD { ArgCheckOnce = 0 };

// Script results left in RESULT.
enum : LONG {
    VRB_RES_NO_ERROR = 0,
    VRB_RES_FILE_NOT_FOUND = 1,
    VRB_RES_PATH_NOT_FOUND = 2,
    VRB_RES_ACCESS_DENIED = 3,
    VRB_RES_INVALID_DRIVE = 4,
    VRB_RES_ERR_INI_NOT_FOUND = 200,
    VRB_RES_ERR_INI_OPEN = 201,
    VRB_RES_ERR_INI_BIN_DATA = 202,
    VRB_RES_ERR_INI_NO_DATA = 203,
    VRB_RES_ERR_INI_WRITE = 204,
    VRB_RES_UNKNOWN_ERROR = 9999,
};

extern const WORD IMPLEMENTATIONMAXARGS;

class Verb : public virtual KavBase {
public:
    Verb(DWORD line_num, const TextLine& prog_line, const ArgList& args);
    // The same from parts handed over (the parser's own, dropped right after):
    // numbered and traced as copies, their texts taken instead of copied.
    Verb(DWORD line_num, TextLine&& prog_line, ArgList&& args);
    ~Verb() override;

    // Statement objects come from the statements' own memory.
    static void* operator new(std::size_t size) { return MemoryGroup::Statements().Take(size); }
    static void operator delete(void* object, std::size_t size) { MemoryGroup::Statements().Give(object, size); }

    const char* GetClassName() const override;

    virtual WORD ValidateArgs(WORD mode);
    virtual WORD Execute(Interpreter* interp) = 0;
    virtual const char* VerbName() const = 0;
    virtual void ExtraInit() {}
    virtual void ExtraCleanup() {}

    // VRB_NOERROR when at most max_args arguments are given and each one
    // whose entry in `required` is non-zero is present; else 4209.
    WORD ArgCheck(DWORD max_args, std::initializer_list<int> required);
    int ArgPresent(DWORD n) const;
    static LONG MapHandlerRes(int code);
    static LONG Map(copyres_t code);

    DWORD QueryLineNum() const { return LineNum; }
    const TextLine& QueryProgLine() const { return ProgLine; }
    // The run's trace of the statement ("> " line number ": " text), made
    // at its first execution: line and text do not change after parsing.
    const std::string& ExecutionTraceLine() const;
    const ArgList& QueryArgs() const { return Args; }

    operator const char*() const { return VerbName(); }
    friend std::ostream& operator<<(std::ostream& out, const Verb& verb);

    static const char* const ClassName;

protected:
    // The verb's own event: category, message and inserts after the codes.
    template <typename... A> void Signal(ecat_t category, WORD number, WORD codes, const A&... args) const {
        SigEvent(category, kb_Verb, number, codes, args...);
    }
    // 4209 with the verb's name and line; answers VRB_ERROR.
    WORD IncorrectCall() const;
    // 4211 for a failed fetch of argument n (or a pending stop).
    void VarFailed(LONG result, DWORD n) const;
    // 4231 with the verb's name.
    void VerbExec() const;
    // The first character of argument n's value, when present.
    bool OptionLetter(DWORD n, char& letter) const;

    DWORD MaxArgs{0};
    DWORD LineNum{0};
    TextLine ProgLine;
    ArgList Args;
    FlagSet VFlags{ArgCheckOnce};

private:
    void TraceMade() const;

    // Made at the first execution: a pointer keeps the statements the parse
    // writes 24 bytes smaller.
    mutable std::unique_ptr<std::string> m_trace_line;
    mutable const std::string* m_exec_text{nullptr}; // the verb's 4231 text, once fetched
};

using PFCREATEVERB = Verb* (*)(DWORD line_num, const TextLine& prog_line, const ArgList& args);
// The same, taking over the text and arguments.
using PFTAKEVERB = Verb* (*)(DWORD line_num, TextLine&& prog_line, ArgList&& args);

// The shape every built-in verb class shares: its creation function and its
// name for messages, from the class's PENGNAME.
template <class Derived> class VerbOf : public Verb {
public:
    using Verb::Verb;

    static Verb* CreateInstance(DWORD line_num, const TextLine& prog_line, const ArgList& args) {
        return Made(new Derived(line_num, prog_line, args));
    }
    static Verb* TakeInstance(DWORD line_num, TextLine&& prog_line, ArgList&& args) {
        return Made(new Derived(line_num, std::move(prog_line), std::move(args)));
    }
    const char* VerbName() const override { return Derived::PENGNAME; }

private:
    static Verb* Made(Verb* v) {
        v->ExtraInit();
        return v;
    }
};
