// The maintenance status and options dialog: controls bound to their
// handlers, the fix list shown and acted on, the options edited and saved.
#include "status_dialog.h"

#include "fix_actions.h"

#include "zelenvw.h"

namespace {

constexpr std::uint16_t DIALOG_ID = 258;
constexpr const char* RUNNING = "Maintenance is running";
constexpr const char* NOT_RUNNING = "Maintenance is not running";

} // namespace

using namespace tendrow;

// Binds each control to its resource, sets the help ids and links the handlers before INITIALIZE
// fills the dialog. The four bitmaps must stay in the order of FixMark, because BitmapOf uses the
// mark as their index.
ModalDialogMAIWINDLGBOX::ModalDialogMAIWINDLGBOX(Window* parent)
    : ModalDialog(parent, ResId(DIALOG_ID)),
      aStatusGroup(this, ResId(80)),
      aDaemonText(this, ResId(81)),
      aDaemonButton(this, ResId(82)),
      aFixGroup(this, ResId(21)),
      aFixList(this, ResId(20)),
      aPrereqLabel(this, ResId(24)),
      aPrereq(this, ResId(25)),
      aAffectedLabel(this, ResId(26)),
      aAffected(this, ResId(27)),
      aDescriptionLabel(this, ResId(28)),
      aDescription(this, ResId(29)),
      aApply(this, ResId(30)),
      aDefer(this, ResId(31)),
      aBypass(this, ResId(32)),
      aOptionsGroup(this, ResId(40)),
      aAutomatic(this, ResId(41)),
      aContinuous(this, ResId(42)),
      aContinuousGroup(this, ResId(43)),
      aMinutesLabel(this, ResId(44)),
      aMinutes(this, ResId(45)),
      aMinutesSpin(this, ResId(46)),
      aHoursLabel(this, ResId(47)),
      aHours(this, ResId(48)),
      aHoursSpin(this, ResId(49)),
      aUndo(this, ResId(50)),
      aDefault(this, ResId(51)),
      aSave(this, ResId(52)),
      aOK(this, ResId(53)),
      aRefresh(this, ResId(56)),
      aCancel(this, ResId(54)),
      aHelp(this, ResId(55)),
      aBitmaps{ Bitmap(ResId(57)), Bitmap(ResId(58)), Bitmap(ResId(59)), Bitmap(ResId(60)) },
      m_boxes(this) {
    SetHelpId(100);
    const std::pair<Window*, std::uint32_t> help_ids[] = {
        { &aDaemonButton, 123 }, { &aFixList, 107 },   { &aPrereq, 108 },  { &aAffected, 109 },
        { &aDescription, 110 },  { &aApply, 111 },     { &aDefer, 111 },   { &aBypass, 112 },
        { &aAutomatic, 116 },    { &aContinuous, 117 }, { &aMinutes, 117 }, { &aMinutesSpin, 117 },
        { &aHours, 119 },        { &aHoursSpin, 119 },  { &aUndo, 120 },    { &aDefault, 121 },
        { &aSave, 122 },         { &aOK, 113 },         { &aRefresh, 115 }, { &aCancel, 114 },
    };
    for (const auto& [control, id] : help_ids)
        control->SetHelpId(id);

    aFixList.SetSelectHdl(Link(this, &ModalDialogMAIWINDLGBOX::FIXSTATUSLISTBOXHDL));
    aAutomatic.SetClickHdl(Link(this, &ModalDialogMAIWINDLGBOX::CHANGEMODEHDL));
    aContinuous.SetClickHdl(Link(this, &ModalDialogMAIWINDLGBOX::CHANGEMODEHDL));
    aMinutes.SetModifyHdl(Link(this, &ModalDialogMAIWINDLGBOX::CHANGEMODEHDL));
    aHours.SetModifyHdl(Link(this, &ModalDialogMAIWINDLGBOX::CHANGEMODEHDL));
    aMinutesSpin.SetUpHdl(Link(this, &ModalDialogMAIWINDLGBOX::UPCONHDL));
    aMinutesSpin.SetDownHdl(Link(this, &ModalDialogMAIWINDLGBOX::DOWNCONHDL));
    aHoursSpin.SetUpHdl(Link(this, &ModalDialogMAIWINDLGBOX::UPRETHDL));
    aHoursSpin.SetDownHdl(Link(this, &ModalDialogMAIWINDLGBOX::DOWNRETHDL));
    aDaemonButton.SetClickHdl(Link(this, &ModalDialogMAIWINDLGBOX::DAEMONBUTTONHDL));
    aApply.SetClickHdl(Link(this, &ModalDialogMAIWINDLGBOX::APPLYBUTTONHDL));
    aDefer.SetClickHdl(Link(this, &ModalDialogMAIWINDLGBOX::DEFERBUTTONHDL));
    aBypass.SetClickHdl(Link(this, &ModalDialogMAIWINDLGBOX::BYPASSBUTTONHDL));
    aUndo.SetClickHdl(Link(this, &ModalDialogMAIWINDLGBOX::UNDOBUTTONHDL));
    aDefault.SetClickHdl(Link(this, &ModalDialogMAIWINDLGBOX::DEFAULTBUTTONHDL));
    aSave.SetClickHdl(Link(this, &ModalDialogMAIWINDLGBOX::SAVEBUTTONHDL));
    aOK.SetClickHdl(Link(this, &ModalDialogMAIWINDLGBOX::OKBUTTONHDL));
    aRefresh.SetClickHdl(Link(this, &ModalDialogMAIWINDLGBOX::REFRESHBUTTONHDL));
    aCancel.SetClickHdl(Link(this, &ModalDialogMAIWINDLGBOX::CANCELBUTTONHDL));

    // Defer is hidden for good here; other code still enables and disables it like the rest, which
    // doesn't bring it back.
    aDefer.Hide();
    ZELLOGFILEPRUNE("TENDROTMP", 0, 30);
    ZELABOUTDLG(this, "Maintenance Status and Option", "1.00", 0);
    INITIALIZE();
}

