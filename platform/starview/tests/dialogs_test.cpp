// Dialogs and their controls: controls found by number and kind, Execute
// answering the EndDialog value, the close box asking Close, SetText not
// calling the modify handler, list positions checked, the buttons' default
// actions, spin buttons, a library's dialog shown inside the program's
// application, and the end of a program after a missing resource.
#include "app_fixture.h"

#include "starview/button.h"
#include "starview/dialog.h"
#include "starview/edit.h"
#include "starview/fixed_text.h"
#include "starview/list_box.h"
#include "starview/missing_resource.h"
#include "starview/res_mgr.h"
#include "starview/spin_button.h"

#include <cstdio>
#include <cstdlib>

namespace {

using Dialogs = sv_test::AppTest;

// The change-password dialog of the test resources, with its controls that
// share numbers.
class Password : public ModalDialog {
public:
    // The base is constructed before the members, so the dialog exists by the time each member
    // looks for its control in it.
    Password() : ModalDialog(nullptr, ResId(256)) {}
    FixedText label { this, ResId(50) };
    GroupBox group { this, ResId(50) };
    Edit password { this, ResId(90) };
    PushButton cancel { this, ResId(90) };
    MultiLineEdit output { this, ResId(1) };
    PushButton load { this, ResId(1) };
    MultiListBox domains { this, ResId(20) };
    ListBox names { this, ResId(21) };
    CheckBox automatic { this, ResId(41) };
    SpinButton spin { this, ResId(46) };

