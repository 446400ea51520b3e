// CDialog: modal and modeless dialogs from resource templates, reached by
// the framework's window procedure from their first message on.
#include "mfc/dialog.h"

#include "mfc/exceptions.h"
#include "mfc/message_map.h"
#include "mfc/module_state.h"
#include "mfc/win_app.h"

#include "win/resources.h"

// Runs modal and modeless dialogs from templates and ties each window to its C++ object before
// WM_INITDIALOG is handled. DoModal and Create put the object in one global slot; the dialog
// procedure takes it from there at the first message of a window it does not know, and subclasses
// that window. OnInitDialog then fills the controls, and OnOK reads them back before EndDialog.
// With a single slot, only one dialog can be waiting for its window at a time.
IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
ON_COMMAND(IDOK, OnOK)
ON_COMMAND(IDCANCEL, OnCancel)
ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

namespace mfc::detail {
namespace {
CWnd* g_dialog_being_made = nullptr;
}

void set_dialog_being_made(CWnd* pWnd) {
    g_dialog_being_made = pWnd;
}
CWnd* dialog_being_made() {
    return g_dialog_being_made;
}

bool dialog_template_exists(LPCSTR lpszTemplateName) {
    return lpszTemplateName &&
           res::find_dialog(AfxGetResourceHandle(), res::id_from(lpszTemplateName)) != nullptr;
}

BOOL dialog_procedure(HWND hWnd, UINT message, WPARAM, LPARAM) {
    CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
    if (!pWnd && g_dialog_being_made) {
        pWnd = g_dialog_being_made;
        // Emptied at once, so that the next unknown window is not tied to this object as well.
        g_dialog_being_made = nullptr;
        pWnd->SubclassWindow(hWnd); // the dialog class's procedure stays below ours
    }
    // FALSE leaves the message to the dialog manager's own handling.
    if (message != WM_INITDIALOG)
        return FALSE;
    auto* pDialog = dynamic_cast<CDialog*>(pWnd);
    if (!pDialog)
        return TRUE;
    // An exception must not unwind through the system code that is creating the dialog, so it is
    // reported and freed here. The dialog stays open, with the default focus.
    try {
        return pDialog->OnInitDialog();
    } catch (CException* e) {
        MSG msg{};
        msg.hwnd = hWnd;
        msg.message = message;
        if (CWinApp* pApp = AfxGetApp())
            pApp->ProcessWndProcException(e, &msg);
        delete e;
        return TRUE;
    }
}

} // namespace mfc::detail

CDialog::CDialog(LPCSTR lpszTemplateName, CWnd* pParentWnd)
    : m_lpszTemplateName(lpszTemplateName), m_pParentWnd(pParentWnd) {}

// The number travels inside the pointer value, so the name must not be read as a string without a
// test; GetHelpID takes it out again.
CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_lpszTemplateName(MAKEINTRESOURCE(nIDTemplate)), m_pParentWnd(pParentWnd) {}

CDialog::~CDialog() {
    // The derived part of the object is already gone, so virtual calls made during the destruction
    // reach CDialog's own versions.
    if (m_hWnd)
        DestroyWindow();
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd) {
    return Create(MAKEINTRESOURCE(nIDTemplate), pParentWnd);
}

BOOL CDialog::Create(LPCSTR lpszTemplateName, CWnd* pParentWnd) {
    m_lpszTemplateName = lpszTemplateName;
    m_pParentWnd = pParentWnd;
    if (!mfc::detail::dialog_template_exists(lpszTemplateName))
        AfxThrowResourceException();
    HWND hWndParent = pParentWnd ? pParentWnd->m_hWnd : HWND(0);
    // Set before the window is made, because OnInitDialog runs inside the creation call and may
    // already call EndDialog.
    m_bModal = FALSE;
    mfc::detail::set_dialog_being_made(this);
    HWND hWnd = ::CreateDialogParam(AfxGetResourceHandle(), lpszTemplateName, hWndParent,
                                    mfc::detail::dialog_procedure, 0);
    // Cleared again for a creation that failed before any message came, which would leave this
    // object for the next dialog's window.
    mfc::detail::set_dialog_being_made(nullptr);
    return hWnd != 0;
}

HWND CDialog::PreModal() {
    HWND hWndParent = m_pParentWnd ? m_pParentWnd->m_hWnd : HWND(0);
    // Without a parent of its own the dialog is owned by the main window, which the system
    // disables while the dialog runs.
    if (!hWndParent && AfxGetMainWnd())
        hWndParent = AfxGetMainWnd()->m_hWnd;
    // Needs the matching call in PostModal, or the application's modeless windows stay disabled.
    if (CWinApp* pApp = AfxGetApp())
        pApp->EnableModeless(FALSE);
    m_bModal = TRUE;
    return hWndParent;
}