// A fix run keeps turning the message loop, so a close request can arrive while APPLYBUTTONHDL is
// still on the stack. It is refused until the run is over, since the handler goes on using the
// dialog.
bool ModalDialogMAIWINDLGBOX::Close() {
    if (m_fix_running)
        return false;
    return ModalDialog::Close();
}

const Bitmap& ModalDialogMAIWINDLGBOX::BitmapOf(FixMark mark) const { return aBitmaps[static_cast<int>(mark)]; }

void ModalDialogMAIWINDLGBOX::EnableDetails(bool enable) {
    for (Window* w : std::initializer_list<Window*>{ &aPrereqLabel, &aPrereq, &aAffectedLabel, &aAffected,
                                                     &aDescriptionLabel, &aDescription })
        w->Enable(enable);
}

void ModalDialogMAIWINDLGBOX::EnableContinuousGroup(bool enable) {
    for (Window* w : std::initializer_list<Window*>{ &aContinuousGroup, &aMinutesLabel, &aMinutes, &aMinutesSpin,
                                                     &aHoursLabel, &aHours, &aHoursSpin })
        w->Enable(enable);
}

// Fills the dialog from scratch, at the start and on Refresh. Answers the number of error boxes
// shown, so Refresh can tell whether all went well.
short ModalDialogMAIWINDLGBOX::INITIALIZE() {
    short shown = 0;
    // Nothing is selected after the list is cleared, so the fix buttons go off until a selection
    // turns them on; Undo and Default are decided again by SETFIXOPTIONS.
    for (Window* w : std::initializer_list<Window*>{ &aUndo, &aDefault, &aApply, &aDefer, &aBypass })
        w->Disable();
    // The cast gives the braced list a single element type, Edit*, without which it wouldn't
    // compile.
    for (Edit* e : { &aPrereq, &aAffected, static_cast<Edit*>(&aDescription) })
        e->SetText(String());
    EnableDetails(false);
    if (!aContinuous.IsChecked())
        EnableContinuousGroup(false);

    aFixList.Clear();
    const WORD read = m_fixes.read(); // frees the list read before
    // Only the box depends on this answer: whatever could be read is still listed below.
    if (read == SERVANE_NO_FIX_DIR || read == SERVANE_DAMAGED_FIX_FILE) {
        boxes().error(read == SERVANE_NO_FIX_DIR ? 3187 : 3188);
        ++shown;
    }
    // Each entry goes in at position 0, so the list shows the fixes in reverse: those read as A,
    // B, C appear as C, B, A.
    for (const ListedFix& entry : m_fixes.entries())
        aFixList.InsertEntry(String(entry.text.c_str()), BitmapOf(entry.mark), 0);

    // Set beforehand so that Undo has defined values to go back to when the options can't be read.
    m_saved = DEFAULT_OPTIONS;
    if (READOPTIONS(&m_saved) == SERVANE_PROFILE_ERROR) {
        boxes().error(3080);
        ++shown;
    } else {
        SETFIXOPTIONS(m_saved);
    }
    SETDAEMONSTATUS();
    return shown;
}

