// CWinApp::DoMessageBox and AfxMessageBox: every message box of the program
// with the help context of its prompt, and the framework's own texts.
#include "mfc/win_app.h"

#include "mfc/exceptions.h"
#include "mfc/wnd.h"

// The help context of a prompt string, as F1 in a box asks for it.
static constexpr DWORD HID_BASE_PROMPT = 0x30000;

int CWinApp::DoMessageBox(LPCSTR lpszPrompt, UINT nType, UINT nIDPrompt) {
    const DWORD previous = m_dwPromptContext;
    if (nIDPrompt != 0)
        m_dwPromptContext = HID_BASE_PROMPT + nIDPrompt;
    HWND hWndOwner = ::GetActiveWindow();
    if (!hWndOwner && m_pMainWnd)
        hWndOwner = m_pMainWnd->m_hWnd;
    EnableModeless(FALSE);
    // F1 in the box asks for the prompt's help context.
    int result = ::MessageBoxHelp(hWndOwner, lpszPrompt, m_pszAppName, nType, m_dwPromptContext);
    EnableModeless(TRUE);
    m_dwPromptContext = previous;
    return result;
}

void CWinApp::EnableModeless(BOOL bEnable) {
    if (!bEnable) {
        if (m_nModelessDisabled++ > 0 || !m_pMainWnd || !m_pMainWnd->m_hWnd)
            return;
        // The enabled top-level windows the main window owns: its modeless boxes.
        const HWND main = m_pMainWnd->m_hWnd;
        for (HWND h = ::GetWindow(::GetDesktopWindow(), GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT))
            if (::GetWindow(h, GW_OWNER) == main && ::IsWindowEnabled(h)) {
                ::EnableWindow(h, FALSE);
                m_modelessDisabled.push_back(h);
            }
        return;
    }
    if (m_nModelessDisabled == 0 || --m_nModelessDisabled > 0)
        return;
    for (HWND h : m_modelessDisabled)
        if (::IsWindow(h))
            ::EnableWindow(h, TRUE);
    m_modelessDisabled.clear();
}

// The framework's texts, used when the program's resources do not give
// them.
static LPCSTR framework_text(UINT nID) {
    switch (nID) {
    case AFX_IDP_INVALID_FILENAME:
        return "Invalid filename.";
    case AFX_IDP_FAILED_TO_OPEN_DOC:
        return "Failed to open document.";
    case AFX_IDP_FAILED_TO_CREATE_DOC:
        return "Failed to create empty document.";
    case AFX_IDP_FAILED_TO_START_PRINT:
        return "Could not start print job.";
    case AFX_IDS_UNTITLED:
        return "Untitled";
    case AFX_IDS_IDLEMESSAGE:
        return "Ready";
    case AFX_IDP_INTERNAL_FAILURE:
        return "Internal application error.";
    case AFX_IDP_COMMAND_FAILURE:
        return "Command failed.";
    case AFX_IDP_FAILED_MEMORY_ALLOC:
        return "Insufficient memory to perform operation.";
    case AFX_IDP_PARSE_INT:
        return "Please enter an integer.";
    case AFX_IDP_PARSE_UINT:
        return "Please enter a positive integer.";
    case AFX_IDP_PARSE_STRING_SIZE:
        return "Please enter no more than %1 characters.";
    default:
        return "";
    }
}

CString AfxLoadFrameworkString(UINT nID) {
    CString text;
    if (!text.LoadString(nID))
        text = framework_text(nID);
    return text;
}

LRESULT CWinApp::ProcessWndProcException(CException* e, const MSG* pMsg) {
    if (pMsg->message == WM_CREATE)
        return -1;
    if (e->IsKindOf(RUNTIME_CLASS(CUserException)))
        return 0; // the user has been told already
    if (pMsg->message == WM_PAINT) {
        ::ValidateRect(pMsg->hwnd, nullptr);
        return 0;
    }
    UINT nIDP = AFX_IDP_INTERNAL_FAILURE;
    if (e->IsKindOf(RUNTIME_CLASS(CMemoryException)))
        nIDP = AFX_IDP_FAILED_MEMORY_ALLOC;
    else if (pMsg->message == WM_COMMAND)
        nIDP = AFX_IDP_COMMAND_FAILURE;
    AfxMessageBox(nIDP, MB_ICONSTOP);
    return 0;
}

int AfxMessageBox(LPCSTR lpszText, UINT nType, UINT nIDHelp) {
    return AfxGetApp()->DoMessageBox(lpszText, nType, nIDHelp);
}

int AfxMessageBox(UINT nIDPrompt, UINT nType, UINT nIDHelp) {
    CString text = AfxLoadFrameworkString(nIDPrompt);
    return AfxGetApp()->DoMessageBox(text, nType, nIDHelp == static_cast<UINT>(-1) ? nIDPrompt : nIDHelp);
}
