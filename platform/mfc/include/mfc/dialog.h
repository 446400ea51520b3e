// CDialog: a dialog made from a resource template, modal (DoModal) or
// modeless (Create), with its data exchange, OK and Cancel.
#pragma once

#include "mfc/wnd.h"

class CDialog : public CWnd {
    DECLARE_DYNAMIC(CDialog)
public:
    CDialog() = default; // modeless: the template is named to Create
    explicit CDialog(LPCSTR lpszTemplateName, CWnd* pParentWnd = nullptr);
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    ~CDialog() override;

    // Modeless: the dialog shows (if its template says so) and runs in the
    // program's own loop, whose translation gives it the dialog keys.
    BOOL Create(LPCSTR lpszTemplateName, CWnd* pParentWnd = nullptr);
    BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    // Modal: runs until EndDialog; answers its result, -1 when the dialog
    // could not be made. A template that does not exist throws
    // CResourceException.
    virtual int DoModal();
    // Ends a modal dialog with nResult; hides a modeless one.
    void EndDialog(int nResult);

    void GotoDlgCtrl(CWnd* pWndCtrl);
    void NextDlgCtrl() const;
    void PrevDlgCtrl() const;
    // The template's number, the dialog's help topic (0 for a named template).
    UINT GetHelpID() const;
    void SetDefID(UINT nID);
    DWORD GetDefID() const;

    // Called once the controls exist; the default loads the controls from
    // the members (UpdateData(FALSE)). TRUE: the first tab stop gets the focus.
    virtual BOOL OnInitDialog();
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // The dialog's own map, then its parent's route, then the application.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

protected:
    // OK saves and checks the controls' data, and ends with IDOK when it is
    // good; Cancel ends with IDCANCEL.
    virtual void OnOK();
    virtual void OnCancel();
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    // Around every modal run: the owner (the parent, else the main window)
    // with the program's modeless windows disabled, and their return.
    HWND PreModal();
    void PostModal();

    LPCSTR m_lpszTemplateName{nullptr};
    CWnd* m_pParentWnd{nullptr};
    BOOL m_bModal{FALSE};

    DECLARE_MESSAGE_MAP()
};

namespace mfc::detail {
// The dialog procedure of every dialog the framework makes: it subclasses
// the dialog with the framework's window procedure at its first message, so
// the object's map sees the rest, and runs OnInitDialog.
BOOL dialog_procedure(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
// The object the next dialog made by the framework belongs to.
void set_dialog_being_made(CWnd* pWnd);
// The object still waiting for its dialog's first message, or nullptr.
CWnd* dialog_being_made();
// The template of name in the resources, or nullptr.
bool dialog_template_exists(LPCSTR lpszTemplateName);
} // namespace mfc::detail