    // Taking void* lets one handler serve both the edit's modify link and the help button's click
    // link.
    long Count(void*) { return ++calls; }
    long EndWith7(PushButton*) {
        EndDialog(7);
        return 1;
    }
    // Refuses the first request and passes later ones on. closes counts the refused one too.
    bool Close() override {
        ++closes;
        return closes > 1 && ModalDialog::Close();
    }
    int calls { 0 };
    int closes { 0 };
};

std::string class_of(HWND hwnd) {
    char name[32] = {};
    GetClassName(hwnd, name, sizeof name);
    return name;
}

TEST_F(Dialogs, OneNumberNamesAControlOfEachKind) {
    Password d;
    ASSERT_NE(d.GetHandle(), 0);
    // label and group ask for number 50, password and cancel for 90, output and load for 1. The
    // window class shows that each got the control of its own kind.
    const std::vector<std::pair<Window*, std::string>> controls {
        { &d.label, "STATIC" }, { &d.group, "BUTTON" }, { &d.password, "EDIT" },
        { &d.cancel, "BUTTON" }, { &d.output, "EDIT" }, { &d.load, "BUTTON" },
    };
    for (auto& [control, cls] : controls) {
        ASSERT_NE(control->GetHandle(), 0) << cls;
        EXPECT_EQ(class_of(control->GetHandle()), cls);
    }
    EXPECT_NE(d.label.GetHandle(), d.group.GetHandle());
    EXPECT_STREQ(d.group.GetText(), "Domain(s)");
    EXPECT_STREQ(d.cancel.GetText(), "Cancel");
    EXPECT_STREQ(d.load.GetText(), "~Load...");
    // Both kinds of edit have the class EDIT, so the multi-line one is told by its style.
    EXPECT_NE(GetWindowLong(d.output.GetHandle(), GWL_STYLE) & ES_MULTILINE, 0);
    EXPECT_FALSE(d.IsVisible()) << "made hidden";
}

TEST_F(Dialogs, ExecuteAnswersWhatEndedTheDialog) {
    {
        Password d;
        d.cancel.SetClickHdl(Link(&d, &Password::EndWith7));
        // The press is scripted beforehand, because Execute returns only once the dialog has
        // ended. Pressing Cancel runs EndWith7, whose EndDialog value becomes the answer.
        w16drive::script_answers({ w16drive::press("Cancel") });
        EXPECT_EQ(d.Execute(), 7);
        EXPECT_FALSE(d.IsVisible());
        d.password.SetText("kept");
        EXPECT_STREQ(d.password.GetText(), "kept") << "the controls live on after Execute";
    }
    // Read after the dialog is gone; the record of what was shown does not depend on it.
    ASSERT_EQ(w16drive::shown().size(), 1u);
    EXPECT_EQ(w16drive::shown()[0].caption, "Change password");
    EXPECT_EQ(w16drive::shown()[0].answer, 7);
}

TEST_F(Dialogs, TheCloseBoxAsksCloseWhichMayRefuse) {
    Password d;
    // Both messages are posted, so they wait in the queue until Execute's loop takes them. Close
    // refuses the first and lets the second through, which ends the dialog with RET_CANCEL.
    PostMessage(d.GetHandle(), WM_SYSCOMMAND, SC_CLOSE, 0); // refused
    PostMessage(d.GetHandle(), WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_EQ(d.Execute(), RET_CANCEL);
    EXPECT_EQ(d.closes, 2);
}

TEST_F(Dialogs, SetTextDoesNotCallTheModifyHandlerTypingDoes) {
    Password d;
    d.password.SetModifyHdl(Link(&d, &Password::Count));
    d.password.SetText("1");
    EXPECT_EQ(d.calls, 0);
    EXPECT_STREQ(d.password.GetText(), "1");
    // WM_CHAR is what typing sends to the control, so this change takes the user's path and the
    // handler hears it.
    SendMessage(d.password.GetHandle(), WM_CHAR, 'x', 1);
    EXPECT_EQ(d.calls, 1);
    // The edit already holds two characters, the 1 and the x. With a limit of 3, one of the six
    // letters typed next is taken and the others are refused.
    d.password.SetMaxTextLen(3);
    for (char c : std::string("abcdef"))
        SendMessage(d.password.GetHandle(), WM_CHAR, static_cast<WPARAM>(c), 1);
    EXPECT_EQ(d.password.GetText().Len(), 3u);
}

TEST_F(Dialogs, AMultiLineEditSelectsToTheEndAndReplaces) {
    Password d;
    d.output.SetText("Program loaded.\r\n");
    // With both ends at the end of the text the selection is empty, so replacing it appends.
    d.output.SetSelection(Selection(SELECTION_END, SELECTION_END));
    d.output.ReplaceSelected("Done.");
    EXPECT_STREQ(d.output.GetText(), "Program loaded.\r\nDone.");
    // "Program " is eight characters long, so position 8 is the l of "loaded.". The selection runs
    // across the line break, whose two characters are part of the text.
    d.output.SetSelection(Selection(8, SELECTION_END));
    EXPECT_STREQ(d.output.GetSelected(), "loaded.\r\nDone.");
    d.output.Copy();
    // The clipboard has to be open while its data is read. The handle stays the clipboard's, so it
    // is locked and unlocked but not freed.
    ASSERT_TRUE(OpenClipboard(d.GetHandle()));
    HANDLE data = GetClipboardData(CF_TEXT);
    ASSERT_NE(data, 0);
    EXPECT_STREQ(static_cast<const char*>(GlobalLock(data)), "loaded.\r\nDone.");
    GlobalUnlock(data);
    CloseClipboard();
    // The control was read-only all along: SetText and ReplaceSelected work on it from the program
    // all the same.
    EXPECT_TRUE(d.output.IsReadOnly());
    d.output.SetReadOnly(false);
    EXPECT_FALSE(d.output.IsReadOnly());
}

TEST_F(Dialogs, ListPositionsOutOfRangeDoNothing) {
    Password d;
    EXPECT_EQ(d.names.InsertEntry("SETUP"), 0);
    EXPECT_EQ(d.names.InsertEntry("UPDATE"), 1);
    // Inserting at 0 moves SETUP to 1 and UPDATE to 2, the positions the checks below rely on.
    EXPECT_EQ(d.names.InsertEntry("FIRST", 0), 0);
    EXPECT_EQ(d.names.GetEntryCount(), 3);
    EXPECT_STREQ(d.names.GetEntry(2), "UPDATE");
    EXPECT_EQ(d.names.GetEntryPos("update"), 2) << "searched ignoring case";
    EXPECT_EQ(d.names.GetEntryPos("NONE"), LISTBOX_ENTRY_NOTFOUND);
    EXPECT_STREQ(d.names.GetEntry(99), "");
    d.names.RemoveEntry(99);
    EXPECT_EQ(d.names.GetEntryCount(), 3);
    // Nothing was selected before, and a position past the end must not change that.
    d.names.SelectEntryPos(99);
    EXPECT_EQ(d.names.GetSelectEntryPos(), LISTBOX_ENTRY_NOTFOUND);
    EXPECT_STREQ(d.names.GetSelectEntry(), "");
    d.names.SelectEntry("SETUP");
    EXPECT_EQ(d.names.GetSelectEntryPos(), 1);
    EXPECT_STREQ(d.names.GetSelectEntry(), "SETUP");
    // FIRST goes, so SETUP moves up from 1 to 0.
    d.names.RemoveEntry(0);
    EXPECT_STREQ(d.names.GetEntry(0), "SETUP");

    for (const char* domain : { "A", "B", "C", "D" })
        d.domains.InsertEntry(domain);
    // Positions 1 and 3 become selected, and 7 does not exist, which leaves a count of 2.
    // GetSelectEntry counts among the selected entries only: index 1 is the second of them, D, and
    // index 2 is past the last.
    d.domains.SelectEntryPos(1);
    d.domains.SelectEntryPos(3);
    d.domains.SelectEntryPos(7);
    EXPECT_EQ(d.domains.GetSelectEntryCount(), 2);
    EXPECT_STREQ(d.domains.GetSelectEntry(1), "D");
    EXPECT_EQ(d.domains.GetSelectEntryPos(2), LISTBOX_ENTRY_NOTFOUND);
    // With false the entry is deselected, leaving D alone.
    d.domains.SelectEntryPos(1, false);
    EXPECT_EQ(d.domains.GetSelectEntryCount(), 1);
    d.domains.Clear();
    EXPECT_EQ(d.domains.GetEntryCount(), 0);
}

TEST_F(Dialogs, HandlersHearClicksSelectionsAndSpins) {
    Password d;
    struct Heard {
        std::vector<std::string> what;
        // The comma expression records the event first and then answers 1. All five handlers write
        // to one vector, so the final check covers their order as well.
        long Select(ListBox* l) { return what.push_back("select " + std::string(l->GetSelectEntry())), 1; }
        long Click(CheckBox* c) { return what.push_back(c->IsChecked() ? "checked" : "unchecked"), 1; }
        long Up(SpinButton*) { return what.push_back("up"), 1; }
        long Down(SpinButton*) { return what.push_back("down"), 1; }
        long Focus(Window*) { return what.push_back("focus"), 1; }
    } heard;
    d.names.InsertEntry("ONE");
    d.names.InsertEntry("TWO");
    d.names.SetSelectHdl(Link(&heard, &Heard::Select));
    d.automatic.SetClickHdl(Link(&heard, &Heard::Click));
    d.spin.SetUpHdl(Link(&heard, &Heard::Up));
    d.spin.SetDownHdl(Link(&heard, &Heard::Down));
    d.password.SetGetFocusHdl(Link(&heard, &Heard::Focus));
    d.Show();
    w16drive::select_item(d.GetHandle(), 21, "TWO");
    w16drive::press_control(d.GetHandle(), "Automatic");
    w16drive::pump();
    RECT spin {};
    GetClientRect(d.spin.GetHandle(), &spin);
    // A press near the top edge counts as up and one near the bottom edge as down. The client
    // rectangle starts at 0, so bottom - 2 still lies inside the control. Each press gets its
    // release before the next begins.
    SendMessage(d.spin.GetHandle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 1));
    SendMessage(d.spin.GetHandle(), WM_LBUTTONUP, 0, MAKELPARAM(2, 1));
    SendMessage(d.spin.GetHandle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, spin.bottom - 2));
    SendMessage(d.spin.GetHandle(), WM_LBUTTONUP, 0, MAKELPARAM(2, spin.bottom - 2));
    d.password.GrabFocus();
    EXPECT_EQ(heard.what, (std::vector<std::string> { "select TWO", "checked", "up", "down", "focus" }));
    EXPECT_TRUE(d.automatic.IsChecked());
    d.automatic.Check(false);
    EXPECT_FALSE(d.automatic.IsChecked());
}

