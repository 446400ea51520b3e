// Dialogs from resource templates: modal ones ending with OK or Cancel, the
// data exchange both ways, failed checks (message, focus, nothing ended),
// modeless dialogs through the program's loop, and a template that is not there.
#include "app_fixture.h"
#include "test_ids.h"

#include "win/testdriver.h"

#include <functional>
#include <string>

namespace {

// What the dialog's controls held when it had been loaded.
struct Loaded {
    std::string name;
    std::string count;
    UINT bold{0};
    UINT medium{0};
    // Starts at -2, neither an index nor the list box's -1 for no selection, so a list that was
    // never read can be told from one with nothing selected.
    int list{-2};
};

// Gives each test a way into a dialog whose DoModal does not return until it has ended: `user`
// runs from OnInitDialog and `afterOK` from OnOK, both while the window exists. The public members
// are the dialog's data, and DoDataExchange ties them to the controls.
class CDataDialog : public CDialog {
public:
    CDataDialog() : CDialog(IDD_DATA) {}

    CString m_name{"Ada"};
    int m_count{3};
    int m_bold{1};
    // Position in the radio group that starts at IDC_SMALL, not a control ID: 1 is IDC_MEDIUM, 2
    // is IDC_LARGE and -1 is none.
    int m_size{1};
    int m_list{2};
    int m_maxName{255};

    Loaded loaded;
    // Runs once the dialog is loaded, as the user would act on it.
    std::function<void(CDataDialog&)> user;
    // Runs after each OK, whether or not its check passed.
    std::function<void(CDataDialog&)> afterOK;

    BOOL OnInitDialog() override {
        // The list must have its items before CDialog::OnInitDialog runs, since that call does the
        // loading exchange and DDX_LBIndex can select index 2 only if "three" is already there.
        CListBox list;
        list.Attach(GetDlgItem(IDC_LIST)->m_hWnd);
        for (const char* item : {"one", "two", "three", "four"})
            list.AddString(item);
        BOOL result = CDialog::OnInitDialog();
        // Read after the base call, so these are the values the exchange put into the controls.
        char text[64];
        GetDlgItemText(IDC_NAME, text, sizeof text);
        loaded.name = text;
        GetDlgItemText(IDC_COUNT, text, sizeof text);
        loaded.count = text;
        loaded.bold = IsDlgButtonChecked(IDC_BOLD);
        loaded.medium = IsDlgButtonChecked(IDC_MEDIUM);
        loaded.list = list.GetCurSel();
        // The list box belongs to the dialog. Letting go of the handle here keeps the local
        // wrapper's destructor from taking the control down with it.
        list.Detach();
        // Comes last so that what a test types or checks cannot alter the values already kept in
        // `loaded`.
        if (user)
            user(*this);
        return result;
    }

protected:
    // Serves both directions: members to controls when loading, controls to members on OK. A
    // failed step throws, so the steps after it do not run and their members keep their old
    // values.
    void DoDataExchange(CDataExchange* pDX) override {
        DDX_Text(pDX, IDC_NAME, m_name);
        // Has to follow the DDX call of the same control directly, because a failed check gives
        // the focus to the control exchanged last.
        DDV_MaxChars(pDX, m_name, m_maxName);
        DDX_Text(pDX, IDC_COUNT, m_count);
        DDX_Check(pDX, IDC_BOLD, m_bold);
        DDX_Radio(pDX, IDC_SMALL, m_size);
        DDX_LBIndex(pDX, IDC_LIST, m_list);
    }
    void OnOK() override {
        // Saves through DoDataExchange and ends the dialog only if that passed. It returns
        // normally after a failure too, which is why afterOK runs in both cases.
        CDialog::OnOK();
        if (afterOK)
            afterOK(*this);
    }
};

// A key pressed and let go in the program's input, as the user types it.
void press(HWND hWnd, WPARAM vk) {
    w16drive::inject_key(hWnd, WM_KEYDOWN, vk, 1);
    // In 0xC0000001 bit 31 says the key is being released, bit 30 that it was down before, and the
    // low word is a repeat count of 1.
    w16drive::inject_key(hWnd, WM_KEYUP, vk, static_cast<LPARAM>(0xC0000001));
}

class DialogTest : public mfctest::AppTest {};

TEST_F(DialogTest, ModalDialogLoadsTheMembersAndOkSavesWhatTheUserChanged) {
    CDataDialog dialog;
    // Runs before the modal loop starts. The Return key just waits in the input until the loop
    // fetches it, after all the controls have been changed.
    dialog.user = [](CDataDialog& d) {
        d.SetDlgItemText(IDC_NAME, "Grace");
        // The blanks check that the conversion to an integer ignores space around the digits: 42
        // is stored.
        d.SetDlgItemText(IDC_COUNT, " 42 ");
        d.CheckDlgButton(IDC_BOLD, 0);
        d.CheckRadioButton(IDC_SMALL, IDC_LARGE, IDC_LARGE);
        d.SendDlgItemMessage(IDC_LIST, LB_SETCURSEL, 0);
        press(d.m_hWnd, VK_RETURN);
    };
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.loaded.name, "Ada");
    EXPECT_EQ(dialog.loaded.count, "3");
    EXPECT_EQ(dialog.loaded.bold, 1u);
    EXPECT_EQ(dialog.loaded.medium, 1u);
    EXPECT_EQ(dialog.loaded.list, 2);
    EXPECT_STREQ(dialog.m_name, "Grace");
    EXPECT_EQ(dialog.m_count, 42);
    EXPECT_EQ(dialog.m_bold, 0);
    EXPECT_EQ(dialog.m_size, 2);
    EXPECT_EQ(dialog.m_list, 0);
    EXPECT_EQ(dialog.m_hWnd, 0) << "the object lets go of the dialog when it ends";
    EXPECT_TRUE(app->boxes.empty());
}