OptionsForm ModalDialogMAIWINDLGBOX::Form() const {
    return { aAutomatic.IsChecked(), aContinuous.IsChecked(), static_cast<const char*>(aMinutes.GetText()),
             static_cast<const char*>(aHours.GetText()) };
}

// Writes a field only when its text differs, so a field the user is typing in isn't set again
// after every keystroke.
void ModalDialogMAIWINDLGBOX::ShowForm(const OptionsForm& form) {
    if (!(String(form.minutes.c_str()) == aMinutes.GetText()))
        aMinutes.SetText(String(form.minutes.c_str()));
    if (!(String(form.hours.c_str()) == aHours.GetText()))
        aHours.SetText(String(form.hours.c_str()));
}

// Shows a set of options without saving it; start, Undo and Default all come through here. m_saved
// is only compared with, so after Default the user can still undo.
void ModalDialogMAIWINDLGBOX::SETFIXOPTIONS(OPTIONS options) {
    const OptionsForm form = form_of(options);
    aAutomatic.Check(form.automatic);
    aContinuous.Check(form.continuous);
    EnableContinuousGroup(form.continuous);
    ShowForm(form);
    // Compares what the controls now hold, in whole minutes and hours, rather than the options
    // passed in.
    const OPTIONS shown = values_of(form);
    aDefault.Enable(differs(shown, DEFAULT_OPTIONS));
    aUndo.Enable(differs(shown, m_saved));
}

// Runs after every change of an option control, and from Spin and ENABLECONTROLS. It ignores its
// argument and reads all controls afresh.
short ModalDialogMAIWINDLGBOX::CHANGEMODEHDL(Window*) {
    EnableContinuousGroup(aContinuous.IsChecked());
    OptionsForm form = Form();
    const OptionsCheck check = check_options(form, m_saved);
    // The check may have turned an empty interval into "1", which is shown here even when the
    // other field is wrong.
    ShowForm(form);
    aSave.Enable(check.save_allowed);
    aOK.Enable(check.save_allowed);
    // With invalid values Default and Undo keep their last state, as there is nothing sound to
    // compare.
    if (check.error) {
        boxes().error(check.error, check.insert1, check.insert2);
        return 1;
    }
    aDefault.Enable(check.default_enabled);
    aUndo.Enable(check.undo_enabled);
    return 1;
}

void ModalDialogMAIWINDLGBOX::Spin(Edit& field, int step, int high) {
    field.SetText(String(spin(static_cast<const char*>(field.GetText()), step, 1, high).c_str()));
    // Called directly so that the new value goes through the same check as a typed one.
    CHANGEMODEHDL(&field);
}

short ModalDialogMAIWINDLGBOX::UPCONHDL(SpinButton*) { return Spin(aMinutes, 1, 60), 1; }
short ModalDialogMAIWINDLGBOX::DOWNCONHDL(SpinButton*) { return Spin(aMinutes, -1, 60), 1; }
short ModalDialogMAIWINDLGBOX::UPRETHDL(SpinButton*) { return Spin(aHours, 1, 24), 1; }
short ModalDialogMAIWINDLGBOX::DOWNRETHDL(SpinButton*) { return Spin(aHours, -1, 24), 1; }