TEST_F(Dialogs, ControlsShowHideEnableAndDisable) {
    Password d;
    // IsWindowVisible also asks the parents. The dialog is made hidden, so without this its
    // controls would count as invisible even after their own Show.
    d.Show();
    d.load.Disable();
    EXPECT_FALSE(d.load.IsEnabled());
    d.load.Enable();
    EXPECT_TRUE(d.load.IsEnabled());
    d.cancel.Hide();
    EXPECT_FALSE(d.cancel.IsVisible());
    d.cancel.Show();
    EXPECT_TRUE(d.cancel.IsVisible());
    d.names.GrabFocus();
    EXPECT_TRUE(d.names.HasFocus());
}

TEST_F(Dialogs, OKCancelAndHelpButtonsHaveTheirOwnActions) {
    Help help;
    help.SetHelpFile("KAVI.HLP");
    app.SetHelp(&help);
    Password d;
    d.SetHelpId(3026);
    // d.load, help_button and ok all stand for the push button numbered 1. The one attached last
    // receives its messages, so pressing "~Load..." acts as OK and calls no help.
    HelpButton help_button(&d, ResId(1));
    OKButton ok(&d, ResId(1));
    w16drive::script_answers({ w16drive::press("~Load...") });
    EXPECT_EQ(d.Execute(), RET_OK);
    ASSERT_EQ(w16drive::help_calls().size(), 0u);
    // Called directly, since a press on the control would reach ok. The help id set on the dialog
    // comes back as the data of the help call.
    help_button.Click();
    ASSERT_EQ(w16drive::help_calls().size(), 1u);
    EXPECT_EQ(w16drive::help_calls()[0].file, "KAVI.HLP");
    EXPECT_EQ(w16drive::help_calls()[0].data, 3026u);
    help_button.SetClickHdl(Link(&d, &Password::Count));
    help_button.Click();
    EXPECT_EQ(w16drive::help_calls().size(), 1u) << "a click handler replaces the help";
    EXPECT_EQ(d.calls, 1);
}

