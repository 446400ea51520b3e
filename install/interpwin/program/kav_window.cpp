// The interpreter window's controls, menus and dialogs, laid out by the
// resize adjuster, handing the user's commands to KavGui.
#include "kav_window.h"

#include "kaviw_ids.h"

#include "interpwin/dde_server.h"
#include "interpwin/kav_texts.h"
#include "win/dos.h"
#include "zelenvw.h"

#include <memory>

KavWindow::KavWindow()
    : WorkWindow(nullptr, ResId(KAV_MAIN_WINDOW)), m_client(*this),
      m_adjuster(m_client,
                 [this](const std::string& title, const std::string& text) {
                     MessBox(this, WB_OK, title.c_str(), text.c_str()).Execute();
                 }),
      aMenuBar(ResId(KAV_MAIN_WINDOW)), aMLE(this, ResId(KAV_PANE)), aLoadButton(this, ResId(KAV_LOAD)),
      aRunButton(this, ResId(KAV_RUN)), aStopButton(this, ResId(KAV_STOP)), aHelpButton(this, ResId(KAV_HELP)),
      aFileDialog(this), aFontDialog(this), m_gui(*this, dos::machine_time) {
    // The pane takes every change of the window's size; the buttons keep
    // their distances below its lower left corner.
    m_adjuster.Register(&aMLE, &m_client, RA_TOPLEFT, 100, 100, aMLE.GetSizePixel());
    for (LayoutWindow* button : { static_cast<LayoutWindow*>(&aLoadButton), static_cast<LayoutWindow*>(&aRunButton),
                                  static_cast<LayoutWindow*>(&aStopButton), static_cast<LayoutWindow*>(&aHelpButton) })
        m_adjuster.Register(button, &aMLE, RA_BOTLEFT, 0, 0, Size(0, 0));

    aMenuBar.SetSelectHdl(Link(this, &KavWindow::MenuSelect));
    aLoadButton.SetClickHdl(Link(this, &KavWindow::LoadClick));
    aRunButton.SetClickHdl(Link(this, &KavWindow::RunClick));
    aStopButton.SetClickHdl(Link(this, &KavWindow::StopClick));
    aHelpButton.SetClickHdl(Link(this, &KavWindow::HelpClick));

    aMLE.SetTabTo(&aLoadButton);
    aLoadButton.SetTabTo(&aRunButton);
    aRunButton.SetTabTo(&aStopButton);
    aStopButton.SetTabTo(&aHelpButton);
    aHelpButton.SetTabTo(&aMLE);

    aFileDialog.SetPath("*.KVS");
    aFileDialog.AddFilter(kav_text::FilterName, "*.KVS");
    aFileDialog.SetCurFilter(kav_text::FilterName);

    aLoadButton.GrabFocus();
    SetDefaultFont();
    InitializeDdeServer(&m_gui);
    aMenuBar.CheckItem(KAV_ITEM_TRACE, m_gui.IsTracing());
}

// No poke may reach the window's work once it is going.
KavWindow::~KavWindow() { CleanupDdeServer(); }

void KavWindow::SetDefaultFont() {
    Font font = aMLE.GetFont();
    font.SetFamily(FAMILY_SYSTEM);
    font.SetPitch(PITCH_FIXED);
    font.SetName(SYSTEM_MONOSPACED_FONT_NAME);
    font.SetSize(Size(0, 10));
    aMLE.SetFont(font);
}

// The Load button has the focus when the window first shows; the about
// box, shown while the window was hidden, took it meanwhile.
void KavWindow::Show() {
    WorkWindow::Show();
    Resize();
    aLoadButton.GrabFocus();
}

// The window never gets smaller than the pane's minimum with the buttons
// below it: a size the adjuster could not use is given back to the window.
void KavWindow::Resize() {
    if (IsMinimized() || !IsVisible())
        return;
    const Size asked = GetOutputSizePixel();
    const Size used = m_adjuster.Adjust(asked);
    if (used != asked && !IsMaximized())
        SetOutputSizePixel(used);
    // A pane made larger shows as much of the output as it holds, with the
    // caret (the output's end) still in view, rather than keeping its first
    // line and an empty space below the last.
    const HWND pane = aMLE.GetHandle();
    const LRESULT first = SendMessage(pane, EM_GETFIRSTVISIBLELINE, 0, 0);
    SendMessage(pane, EM_LINESCROLL, 0, MAKELONG(static_cast<WORD>(-first), 0));
    aMLE.SetSelection(aMLE.GetSelection());
    RedrawWindow(pane, nullptr, 0, RDW_INVALIDATE | RDW_FRAME | RDW_ERASE);
}

