// The interpreter window's work: interpreters made and reused, loads, runs
// and their ends, the pane's text, tracing, closing and the DDE programs.
#include "interpwin/kav_gui.h"

#include "interpwin/kav_texts.h"
#include "interpwin/line_ends.h"

#include <algorithm>

namespace {

// The window whose terminate handler the kit calls.
KavGui* g_terminate_target = nullptr;

constexpr ecat_t kHandledCategories[] = { ECAT_PROGRESS, ECAT_PROGRAM, ECAT_ERROR,
                                          ECAT_FATAL,    ECAT_DEBUG,   ECAT_NOTIFY };
constexpr ecat_t kEnabledCategories[] = { ECAT_PROGRAM, ECAT_ERROR, ECAT_FATAL, ECAT_NOTIFY };

estate_t State(int on) { return on ? ESTATE_ENABLE : ESTATE_DISABLE; }

} // namespace

KavGui::KavGui(KavGuiView& view, TraceFile::Clock clock) : m_view(view), m_trace(std::move(clock)) {
    g_terminate_target = this;
}

// Every run frame has returned when the window goes (closing only ends the
// message loop), so no interpreter is destroyed under its own run.
KavGui::~KavGui() {
    m_runs.clear();
    if (piUser) {
        for (ecat_t c : kHandledCategories)
            KitBase::Enable(c, ESTATE_DISABLE);
    }
    KitBase::SetTerminateHandler(nullptr);
    m_slots.clear();
    if (g_terminate_target == this)
        g_terminate_target = nullptr;
}

WORD KavGui::ExternMsgHandler(void* owner, ecat_t category, WORD component, emedia_t media, WORD n,
                              const void* data, DWORD) {
    auto* slot = static_cast<Slot*>(owner);
    return slot->gui->MsgHandler(slot->pi.get(), category, component, media, n, data);
}

void KavGui::ExternTerminateHandler() {
    if (g_terminate_target)
        g_terminate_target->TerminateHandler();
}

KavGui::Slot& KavGui::SlotOf(Interpreter* pi) {
    return **std::find_if(m_slots.begin(), m_slots.end(), [&](const auto& s) { return s->pi.get() == pi; });
}

// A finished DDE program's interpreter is reused only once its run has
// really returned (a terminated run may still be unwinding).
Interpreter* KavGui::NewInterpreter() {
    Slot* slot = nullptr;
    for (auto& s : m_slots)
        if (s->finished && !s->pi->IsRunning()) {
            slot = s.get();
            break;
        }
    if (slot) {
        slot->finished = false;
    } else {
        auto made = std::make_unique<Slot>(Slot{ this, std::make_unique<Interpreter>() });
        slot = made.get();
        m_slots.push_back(std::move(made));
    }
    Interpreter* pi = slot->pi.get();
    for (ecat_t c : kHandledCategories)
        pi->SetHandler(c, slot, ExternMsgHandler);
    KitBase::SetTerminateHandler(ExternTerminateHandler);
    for (ecat_t c : kEnabledCategories)
        pi->Enable(c, ESTATE_ENABLE);
    SetTrace(pi, bTrace);
    return pi;
}

void KavGui::SetTrace(Interpreter* pi, int on) {
    pi->Enable(ECAT_DEBUG, State(on));
    pi->Enable(ECAT_PROGRESS, State(on));
    if (!on)
        return;
    for (int c = 1; c <= 21; ++c)
        if (c != 8)
            pi->EnableComponentTrace(c, ESTATE_ENABLE);
}

void KavGui::SetCommands(bool load, bool run) {
    m_view.EnableCommand(KavGuiView::Command::Load, load);
    m_view.EnableCommand(KavGuiView::Command::Run, run);
}

bool KavGui::AnyDdeRun() const {
    return std::any_of(m_runs.begin(), m_runs.end(), [](const Run& r) { return !r.user; });
}

Interpreter* KavGui::TopDdeInterpreter() const {
    for (auto r = m_runs.rbegin(); r != m_runs.rend(); ++r)
        if (!r->user)
            return r->pi;
    return nullptr;
}

void KavGui::LoadProgram() {
    if (AnyDdeRun())
        return;
    const std::optional<std::string> picked = m_view.PickProgram(KVSProgName.empty() ? "*.KVS" : KVSProgName);
    if (picked) {
        if (!piUser)
            piUser = NewInterpreter();
        KVSProgName = *picked;
        m_userLoaded = LoadProgram(piUser, KVSProgName) != 0;
    }
    m_view.FocusLoad();
}

int KavGui::LoadProgram(Interpreter* pi, const std::string& name) {
    m_view.WaitPointer(true);
    SetCommands(false, false);
    ProgOutput(kav_text::Loading);
    ProgOutput(name);
    ProgOutput("\n");
    const WORD r = pi->LoadProgram(name.c_str());
    ProgOutput(kav_text::Loaded);
    m_view.EnableCommand(KavGuiView::Command::Load, true);
    int result = 0;
    if (r == II_OK) {
        m_view.EnableCommand(KavGuiView::Command::Run, true);
        result = 1;
    } else if (r == II_EMPTY_PROGRAM) {
        ProgOutput(kav_text::NoExecutableLines);
    }
    m_view.WaitPointer(false);
    return result;
}

