// The interpreter: loads a script into statements and runs them, one after
// another, from a hidden window of its own, reporting through kit events.
#pragma once

#include "interp/parser.h"

#include "kit/file.h"

#include "win/types.h"

#include <memory>
#include <vector>

// Keeps one script's statements, the two value pools they draw on and the state of their run in a
// single object. A host sets handlers, loads a program and then runs it. A running verb comes back
// to the same object for the pools, the current file, the result and the exit code. Stopping is
// cooperative, since a pending stop is only a flag in IFlags that running code has to ask about.
enum iires_t : WORD {
    II_OK = 0,
    II_PROGRAM_NOT_FOUND = 1,
    II_PROGRAM_UNREADABLE = 2,
    II_EMPTY_PROGRAM = 3,
    II_ILLEGAL_PROGRAM = 4,
    II_OTHER_ERROR = 5,
};

// The same outcome has a different number here than in iires_t: a program not found is 1 there and
// 2 here, so convert between the two sets instead of casting.
enum KAVRET : WORD {
    KAV_OK = 0,
    KAV_UNEXPECTED_ERROR = 1,
    KAV_PROGRAM_NOT_FOUND = 2,
    KAV_NO_CURRENT_PROGRAM = 3
};

// Bit positions for TestF, not masks: Running is 0, which as a mask could never test true.
enum InterpFlags : WORD { Running = 0, HaltReq = 1, RunRequested = 2 };

constexpr WORD II_MAXOPENMODULES = 500;
// 0x0400 is WM_USER, where a window class's private messages start, so 0x0401 cannot clash with a
// system message.
constexpr UINT KAV_RUN_MESSAGE = 0x0400 + 1;

class Interpreter : public KavBase {
public:
    Interpreter();
    ~Interpreter() override;
    Interpreter(const Interpreter&) = delete;
    Interpreter& operator=(const Interpreter&) = delete;

    const char* GetClassName() const override;

    // Host interface.
    WORD SetHandler(ecat_t category, void* owner, PFHANDLER handler);
    estate_t Enable(ecat_t category, estate_t state) { return KitBase::Enable(category, state); }
    bool IsEnabled(ecat_t category) const { return KitBase::IsEnabled(category); }
    WORD EnableComponentTrace(int component, estate_t state) {
        return KitBase::EnableComponentTrace(static_cast<WORD>(component), state);
    }
    bool IsComponentTraced(int component) const {
        return KitBase::IsComponentTrace(static_cast<WORD>(component));
    }
    static void SetHInstance(unsigned instance) { KitBase::hInstance = static_cast<HINSTANCE>(instance); }

    WORD LoadProgram(const char* name);
    WORD RunProgram();
    WORD StopProgram();
    WORD RegExtVerb(const char* name, const char* module, const char* entry);
    Verb* LocateVerb(const char* word, DWORD line_num, const TextLine& prog_line, const ArgList& args);

    // Services for verbs and external verb libraries.
    WORD SetResultValue(LONG value);
    WORD SetResult(LONG value);
    void SetExitCode(LONG code) { ExitCode = code; }
    LONG GetExitCode() const { return ExitCode; }
    bool IsStopPending() const { return IFlags.TestF(HaltReq) != 0; }
    bool IsRunning() const { return IFlags.TestF(Running) != 0; }
    // Takes ownership and destroys the file held before, so a pointer from the getter below must
    // not be kept across this call.
    void CurrentFile(std::unique_ptr<File> file) { pFile = std::move(file); }
    File* CurrentFile() const { return pFile.get(); }
    VariablePool* GetVarPool() { return &ProgVars; }
    VariablePool* GetConstPool() { return &ProgConsts; }
    // False when the interpreter already holds as many libraries as it may.
    bool SaveModuleHandle(unsigned handle);
    const FileName& QueryProgName() const { return ProgName; }
    const VerbList& QueryProgVerbs() const { return ProgVerbs; }

    WORD InterpMsgHandler(ecat_t category, WORD component, emedia_t media, WORD n, const void* data,
                          DWORD length);
    void RunProgramWork();

    static const char* const WinClassName;
    static const char* const ClassName;

private:
    static LONG Map(WORD parse_result);

    FileName ProgName;
    VariablePool ProgVars{VP_NORMAL};
    VariablePool ProgConsts{VP_LITERAL};
    // Members are destroyed in reverse order, so the statements and then the parser go before the
    // pools they point into. Keep both pools declared above them.
    std::unique_ptr<Parser> pParser;
    VerbList ProgVerbs;
    Verb* pCurrStmt{nullptr};
    Verb* pNextStmt{nullptr};
    LONG ExitCode{-1};
    FlagSet IFlags{RunRequested};
    std::unique_ptr<File> pFile;
    WORD ExecutionTrace{1};
    VariableRecord* pResult{nullptr};
    EventHandler UserHandlers;
    std::vector<HINSTANCE> OpenModules;
    HWND hRunWin{0};
};

extern "C" LRESULT EXTERNRUNPROGRAMWORK(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
