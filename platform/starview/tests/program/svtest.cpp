// The class library's test program: a main window with a menu, accelerators
// and a status bar, a dialog with every kind of control, a modeless status
// window, the common dialogs and each kind of box. Every action is written
// to the output pane and to standard output, for the tests that drive it.
#include "svtest_ids.h"

#include "starview.h"
#include "zelenvw.h"

#include <cstdio>
#include <memory>

namespace {

// One line to the pane and to standard output.
void say(MultiLineEdit& pane, const String& line) {
    // Flushed at once because standard output is usually buffered when it goes to a pipe, and a
    // reader would otherwise wait for the line.
    std::printf("%s\n", line.GetStr());
    std::fflush(stdout);
    // ReplaceSelected writes over the selection, so an empty selection is first set at the end of
    // the text. Without it, a line would land wherever the user last left the caret, or replace
    // text marked there.
    pane.SetSelection(Selection(SELECTION_END, SELECTION_END));
    pane.ReplaceSelected(line + "\r\n");
}

class AllControls : public ModalDialog {
public:
    // The label and the group box share number 50, and the name field and the Apply button share
    // 90. Each still gets its own resource because controls are looked up by kind as well as
    // number.
    explicit AllControls(Window* parent)
        : ModalDialog(parent, ResId(ALL_CONTROLS)), m_label(this, ResId(CTL_LABEL)), m_group(this, ResId(CTL_GROUP)),
          m_name(this, ResId(CTL_NAME)), m_password(this, ResId(CTL_PASSWORD)), m_notes(this, ResId(CTL_NOTES)),
          m_check(this, ResId(CTL_CHECK)), m_spin(this, ResId(CTL_SPIN)), m_count(this, ResId(CTL_COUNT)),
          m_list(this, ResId(CTL_LIST)), m_multi(this, ResId(CTL_MULTI)), m_apply(this, ResId(CTL_APPLY)),
          m_ok(this, ResId(CTL_OK)), m_cancel(this, ResId(CTL_CANCEL)), m_help(this, ResId(CTL_HELP)) {
        SetHelpId(3010);
        m_name.SetMaxTextLen(20);
        // The text is set before the modify handler, so filling in "Guest" does not count as a
        // change. A user's single edit then gives changes=1 in the summary.
        m_name.SetText("Guest");
        m_name.SetModifyHdl(Link(this, &AllControls::NameChanged));
        m_notes.SetText("Notes");
        m_check.Check();
        Bitmap entry(ResId(BITMAP_ENTRY));
        m_list.InsertEntry("SETUP.KVS", entry);
        m_list.InsertEntry("UPDATE.KVS", entry);
        // Position 0 puts this entry ahead of the two before it: the list reads FIRST.KVS,
        // SETUP.KVS, UPDATE.KVS, and selecting position 0 below selects FIRST.KVS.
        m_list.InsertEntry("FIRST.KVS", entry, 0);
        m_list.SelectEntryPos(0);
        m_list.SetSelectHdl(Link(this, &AllControls::ListSelected));
        for (const char* drive : { "C:", "D:", "E:", "F:" })
            m_multi.InsertEntry(drive);
        // In a multiple selection list the second call adds to the first, so C: and E: are both
        // selected and the summary starts at multi=2.
        m_multi.SelectEntryPos(0);
        m_multi.SelectEntryPos(2);
        m_spin.SetUpHdl(Link(this, &AllControls::SpinUp));
        m_spin.SetDownHdl(Link(this, &AllControls::SpinDown));
        m_apply.SetClickHdl(Link(this, &AllControls::Apply));
    }

    // What the dialog holds, one line.
    String Summary() const {
        // Built from what the controls hold at the time of the call, except for count and changes,
        // which come from members. The tests compare this line as a whole, so field names, order
        // and spacing are part of what they expect.
        String line = "name=" + m_name.GetText() + " password=" + m_password.GetText() +
                      " checked=" + String(m_check.IsChecked() ? 1 : 0) + " count=" + String(m_count_value) +
                      " list=" + m_list.GetSelectEntry() + " multi=" + String(m_multi.GetSelectEntryCount()) +
                      " changes=" + String(m_changes);
        return line;
    }

private:
    long NameChanged(Edit*) {
        ++m_changes;
        return 1;
    }
    long ListSelected(ListBox*) { return 1; }
    long SpinUp(SpinButton*) {
        // The number lives in m_count_value and the text field merely shows it. The handlers set
        // no limits, so it can go below zero: down from 0 shows -1.
        m_count.SetText(String(++m_count_value));
        return 1;
    }
    long SpinDown(SpinButton*) {
        m_count.SetText(String(--m_count_value));
        return 1;
    }
    long Apply(PushButton*) {
        // Selects the whole of the notes first, so the new text replaces them. Pressing Apply with
        // the name "Admin" leaves just "Applied Admin".
        m_notes.SetSelection(Selection(0, SELECTION_END));
        m_notes.ReplaceSelected("Applied " + m_name.GetText());
        return 1;
    }