void KavGui::RunClick() {
    if (!piUser)
        return;
    if (std::any_of(m_runs.begin(), m_runs.end(), [](const Run& r) { return r.user; }))
        return;
    m_runs.push_back(Run{ piUser, true, {} });
    RunProgram(piUser);
}

// A run the interpreter refuses never reports an end: its bookkeeping ends
// here at once.
int KavGui::RunProgram(Interpreter* pi) {
    m_view.WaitPointer(true);
    SetCommands(false, false);
    const WORD refused = pi->RunProgram();
    m_view.EnableCommand(KavGuiView::Command::Stop, false);
    m_view.WaitPointer(false);
    if (refused != KAV_OK)
        ProgTerminated(pi);
    return 1;
}

void KavGui::RunDdeProgram(const std::string& program, const std::string& title) {
    Interpreter* pi = NewInterpreter();
    m_runs.push_back(Run{ pi, false, m_view.GetTitle() });
    if (!title.empty())
        m_view.SetTitle(title);
    m_view.ToTop();
    // A program whose load failed is not run.
    if (LoadProgram(pi, program))
        RunProgram(pi);
    else
        ProgTerminated(pi);
}

// The end of one interpreter's run. When no run remains, Run comes back
// only when the user's interpreter holds a program to run. The record removed is that
// interpreter's, wherever it stands; a DDE program above it inherits the
// title to restore, so every end gives back the title from before its run.
void KavGui::ProgTerminated(Interpreter* pi) {
    auto it = std::find_if(m_runs.begin(), m_runs.end(), [&](const Run& r) { return r.pi == pi; });
    if (it == m_runs.end())
        return;
    const Run ended = *it;
    const auto above = std::find_if(it + 1, m_runs.end(), [](const Run& r) { return !r.user; });
    if (!ended.user) {
        if (above != m_runs.end())
            above->strPreviousTitle = ended.strPreviousTitle;
        else
            m_view.SetTitle(ended.strPreviousTitle);
        SlotOf(pi).finished = true;
    }
    m_runs.erase(it);
    if (!m_runs.empty()) {
        SetCommands(false, false);
    } else if (ended.user || !bAutoClose) {
        SetCommands(true, m_userLoaded);
        m_view.EnableCommand(KavGuiView::Command::Stop, false);
    }
    if (bAutoClose && !AnyDdeRun() && !m_closed) {
        m_closed = true;
        if (m_view.CloseWork())
            StopRuns();
    }
    m_view.WaitPointer(false);
}

void KavGui::TerminateHandler() {
    Interpreter* pi = nullptr;
    auto user = std::find_if(m_runs.begin(), m_runs.end(), [](const Run& r) { return r.user; });
    if (user != m_runs.end())
        pi = user->pi;
    else
        pi = TopDdeInterpreter();
    if (pi)
        pi->StopProgram();
    ProgOutput(kav_text::EndedAbnormally);
    if (pi)
        ProgTerminated(pi);
}

WORD KavGui::MsgHandler(Interpreter* from, ecat_t category, WORD component, emedia_t media, WORD n,
                        const void* data) {
    if (media == EMEDIA_TEXT && data) {
        const char* text = static_cast<const char*>(data);
        if (category == ECAT_DEBUG)
            m_trace.Write(text);
        else if (category != ECAT_NOTIFY)
            ProgOutput(text);
    } else if (media == EMEDIA_CONTROL && component == kb_Interpreter && n == 0) {
        ProgTerminated(from);
    }
    return 1;
}

void KavGui::ProgOutput(const std::string& text) {
    if (bTrace)
        m_trace.Write(text);
    m_view.AppendOutput(CrBeforeEveryLf(text));
}

int KavGui::SetTrace(int on) {
    const int previous = bTrace;
    bTrace = on;
    if (on && !m_trace.IsOpen() && !m_trace.Start()) {
        ProgOutput("Trace: Error - trace file \"" + m_trace.Path() + "\" could not be opened.\n");
        return previous;
    }
    Interpreter* top = TopDdeInterpreter();
    if (top)
        SetTrace(top, on);
    if (piUser)
        SetTrace(piUser, on);
    if (on) {
        ProgOutput("Trace: Enabled, progress messages are on.\nTrace: Log file is " + m_trace.Path() + ".\n");
    } else {
        m_trace.Suspend();
        ProgOutput("Trace: Suspended.\n");
    }
    return previous;
}

bool KavGui::Close() {
    if (AnyDdeRun())
        return false;
    if (piUser && !m_view.AskExit())
        return false;
    if (!m_view.CloseWork())
        return false;
    StopRuns();
    return true;
}

// The window closed from inside a run: the runs still under way stop before
// their next statement, so that every run frame returns and the program
// ends (a script that never ends would keep a closed program alive).
void KavGui::StopRuns() {
    for (const Run& r : m_runs)
        r.pi->StopProgram();
}

void KavGui::CloseRequest() {
    bAutoClose = 1;
}