// Asks the library each time. The start button is on only while the daemon isn't running, so a
// second one isn't started from here.
void ModalDialogMAIWINDLGBOX::SETDAEMONSTATUS() {
    const bool running = ISDAEMONSTARTED() != 0;
    aDaemonText.SetText(String(running ? RUNNING : NOT_RUNNING));
    aDaemonButton.Enable(!running);
}

short ModalDialogMAIWINDLGBOX::DAEMONBUTTONHDL(PushButton*) {
    // WinExec reports success with a value above 31; anything lower is an error code.
    if (WinExec("TENDRO.EXE", SW_SHOWNORMAL) < 32) {
        boxes().error(3111);
        return 1;
    }
    // The daemon has only just been launched, so the running state is shown without asking
    // ISDAEMONSTARTED.
    aDaemonButton.Disable();
    aDaemonText.SetText(String(RUNNING));
    return 1;
}

// Shows the selected fix and sets its buttons. Also called after a fix run, to pick up the status
// the run left behind.
short ModalDialogMAIWINDLGBOX::FIXSTATUSLISTBOXHDL(ListBox*) {
    EnableDetails(true);
    FIXINFO* file = nullptr;
    FIXDATA* fix = nullptr;
    // The list box holds only texts, so the fix is looked up by the name at the front of the
    // entry.
    if (aFixList.GetSelectEntryCount() == 0 ||
        !m_fixes.find(entry_fix_name(static_cast<const char*>(aFixList.GetSelectEntry())), file, fix))
        return 1;
    aAffected.SetText(String(fix->szProgAffected));
    aPrereq.SetText(String(fix->szPrereq));
    aDescription.SetText(String(fix->szPrompt));
    const FixButtons buttons = fix_buttons(*fix);
    aApply.Enable(buttons.apply);
    aDefer.Enable(buttons.defer);
    aBypass.Enable(buttons.bypass);
    return 1;
}

// Gives the selected entry another bitmap by taking it out and putting it back at the same place.
// The text is fetched before the removal, which ends the selection, and the entry is selected
// again so that later steps still find it.
void ModalDialogMAIWINDLGBOX::MarkSelected(FixMark mark) {
    const std::uint16_t pos = aFixList.GetSelectEntryPos();
    if (pos == LISTBOX_ENTRY_NOTFOUND)
        return;
    const String text = aFixList.GetSelectEntry();
    aFixList.RemoveEntry(pos);
    aFixList.InsertEntry(text, BitmapOf(mark), pos);
    aFixList.SelectEntryPos(pos);
}

// DISABLECONTROLS and ENABLECONTROLS both work from this list, so a new control has to be added
// here or it stays usable during a fix run.
std::vector<Window*> ModalDialogMAIWINDLGBOX::AllControls() {
    return { &aStatusGroup, &aDaemonText, &aDaemonButton, &aFixGroup, &aFixList, &aPrereqLabel, &aPrereq,
             &aAffectedLabel, &aAffected, &aDescriptionLabel, &aDescription, &aApply, &aDefer, &aBypass,
             &aOptionsGroup, &aAutomatic, &aContinuous, &aContinuousGroup, &aMinutesLabel, &aMinutes, &aMinutesSpin,
             &aHoursLabel, &aHours, &aHoursSpin, &aUndo, &aDefault, &aSave, &aOK, &aRefresh, &aCancel, &aHelp };
}

void ModalDialogMAIWINDLGBOX::DISABLECONTROLS() {
    for (Window* w : AllControls())
        w->Disable();
}

// Switches everything on and then lets three handlers switch off what doesn't apply: the start
// button, the fix buttons and the option controls. They must come after the loop, which would undo
// their work.
void ModalDialogMAIWINDLGBOX::ENABLECONTROLS() {
    for (Window* w : AllControls())
        w->Enable();
    // Start Maintenance only while the daemon is not running.
    SETDAEMONSTATUS();
    FIXSTATUSLISTBOXHDL(&aFixList);
    CHANGEMODEHDL(this);
}

