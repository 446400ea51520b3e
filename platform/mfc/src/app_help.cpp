// CWinApp's help: the help viewer asked for the program's help file, and the
// framework's help commands.
#include "mfc/win_app.h"

#include "mfc/dialog.h"
#include "mfc/wnd.h"

// The help context of a resource (a dialog's template id) and of a prompt.
static constexpr DWORD HID_BASE_RESOURCE = 0x20000;

void CWinApp::WinHelp(DWORD dwData, UINT nCmd) {
    HWND hWnd = m_pMainWnd ? m_pMainWnd->m_hWnd : HWND(0);
    ::WinHelp(hWnd, m_pszHelpFilePath, nCmd, dwData);
}

// The topic of what shows: a message box's prompt, a framework dialog's
// template (its number), else the help file's index.
void CWinApp::OnHelp() {
    if (m_dwPromptContext != 0) {
        WinHelp(m_dwPromptContext);
        return;
    }
    for (HWND hWnd = ::GetActiveWindow(); hWnd; hWnd = ::GetParent(hWnd))
        if (auto* pDialog = dynamic_cast<CDialog*>(CWnd::FromHandlePermanent(hWnd)); pDialog)
            if (UINT nID = pDialog->GetHelpID(); nID != 0) {
                WinHelp(HID_BASE_RESOURCE + nID);
                return;
            }
    OnHelpIndex();
}

void CWinApp::OnHelpIndex() {
    WinHelp(0, HELP_INDEX);
}
void CWinApp::OnHelpUsing() {
    WinHelp(0, HELP_HELPONHELP);
}
void CWinApp::OnContextHelp() {
    OnHelp();
}