TEST_F(DialogTest, CancelEndsWithoutSavingAndTheObjectRunsAgain) {
    CDataDialog dialog;
    dialog.m_size = -1; // no radio button checked
    dialog.user = [](CDataDialog& d) {
        d.SetDlgItemText(IDC_NAME, "changed");
        press(d.m_hWnd, VK_ESCAPE);
    };
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    // The edit held "changed" when Escape came, so the old name shows that Cancel skips the saving
    // exchange.
    EXPECT_STREQ(dialog.m_name, "Ada");
    EXPECT_EQ(dialog.loaded.medium, 0u);

    // The second run loads the members into a new window, with m_size still -1, and Return saves
    // them back without a change.
    dialog.user = [](CDataDialog& d) { press(d.m_hWnd, VK_RETURN); };
    EXPECT_EQ(dialog.DoModal(), IDOK) << "the same object runs modally again";
    EXPECT_EQ(dialog.m_size, -1) << "no radio button checked saves -1";
}

TEST_F(DialogTest, AFailedCheckShowsItsMessageFocusesTheControlAndEndsNothing) {
    // The second count is all digits but too large for an int, and gets the same message as a
    // word. The third row has a good count and a name of 12 characters against a maximum of 5.
    const struct {
        const char* name;
        const char* count;
        int maxName;
        const char* message;
        int focus;
    } cases[] = {
        {"Ada", "many", 255, "Please enter an integer.", IDC_COUNT},
        {"Ada", "99999999999", 255, "Please enter an integer.", IDC_COUNT},
        {"Grace Hopper", "4", 5, "Please enter no more than 5 characters.", IDC_NAME},
    };
    for (const auto& c : cases) {
        // Emptied for each case, so that the size of 1 checked below counts this case's message
        // alone.
        app->boxes.clear();
        CDataDialog dialog;
        dialog.m_maxName = c.maxName;
        int focus = 0;
        DWORD selection = 0;
        dialog.user = [&](CDataDialog& d) {
            d.SetDlgItemText(IDC_NAME, c.name);
            d.SetDlgItemText(IDC_COUNT, c.count);
            press(d.m_hWnd, VK_RETURN);
        };
        // Called while the dialog is still up, when focus and selection can be read. It must also
        // end the dialog: the failed OK left it running, and DoModal would otherwise not return.
        dialog.afterOK = [&](CDataDialog& d) {
            CWnd* pFocus = CWnd::GetFocus();
            focus = pFocus ? pFocus->GetDlgCtrlID() : 0;
            // EM_GETSEL packs the start in the low word and the end in the high word. For "many",
            // wholly selected, that is MAKELONG(0, 4).
            selection = static_cast<DWORD>(pFocus ? pFocus->SendMessage(EM_GETSEL) : 0);
            d.EndDialog(IDCANCEL); // the user gives up
        };
        EXPECT_EQ(dialog.DoModal(), IDCANCEL) << c.count << ": OK did not end the dialog";
        ASSERT_EQ(app->boxes.size(), 1u) << c.count;
        EXPECT_EQ(app->boxes[0].text, c.message);
        EXPECT_EQ(focus, c.focus) << c.count;
        const int length = static_cast<int>(std::string(c.focus == IDC_NAME ? c.name : c.count).size());
        EXPECT_EQ(selection, static_cast<DWORD>(MAKELONG(0, length))) << "the whole text is selected";
        // In the third case the count "4" is valid, but the name's check throws before m_count is
        // exchanged, so it stays 3 there as well.
        EXPECT_EQ(dialog.m_count, 3) << c.count << ": the bad value is not stored";
    }
}