void CDialog::PostModal() {
    m_bModal = FALSE;
    if (CWinApp* pApp = AfxGetApp())
        pApp->EnableModeless(TRUE);
}

int CDialog::DoModal() {
    if (!mfc::detail::dialog_template_exists(m_lpszTemplateName))
        AfxThrowResourceException();
    HWND hWndParent = PreModal();
    mfc::detail::set_dialog_being_made(this);
    // Returns when EndDialog ends the dialog's own message loop, with the number given there, or
    // -1 if the dialog could not be made.
    const int result = ::DialogBoxParam(AfxGetResourceHandle(), m_lpszTemplateName, hWndParent,
                                        mfc::detail::dialog_procedure, 0);
    mfc::detail::set_dialog_being_made(nullptr);
    PostModal();
    return result;
}

void CDialog::EndDialog(int nResult) {
    if (!m_hWnd)
        return;
    // A modeless dialog has no loop to end, so it is only hidden: window and object live on and it
    // can be shown again.
    if (m_bModal)
        ::EndDialog(m_hWnd, nResult);
    else
        ShowWindow(SW_HIDE);
}

BOOL CDialog::OnInitDialog() {
    // This also attaches the controls named by DDX_Control, so an override calls the base before
    // it uses them. TRUE lets the dialog manager set the focus; an override that has set it
    // returns FALSE.
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK() {
    if (!UpdateData(TRUE))
        return; // the check's message was shown and the focus is on the control
    EndDialog(IDOK);
}

void CDialog::OnCancel() {
    // No exchange takes place, so the members keep the values they had.
    EndDialog(IDCANCEL);
}

void CDialog::GotoDlgCtrl(CWnd* pWndCtrl) {
    // The 1 marks wParam as a window handle. With 0 there, as in the next two methods, wParam is
    // the direction: 0 forward, 1 back.
    if (m_hWnd && pWndCtrl && pWndCtrl->m_hWnd)
        SendMessage(WM_NEXTDLGCTL, static_cast<WPARAM>(pWndCtrl->m_hWnd), 1);
}
void CDialog::NextDlgCtrl() const {
    SendMessage(WM_NEXTDLGCTL, 0, 0);
}
void CDialog::PrevDlgCtrl() const {
    SendMessage(WM_NEXTDLGCTL, 1, 0);
}
UINT CDialog::GetHelpID() const {
    const res::Id id = m_lpszTemplateName ? res::id_from(m_lpszTemplateName) : res::Id{};
    // A template known by name has no number and gives 0.
    return id.name ? 0 : id.number;
}
void CDialog::SetDefID(UINT nID) {
    SendMessage(DM_SETDEFID, nID);
}
DWORD CDialog::GetDefID() const {
    return static_cast<DWORD>(SendMessage(DM_GETDEFID));
}

BOOL CDialog::PreTranslateMessage(MSG* pMsg) {
    // A modal dialog's loop does this itself; a modeless one gets its keys here.
    if (m_bModal || !m_hWnd)
        return FALSE;
    if (pMsg->hwnd != m_hWnd && !::IsChild(m_hWnd, pMsg->hwnd))
        return FALSE;
    // IsDialogMessage has already dispatched what it accepts, so TRUE must keep the caller from
    // dispatching it again.
    return ::IsDialogMessage(m_hWnd, pMsg);
}

BOOL CDialog::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    // Commands the dialog leaves (printer set-up, help) go on as the
    // parent would route them, and to the application.
    if (CWnd* pParent = m_pParentWnd ? m_pParentWnd : CWnd::FromHandlePermanent(::GetParent(m_hWnd)))
        if (pParent->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
            return TRUE;
    CWinApp* pApp = AfxGetApp();
    return pApp && pApp->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// The colours SetDialogBkColor chose, for the dialog and its static
// controls, buttons and message boxes' texts; the default look otherwise.
HBRUSH CDialog::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
    CWinApp* pApp = AfxGetApp();
    HBRUSH brush = pApp ? pApp->GetDialogBkBrush() : HBRUSH(0);
    if (brush && (nCtlColor == CTLCOLOR_DLG || nCtlColor == CTLCOLOR_STATIC || nCtlColor == CTLCOLOR_BTN ||
                  nCtlColor == CTLCOLOR_MSGBOX)) {
        // The brush fills only the area; the cells behind the text take the DC's background
        // colour, so both are set. A brush here also means pApp is not null.
        pDC->SetBkColor(pApp->GetDialogBkColor());
        pDC->SetTextColor(pApp->GetDialogTextColor());
        return brush;
    }
    return CWnd::OnCtlColor(pDC, pWnd, nCtlColor);
}
