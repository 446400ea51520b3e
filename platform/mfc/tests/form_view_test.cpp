// A form view: the frame's pane is a child dialog from its template, joined
// to the document, its controls loaded at the first update, its buttons'
// notifications in its map, and its dialog keys through the program's loop.
#include "app_fixture.h"
#include "test_ids.h"

#include "win/testdriver.h"

namespace {

class CFormDoc : public CDocument {
    // Run-time creation is required because the document template makes the document, frame and
    // view from their classes, not through calls in the test.
    DECLARE_DYNCREATE(CFormDoc)
};
IMPLEMENT_DYNCREATE(CFormDoc, CDocument)

class CTestForm : public CFormView {
    DECLARE_DYNCREATE(CTestForm)
public:
    // The template creates the form with this default constructor, so the dialog resource has to
    // be named here.
    CTestForm() : CFormView(IDD_FORM) {}
    // These starting values are what the first update writes into the controls, which the test
    // then reads back.
    CString m_title{"Shelf"};
    int m_shown{1};
    int m_applied{0};

protected:
    void DoDataExchange(CDataExchange* pDX) override {
        DDX_Text(pDX, IDC_FORM_TITLE, m_title);
        DDX_Check(pDX, IDC_FORM_SHOWN, m_shown);
    }
    // UpdateData returns false when an exchange or check fails, so m_applied counts only the
    // clicks whose values reached the members.
    void OnApply() {
        if (UpdateData(TRUE))
            ++m_applied;
    }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CTestForm, CFormView)
BEGIN_MESSAGE_MAP(CTestForm, CFormView)
ON_BN_CLICKED(IDC_FORM_APPLY, OnApply)
END_MESSAGE_MAP()

class FormViewTest : public mfctest::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        // The application keeps the template and frees it, so there is no delete here.
        app->AddDocTemplate(new CSingleDocTemplate(200, RUNTIME_CLASS(CFormDoc), RUNTIME_CLASS(CFrameWnd),
                                                   RUNTIME_CLASS(CTestForm)));
    }
    // Peeks before each pump, since PumpMessage would wait on an empty queue.
    void run() {
        MSG msg{};
        while (::PeekMessage(&msg, 0, 0, 0, PM_NOREMOVE) && app->PumpMessage()) {
        }
    }
};

TEST_F(FormViewTest, TheFormIsTheFramesPaneWithItsControlsLoadedAndItsButtonsMapped) {
    // With no file name the template makes a new document, and with it the frame and the form that
    // the test looks up next.
    CDocument* doc = app->OpenDocumentFile(nullptr);
    ASSERT_NE(doc, nullptr);
    auto* frame = dynamic_cast<CFrameWnd*>(app->m_pMainWnd);
    ASSERT_NE(frame, nullptr);
    auto* form = dynamic_cast<CTestForm*>(frame->GetActiveView());
    ASSERT_NE(form, nullptr);
    // GetNextView moves `pos` on and returns the view it stood at, here the first.
    POSITION pos = doc->GetFirstViewPosition();
    EXPECT_EQ(doc->GetNextView(pos), form);
    // The frame finds the view to lay out by this ID, so the form needs it to fill the client
    // area.
    EXPECT_EQ(form->GetDlgCtrlID(), AFX_IDW_PANE_FIRST);
    EXPECT_EQ(::GetParent(form->m_hWnd), frame->m_hWnd);
    CRect pane, client;
    form->GetWindowRect(&pane);
    frame->GetClientRect(&client);
    EXPECT_EQ(pane.Width(), client.Width()) << "the form fills the frame";

    char text[32] = "";
    form->GetDlgItemText(IDC_FORM_TITLE, text, sizeof text);
    EXPECT_STREQ(text, "Shelf");
    EXPECT_EQ(form->IsDlgButtonChecked(IDC_FORM_SHOWN), 1u);

    form->SetDlgItemText(IDC_FORM_TITLE, "Shelf two");
    form->CheckDlgButton(IDC_FORM_SHOWN, 0);
    CWnd* apply = form->GetDlgItem(IDC_FORM_APPLY);
    // Packed as in 16-bit Windows: the control ID is in wParam, the control's handle in the low
    // word of lParam and the notification code in the high word.
    form->SendMessage(WM_COMMAND, IDC_FORM_APPLY, MAKELPARAM(apply->m_hWnd, BN_CLICKED));
    EXPECT_EQ(form->m_applied, 1);
    EXPECT_STREQ(form->m_title, "Shelf two");
    EXPECT_EQ(form->m_shown, 0);

    // Tab from the title goes to the check box through the form's dialog keys.
    form->GetDlgItem(IDC_FORM_TITLE)->SetFocus();
    // The key only waits in the input. The focus moves when run() takes it through the program's
    // loop, where the form can treat it as a dialog key.
    w16drive::inject_key(form->m_hWnd, WM_KEYDOWN, VK_TAB);
    w16drive::inject_key(form->m_hWnd, WM_KEYUP, VK_TAB, static_cast<LPARAM>(0xC0000001));
    run();
    ASSERT_NE(CWnd::GetFocus(), nullptr);
    EXPECT_EQ(CWnd::GetFocus()->GetDlgCtrlID(), IDC_FORM_SHOWN);
}

} // namespace
