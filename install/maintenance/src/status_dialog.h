// The maintenance status and options dialog: the fix list with its state
// bitmaps and details, Apply, Defer, Bypass, the options editor, the daemon.
#pragma once

#include "fix_list.h"
#include "maintenance_boxes.h"
#include "options_form.h"

#include "starview.h"

#include <vector>

class ModalDialogMAIWINDLGBOX : public ModalDialog {
public:
    explicit ModalDialogMAIWINDLGBOX(Window* parent);
    // The close box is refused while a fix runs: the run is still on the
    // stack of the Apply handler.
    bool Close() override;

private:
    short FIXSTATUSLISTBOXHDL(ListBox*);
    short CHANGEMODEHDL(Window*);
    short UPCONHDL(SpinButton*);
    short DOWNCONHDL(SpinButton*);
    short UPRETHDL(SpinButton*);
    short DOWNRETHDL(SpinButton*);
    short DAEMONBUTTONHDL(PushButton*);
    short APPLYBUTTONHDL(PushButton*);
    short DEFERBUTTONHDL(PushButton*);
    short BYPASSBUTTONHDL(PushButton*);
    short UNDOBUTTONHDL(PushButton*);
    short DEFAULTBUTTONHDL(PushButton*);
    short SAVEBUTTONHDL(PushButton*);
    short OKBUTTONHDL(PushButton*);
    short REFRESHBUTTONHDL(PushButton*);
    short CANCELBUTTONHDL(PushButton*);

    short INITIALIZE();
    void SETFIXOPTIONS(OPTIONS options);
    void SETDAEMONSTATUS();
    void DISABLECONTROLS();
    void ENABLECONTROLS();

    tendrow::OptionsForm Form() const;
    void ShowForm(const tendrow::OptionsForm& form);
    void EnableContinuousGroup(bool enable);
    void EnableDetails(bool enable);
    void Spin(Edit& field, int step, int high);
    // Saves the shown options; true when saved.
    bool SaveShownOptions();
    void MarkSelected(tendrow::FixMark mark);
    // Every control of the dialog, group boxes, texts and Help included.
    std::vector<Window*> AllControls();
    const Bitmap& BitmapOf(tendrow::FixMark mark) const;
    tendrow::MaintenanceBoxes& boxes() { return m_boxes; }

    GroupBox aStatusGroup;
    FixedText aDaemonText;
    PushButton aDaemonButton;
    GroupBox aFixGroup;
    ListBox aFixList;
    FixedText aPrereqLabel;
    Edit aPrereq;
    FixedText aAffectedLabel;
    Edit aAffected;
    FixedText aDescriptionLabel;
    MultiLineEdit aDescription;
    PushButton aApply;
    PushButton aDefer;
    PushButton aBypass;
    GroupBox aOptionsGroup;
    CheckBox aAutomatic;
    CheckBox aContinuous;
    GroupBox aContinuousGroup;
    FixedText aMinutesLabel;
    Edit aMinutes;
    SpinButton aMinutesSpin;
    FixedText aHoursLabel;
    Edit aHours;
    SpinButton aHoursSpin;
    PushButton aUndo;
    PushButton aDefault;
    PushButton aSave;
    OKButton aOK;
    PushButton aRefresh;
    CancelButton aCancel;
    HelpButton aHelp;
    Bitmap aBitmaps[4];

    tendrow::FixList m_fixes;
    OPTIONS m_saved{ tendrow::DEFAULT_OPTIONS };
    tendrow::EnvironmentBoxes m_boxes;
    bool m_fix_running{ false };
};