    FixedText m_label;
    GroupBox m_group;
    Edit m_name;
    Edit m_password;
    MultiLineEdit m_notes;
    CheckBox m_check;
    SpinButton m_spin;
    FixedText m_count;
    ListBox m_list;
    MultiListBox m_multi;
    PushButton m_apply;
    OKButton m_ok;
    CancelButton m_cancel;
    HelpButton m_help;
    long m_count_value { 0 };
    int m_changes { 0 };
};

// Its text can be changed while it is shown, and its button hides it without destroying it, so the
// same object can be shown again by the main window.
class StatusWindow : public ModelessDialog {
public:
    explicit StatusWindow(Window* parent)
        : ModelessDialog(parent, ResId(STATUS_DIALOG)), m_text(this, ResId(STATUS_TEXT)), m_hide(this, ResId(STATUS_HIDE)) {
        m_hide.SetClickHdl(Link(this, &StatusWindow::HideClicked));
    }
    void Say(const String& text) { m_text.SetText(text); }

private:
    long HideClicked(PushButton*) {
        // Only hides: the main window owns this object and keeps it for the next status command.
        Hide();
        return 1;
    }
    FixedText m_text;
    PushButton m_hide;
};

class MainWindow : public WorkWindow {
public:
    MainWindow() : WorkWindow(nullptr, ResId(MAIN_WINDOW)), m_output(this, ResId(MAIN_OUTPUT)), m_status(this) {
        SetIcon(Icon(ResId(ICON_MAIN)));
        Font fixed;
        fixed.SetFamily(FAMILY_SYSTEM);
        fixed.SetPitch(PITCH_FIXED);
        fixed.SetName(SYSTEM_MONOSPACED_FONT_NAME);
        fixed.SetSize(Size(0, 10));
        m_output.SetFont(fixed);
        m_status.SetText("Ready");
        m_status.Show();
        // Lays out the pane and the status bar once by hand. A Resize raised while the base class
        // was being constructed could not have reached this class's override. It comes last
        // because the layout needs the height of the status bar.
        Resize();
    }