bool KavWindow::Close() { return m_gui.Close(); }

void KavWindow::About(WORD number) {
    std::unique_ptr<ZelBox> box(ZelAboutBox(this, kav_text::Title, kav_text::Version, number));
    box->Execute();
}

long KavWindow::MenuSelect(Menu* menu) {
    const std::uint16_t item = menu->GetCurItemId();
    switch (item / 10 * 10) {
    case KAV_PROGRAM_MENU: ProgramSelect(item); break;
    case KAV_EDIT_MENU: EditSelect(item); break;
    case KAV_OPTIONS_MENU: OptionsSelect(item); break;
    case KAV_HELP_MENU: HelpSelect(item); break;
    default: break;
    }
    return 1;
}

void KavWindow::ProgramSelect(std::uint16_t item) {
    switch (item) {
    case KAV_ITEM_LOAD: m_gui.LoadProgram(); break;
    case KAV_ITEM_RUN: m_gui.RunClick(); break;
    case KAV_ITEM_EXIT: Close(); break;
    default: break;
    }
}

void KavWindow::EditSelect(std::uint16_t item) {
    switch (item) {
    case KAV_ITEM_COPY:
        if (OpenClipboard(GetHandle())) {
            EmptyClipboard();
            CloseClipboard();
        }
        aMLE.Copy();
        break;
    case KAV_ITEM_SELECT_ALL:
        aMLE.GrabFocus();
        aMLE.SetSelection(Selection(0, SELECTION_END));
        break;
    case KAV_ITEM_ERASE: aMLE.SetText(String()); break;
    default: break;
    }
}

void KavWindow::OptionsSelect(std::uint16_t item) {
    switch (item) {
    case KAV_ITEM_TRACE: {
        const bool on = !aMenuBar.IsItemChecked(KAV_ITEM_TRACE);
        aMenuBar.CheckItem(KAV_ITEM_TRACE, on);
        m_gui.SetTrace(on ? 1 : 0);
        break;
    }
    case KAV_ITEM_FONT: ChooseFont(); break;
    default: break;
    }
}

void KavWindow::HelpSelect(std::uint16_t item) {
    if (item == KAV_ITEM_ABOUT)
        About(1);
}

// The font dialog works in points, the unit the pane's font has, so the
// font goes to it and comes back as it is.
void KavWindow::ChooseFont() {
    aFontDialog.SetFont(aMLE.GetFont());
    if (aFontDialog.Execute())
        aMLE.SetFont(aFontDialog.GetFont());
}

long KavWindow::LoadClick(PushButton*) {
    m_gui.LoadProgram();
    return 1;
}

long KavWindow::RunClick(PushButton*) {
    m_gui.RunClick();
    return 1;
}

long KavWindow::StopClick(PushButton*) { return 1; }

long KavWindow::HelpClick(PushButton*) { return 1; }

void KavWindow::EnableCommand(Command command, bool enabled) {
    switch (command) {
    case Command::Load:
        aLoadButton.Enable(enabled);
        aMenuBar.EnableItem(KAV_ITEM_LOAD, enabled);
        break;
    case Command::Run:
        aRunButton.Enable(enabled);
        aMenuBar.EnableItem(KAV_ITEM_RUN, enabled);
        break;
    case Command::Stop:
        aStopButton.Enable(enabled);
        aMenuBar.EnableItem(KAV_ITEM_STOP, enabled);
        break;
    }
}

void KavWindow::AppendOutput(const std::string& text) {
    aMLE.SetSelection(Selection(SELECTION_END, SELECTION_END));
    aMLE.ReplaceSelected(text.c_str());
}

std::string KavWindow::GetTitle() const { return GetText().GetStr(); }

void KavWindow::SetTitle(const std::string& title) { SetText(title.c_str()); }

void KavWindow::ToTop() { WorkWindow::ToTop(); }

void KavWindow::WaitPointer(bool on) { GetpApp()->Wait(on); }

void KavWindow::FocusLoad() { aLoadButton.GrabFocus(); }

std::optional<std::string> KavWindow::PickProgram(const std::string& path) {
    aFileDialog.SetPath(path.c_str());
    if (!aFileDialog.Execute())
        return std::nullopt;
    Update();
    return std::string(aFileDialog.GetPath().GetStr());
}

bool KavWindow::AskExit() { return QueryBox(this, String(), kav_text::ExitQuestion).Execute() == RET_YES; }

bool KavWindow::CloseWork() { return WorkWindow::Close(); }