TEST_F(DialogTest, LoadingLimitsTheEditToTheMaximum) {
    CDataDialog dialog;
    dialog.m_maxName = 4;
    dialog.user = [](CDataDialog& d) {
        // Clears the loaded "Ada", which would otherwise take up three of the four characters
        // allowed.
        d.SetDlgItemText(IDC_NAME, "");
        d.GetDlgItem(IDC_NAME)->SetFocus();
        // The virtual key of a letter is its upper-case code, so 'a' is sent as 'A'. With no Shift
        // held the edit still receives lower case.
        for (char ch : std::string("abcdef"))
            w16drive::inject_key(d.GetDlgItem(IDC_NAME)->m_hWnd, WM_KEYDOWN,
                                 static_cast<WPARAM>(ch - 'a' + 'A'));
        press(d.m_hWnd, VK_RETURN);
    };
    EXPECT_EQ(dialog.DoModal(), IDOK);
    // The edit itself dropped "e" and "f" as they were typed, so the check on OK saw four
    // characters and passed.
    EXPECT_STREQ(dialog.m_name, "abcd");
}

TEST_F(DialogTest, ModelessDialogTakesItsKeysThroughTheProgramsLoopAndCancelHidesIt) {
    CDataDialog dialog;
    ASSERT_TRUE(dialog.Create(IDD_DATA));
    dialog.ShowWindow(SW_SHOW);
    dialog.GetDlgItem(IDC_NAME)->SetFocus();
    press(dialog.GetDlgItem(IDC_NAME)->m_hWnd, VK_TAB);
    MSG msg{};
    // Looks without removing first, because PumpMessage waits for a message when the queue is
    // empty and the test would hang.
    while (::PeekMessage(&msg, 0, 0, 0, PM_NOREMOVE) && app->PumpMessage()) {
    }
    ASSERT_NE(CWnd::GetFocus(), nullptr);
    EXPECT_EQ(CWnd::GetFocus()->GetDlgCtrlID(), IDC_COUNT) << "Tab moved the focus";

    press(dialog.GetDlgItem(IDC_COUNT)->m_hWnd, VK_ESCAPE);
    while (::PeekMessage(&msg, 0, 0, 0, PM_NOREMOVE) && app->PumpMessage()) {
    }
    // The window outlives Cancel: ending a modeless dialog only hides it, and destroying it is
    // left to its owner.
    EXPECT_NE(dialog.m_hWnd, 0);
    EXPECT_FALSE(dialog.IsWindowVisible()) << "Cancel hides a modeless dialog";
}

TEST_F(DialogTest, ATemplateThatIsNotThereThrowsAResourceException) {
    for (bool modal : {true, false}) {
        // Constructing with the missing ID must not throw, since it happens outside the try block.
        // The template is looked for only in DoModal or Create.
        CDialog dialog(IDD_MISSING);
        bool thrown = false;
        try {
            if (modal)
                dialog.DoModal();
            else
                dialog.Create(IDD_MISSING);
        } catch (CResourceException* e) {
            thrown = true;
            delete e;
        }
        EXPECT_TRUE(thrown) << (modal ? "DoModal" : "Create");
        EXPECT_EQ(dialog.m_hWnd, 0);
    }
}

} // namespace