// Takes the selected fix through the checks, the run and the display of its result. The controls
// are off only during the run itself, not while the questions are asked.
short ModalDialogMAIWINDLGBOX::APPLYBUTTONHDL(PushButton*) {
    if (aFixList.GetSelectEntryCount() == 0)
        return 1;
    // A copy, so the name stays the same while messages are handled during the run.
    const std::string name = entry_fix_name(static_cast<const char*>(aFixList.GetSelectEntry()));
    // The run calls this while it waits, which keeps the dialog painted and responsive.
    DialogRunHost host(m_boxes, [] {
        if (Application* app = GetpApp())
            app->Reschedule();
    });
    // Tells a run from an early end. Missing prerequisites give a mark without a run, and a
    // refused question gives neither; in both cases the controls were never disabled.
    bool ran = false;
    const std::optional<FixMark> mark = apply_fix(m_fixes, name, m_boxes, host, [&] {
        DISABLECONTROLS();
        m_fix_running = ran = true;
    });
    m_fix_running = false;
    // Comes before ENABLECONTROLS, which reads the selected entry to set the fix buttons.
    if (mark)
        MarkSelected(*mark);
    if (ran)
        ENABLECONTROLS();
    return 1;
}

short ModalDialogMAIWINDLGBOX::BYPASSBUTTONHDL(PushButton*) {
    if (aFixList.GetSelectEntryCount() == 0)
        return 1;
    if (std::optional<FixMark> mark =
            bypass_fix(m_fixes, entry_fix_name(static_cast<const char*>(aFixList.GetSelectEntry())), m_boxes)) {
        MarkSelected(*mark);
        // The fix now has status 4, and fix_buttons offers Bypass only at status 2.
        aBypass.Disable();
    }
    return 1;
}

short ModalDialogMAIWINDLGBOX::DEFERBUTTONHDL(PushButton*) {
    if (aFixList.GetSelectEntryCount() == 0)
        return 1;
    if (std::optional<FixMark> mark =
            defer_fix(m_fixes, entry_fix_name(static_cast<const char*>(aFixList.GetSelectEntry())), m_boxes))
        MarkSelected(*mark);
    return 1;
}

short ModalDialogMAIWINDLGBOX::UNDOBUTTONHDL(PushButton*) { return SETFIXOPTIONS(m_saved), 1; }
short ModalDialogMAIWINDLGBOX::DEFAULTBUTTONHDL(PushButton*) { return SETFIXOPTIONS(DEFAULT_OPTIONS), 1; }

// Reads the options from the controls and saves them, showing a box on failure. False tells the
// caller that nothing was confirmed, so OK keeps the dialog open.
bool ModalDialogMAIWINDLGBOX::SaveShownOptions() {
    m_saved = values_of(Form());
    switch (SAVEOPTIONS(&m_saved)) {
    case SERVANE_BAD_OPTIONS:
        boxes().error(3081);
        return false;
    case SERVANE_PROFILE_ERROR:
        boxes().error(3083);
        return false;
    default:
        return true;
    }
}

short ModalDialogMAIWINDLGBOX::SAVEBUTTONHDL(PushButton*) {
    if (SaveShownOptions())
        boxes().info(3183);
    aUndo.Disable();
    return 1;
}

short ModalDialogMAIWINDLGBOX::OKBUTTONHDL(PushButton*) {
    if (SaveShownOptions())
        EndDialog(1);
    return 1;
}

// Leaves without saving, but only after the user has confirmed.
short ModalDialogMAIWINDLGBOX::CANCELBUTTONHDL(PushButton*) {
    if (boxes().ask(3180))
        EndDialog(1);
    return 1;
}

short ModalDialogMAIWINDLGBOX::REFRESHBUTTONHDL(PushButton*) {
    // The success message appears only if INITIALIZE showed no error box of its own.
    if (INITIALIZE() == 0)
        boxes().info(3184);
    return 1;
}