    // Each command that reports writes one line, a word for the action and then its result, which
    // the tests compare. The item is read from the menu, so mouse and accelerator choices take the
    // same path.
    long MenuSelected(Menu* menu) {
        switch (menu->GetCurItemId()) {
        case CMD_DIALOG: {
            AllControls dialog(this);
            // Execute returns when the dialog is closed. The object lives until the end of this
            // block, so Summary can still read its controls, after Cancel as well as OK.
            short result = dialog.Execute();
            Say("dialog " + String(result) + " " + dialog.Summary());
            break;
        }
        case CMD_STATUS:
            // Made at the first status command and kept afterwards. Later commands find the same
            // window, hidden or not, and show it again.
            if (!m_status_window)
                m_status_window = std::make_unique<StatusWindow>(this);
            m_status_window->Say("Running the test program.");
            m_status_window->Show();
            Say("status shown");
            break;
        case CMD_OPEN: {
            FileDialog files(this);
            files.SetPath("C:\\");
            files.AddFilter("Scripts (*.KVS)", "*.KVS");
            files.AddFilter("All Files (*.*)", "*.*");
            files.SetCurFilter("Scripts (*.KVS)");
            short result = files.Execute();
            Say("open " + String(result) + " " + files.GetPath());
            break;
        }
        case CMD_FONT: {
            FontDialog fonts(this);
            fonts.SetFont(m_output.GetFont());
            short result = fonts.Execute();
            // A cancelled dialog answers 0 and leaves the pane's font alone; the line below
            // reports the dialog's font in either case.
            if (result)
                m_output.SetFont(fonts.GetFont());
            Say("font " + String(result) + " " + fonts.GetFont().GetName() + " " +
                String(fonts.GetFont().GetSize().Height()));
            break;
        }
        // Goes through the overridden Close, so leaving by the menu asks the same question as
        // closing the window.
        case CMD_EXIT: Close(); break;
        case CMD_MESSAGE: Say("message " + String(MessBox(this, WB_OK, "Message", "The test went well.").Execute())); break;
        case CMD_QUERY: Say("query " + String(QueryBox(this, "Question", "Shall the test go on?").Execute())); break;
        case CMD_ZEL_QUERY: Say("zelquery " + String(RunZel(ZelQueryBox(this, 0x2040, "Maintenance Message", 757, "C:\\A.TXT",
                                                                    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                                                    nullptr, nullptr)))); break;
        case CMD_ZEL_INFO: Say("zelinfo " + String(RunZel(ZelInfoBox(this, "Information", 4201, "SETUP.KVS", nullptr, nullptr,
                                                                  nullptr, nullptr, nullptr, nullptr, nullptr, nullptr)))); break;
        case CMD_ZEL_ERROR: Say("zelerror " + String(RunZel(ZelErrorBox(this, 0x10, "Error", 9999, nullptr, nullptr, nullptr,
                                                                     nullptr, nullptr, nullptr, nullptr, nullptr, nullptr)))); break;
        case CMD_ZEL_ABOUT: Say("zelabout " + String(RunZel(ZelAboutBox(this, "StarView Test", "1.00", 0)))); break;
        case CMD_WRAP:
            // Turns the check mark over and then reads it back from the menu: an unchecked item
            // becomes checked and the line says "wrap 1".
            menu->CheckItem(CMD_WRAP, !menu->IsItemChecked(CMD_WRAP));
            Say("wrap " + String(menu->IsItemChecked(CMD_WRAP) ? 1 : 0));
            break;
        default: break;
        }
        return 1;
    }

    // Any answer but Yes keeps the window open and returns false. After Yes, the line goes to
    // standard output alone, since the pane is about to go with the window.
    bool Close() override {
        if (QueryBox(this, "StarView Test", ResId(257)).Execute() != RET_YES) {
            Say("close refused");
            return false;
        }
        std::printf("closed\n");
        std::fflush(stdout);
        return WorkWindow::Close();
    }

    void Resize() override {
        Size client = GetOutputSizePixel();
        // The pane takes the full width and the height left above the status bar: a client area
        // 300 high with a bar of 20 gives it 280.
        m_output.SetPosSizePixel(Point(0, 0), Size(client.Width(), client.Height() - m_status.GetHeight()));
    }

    void Say(const String& line) {
        say(m_output, line);
        m_status.SetText(line);
    }

private:
    static short RunZel(ZelBox* box) {
        // Takes ownership of the box, which is deleted on return, after its answer has been read;
        // callers must not keep the pointer.
        std::unique_ptr<ZelBox> owned(box);
        return owned->Execute();
    }

    MultiLineEdit m_output;
    StatusBar m_status;
    // Declared last, so it is destroyed first, while the pane, the status bar and the parent
    // window still exist.
    std::unique_ptr<StatusWindow> m_status_window;
};

class TestProgram : public Application {
public:
    // The window, menu, accelerators and help are locals handed to the application by address, so
    // they must outlive Execute. Everything is attached and the window shown before the message
    // loop starts.
    void Main(int, char*[]) override {
        MainWindow window;
        MenuBar menu(ResId(MAIN_WINDOW));
        menu.SetSelectHdl(Link(&window, &MainWindow::MenuSelected));
        SetAppWindow(&window);
        SetAppMenu(&menu);
        Accelerator keys(ResId(MAIN_WINDOW));
        InsertAccel(&keys);
        Help help;
        help.SetHelpFile("SVTEST.HLP");
        SetHelp(&help);
        EnableHelp(HELPMODE_ALL);
        window.SetText(String(ResId(256)));
        window.Show();
        window.Say("started");
        Execute();
        std::printf("ended\n");
        // The menu is detached before its destructor runs at the end of this function, so the
        // application is not left with a pointer to it.
        SetAppMenu(nullptr);
    }
};

TestProgram program;

} // namespace
