// KavGui: the interpreter window's work: loading and running programs in
// interpreters, their events in the pane and the trace file, the DDE runs.
#pragma once

#include "interpwin/dde_server.h"
#include "interpwin/kav_gui_view.h"
#include "interpwin/trace_file.h"

#include "interp/interpreter.h"

#include <memory>
#include <string>
#include <vector>

class KavGui : public KavDdeTarget {
public:
    KavGui(KavGuiView& view, TraceFile::Clock clock);
    ~KavGui() override;
    KavGui(const KavGui&) = delete;
    KavGui& operator=(const KavGui&) = delete;

    Interpreter* NewInterpreter();
    // The user's Load: the file dialog, then the load into the user's
    // interpreter.
    void LoadProgram();
    int LoadProgram(Interpreter* pi, const std::string& name);
    // The user's Run (button and menu item).
    void RunClick();
    int RunProgram(Interpreter* pi);
    void RunDdeProgram(const std::string& program, const std::string& title) override;
    void CloseRequest() override;
    // The window's close request; false when refused.
    bool Close();
    void TerminateHandler();
    void ProgOutput(const std::string& text);
    int SetTrace(int on);
    bool IsTracing() const { return bTrace != 0; }
    const std::string& TracePath() const { return m_trace.Path(); }

    WORD MsgHandler(Interpreter* from, ecat_t category, WORD component, emedia_t media, WORD n,
                    const void* data);

private:
    // One interpreter of this window; its address is the owner its events
    // come back with, so each end of a run names the interpreter that ended.
    struct Slot {
        KavGui* gui;
        std::unique_ptr<Interpreter> pi;
        bool finished{ false }; // a DDE program's, kept for reuse
    };
    // A run under way (or posted): whose it is and, for a DDE program, the
    // title before it.
    struct Run {
        Interpreter* pi;
        bool user;
        std::string strPreviousTitle;
    };

    static WORD ExternMsgHandler(void* owner, ecat_t category, WORD component, emedia_t media, WORD n,
                                 const void* data, DWORD length);
    static void ExternTerminateHandler();
    void SetTrace(Interpreter* pi, int on);
    void ProgTerminated(Interpreter* pi);
    void SetCommands(bool load, bool run);
    void StopRuns();
    bool AnyDdeRun() const;
    Interpreter* TopDdeInterpreter() const;
    Slot& SlotOf(Interpreter* pi);

    KavGuiView& m_view;
    TraceFile m_trace;
    int bTrace{ 0 };
    int bAutoClose{ 0 };
    bool m_closed{ false };
    std::string KVSProgName;
    Interpreter* piUser{ nullptr };
    bool m_userLoaded{ false }; // the user's last load gave 0
    std::vector<std::unique_ptr<Slot>> m_slots;
    std::vector<Run> m_runs; // oldest first
};