TEST_F(Dialogs, ALibrarysDialogShowsInsideTheProgramsApplication) {
    HINSTANCE module = LoadLibrary("SVMODULE");
    // LoadLibrary reports failure by a value of 32 or less, so a test against 0 would not be
    // enough.
    ASSERT_GT(module, 32);
    // GetProcAddress gives an untyped address; the cast must match the signature of the exported
    // function.
    auto own_dialog = reinterpret_cast<int (*)(int*)>(GetProcAddress(module, "SVMODULE_OWN_DIALOG"));
    ASSERT_NE(own_dialog, nullptr);
    // Kept to check that the library's dialog puts the program's resource manager back when it
    // ends.
    ResMgr* program = ResMgr::GetCurrent();
    w16drive::script_answers({ w16drive::press("OK") });
    // Starts at 0, so that a 1 can only come from the call.
    int found_application = 0;
    EXPECT_EQ(own_dialog(&found_application), RET_OK);
    EXPECT_EQ(found_application, 1);
    EXPECT_EQ(ResMgr::GetCurrent(), program) << "the program's manager is current again";
    ASSERT_EQ(w16drive::shown().size(), 1u);
    EXPECT_EQ(w16drive::shown()[0].caption, "Check Password Age");
    ASSERT_FALSE(w16drive::shown()[0].controls.empty());
    EXPECT_EQ(w16drive::shown()[0].controls[0].text, "Change Password Error");
    // Comes last, because own_dialog points into the module and is invalid once it is unloaded.
    FreeLibrary(module);
}

using DialogsDeathTest = Dialogs;

// The missing resource's box, as the answerer recorded it, to standard error
// at the program's end.
void report_box() {
    for (const w16drive::Shown& s : w16drive::shown())
        std::fprintf(stderr, "box \"%s\": %s\n", s.caption.c_str(), s.text.c_str());
}

TEST_F(DialogsDeathTest, AMissingControlShowsABoxAndEndsTheProgram) {
    // In this style the child process starts the test program anew and runs up to the statement,
    // instead of carrying on from a fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The statement runs in the child process. report_box is registered first, because the missing
    // control ends the program inside its constructor. The pattern is matched against the child's
    // standard error, which is why the box is printed there.
    EXPECT_EXIT(
        {
            std::atexit(report_box);
            Password d;
            PushButton missing(&d, ResId(999));
        },
        testing::ExitedWithCode(MISSING_RESOURCE_EXIT),
        "box \"Resource not found\": Resource push button 999 not found in STARVIEW_TESTS.EXE\\.");
}

} // namespace
