// CWinApp: the one application object, its start and end, and the message
// loop with the framework's translation and idle processing.
#include "mfc/win_app.h"

#include "mfc/dc.h"
#include "mfc/doc_template.h"
#include "mfc/menu.h"
#include "mfc/wnd.h"
#include "shell_open_server.h"
#include "win/kernel.h"
#include "win/profile.h"

// Runs the program through one application object, which the constructor records in g_app so that
// free functions can reach it. AfxWinMain fills in the instance data and default names, calls
// InitApplication and InitInstance, then Run, and leaves through ExitInstance. Run alternates idle
// work with draining the message queue, and each message is offered to PreTranslateMessage before
// it is dispatched. Document requests are passed on to the templates in m_templateList, which the
// object owns and deletes.
IMPLEMENT_DYNAMIC(CWinApp, CCmdTarget)

static CWinApp* g_app = nullptr;

// The object has to be constructed before AfxWinMain runs, because that function finds it only
// through g_app.
CWinApp::CWinApp(LPCSTR lpszAppName) : m_pszAppName(lpszAppName) {
    g_app = this;
}

CWinApp::~CWinApp() {
    if (m_hDialogBkBrush)
        ::DeleteObject(m_hDialogBkBrush);
    if (m_hDevMode)
        ::GlobalFree(m_hDevMode);
    if (m_hDevNames)
        ::GlobalFree(m_hDevNames);
    POSITION pos = m_templateList.GetHeadPosition();
    // GetNext moves pos on before the returned template is deleted, so the loop does not depend on
    // the deleted object.
    while (pos)
        delete static_cast<CDocTemplate*>(m_templateList.GetNext(pos));
    // Another application object may have registered itself since; its pointer is then left alone.
    if (g_app == this)
        g_app = nullptr;
}

CWinApp* AfxGetApp() {
    return g_app;
}
CWnd* AfxGetMainWnd() {
    return g_app ? g_app->m_pMainWnd : nullptr;
}
HINSTANCE AfxGetInstanceHandle() {
    return g_app ? g_app->m_hInstance : HINSTANCE(0);
}
// Gives an empty string instead of null, so callers can use the result without a check.
LPCSTR AfxGetAppName() {
    return g_app && g_app->m_pszAppName ? g_app->m_pszAppName : "";
}

BOOL CWinApp::InitApplication() {
    return TRUE;
}
BOOL CWinApp::InitInstance() {
    return TRUE;
}

int CWinApp::ExitInstance() {
    // When Run ends, m_msgCur still holds WM_QUIT, whose wParam is the exit code given to
    // PostQuitMessage.
    SaveStdProfileSettings();
    m_shellOpen.reset();
    return static_cast<int>(m_msgCur.wParam);
}

BOOL CWinApp::PreTranslateMessage(MSG* pMsg) {
    // The walk goes from the target window up through its parents, so the innermost window gets
    // the first chance to consume a message. A message without a window skips the loop and goes
    // straight to the main window.
    for (HWND hWnd = pMsg->hwnd; hWnd; hWnd = ::GetParent(hWnd)) {
        CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
        // Windows without a permanent object are stepped over, but their parents are still asked.
        if (!pWnd)
            continue;
        if (pWnd->PreTranslateMessage(pMsg))
            return TRUE;
        // The main window has just declined, so stopping here keeps it from being asked a second
        // time below.
        if (pWnd == m_pMainWnd)
            return FALSE;
    }
    // A window outside the main window's tree (a modeless box) still gets
    // the main window's translation.
    return m_pMainWnd && m_pMainWnd->PreTranslateMessage(pMsg);
}

BOOL CWinApp::PumpMessage() {
    // GetMessage returns zero for WM_QUIT, and that ends Run.
    if (!::GetMessage(&m_msgCur, 0, 0, 0))
        return FALSE;
    if (!PreTranslateMessage(&m_msgCur)) {
        ::TranslateMessage(&m_msgCur);
        ::DispatchMessage(&m_msgCur);
    }
    return TRUE;
}

// Messages that do not end idle time: painting, and the mouse resting.
static bool keeps_idle(const MSG& msg, const POINT& lastMouse) {
    if (msg.message == WM_PAINT)
        return true;
    return msg.message == WM_MOUSEMOVE && msg.pt.x == lastMouse.x && msg.pt.y == lastMouse.y;
}

int CWinApp::Run() {
    POINT lastMouse{-1, -1};
    for (;;) {
        LONG lIdleCount = 0;
        MSG peeked{};
        // PM_NOREMOVE leaves a waiting message for PumpMessage. With the base OnIdle an empty
        // queue gives OnIdle(0), which returns TRUE, then OnIdle(1), which returns FALSE;
        // PumpMessage then blocks until something arrives.
        while (!::PeekMessage(&peeked, 0, 0, 0, PM_NOREMOVE) && OnIdle(lIdleCount++)) {
        }
        // The queue is drained before idle work is tried again, so a burst of messages costs one
        // round of command updates, not one per message.
        do {
            if (!PumpMessage())
                return ExitInstance();
            if (!keeps_idle(m_msgCur, lastMouse))
                lIdleCount = 0;
            if (m_msgCur.message == WM_MOUSEMOVE)
                lastMouse = m_msgCur.pt;
        } while (::PeekMessage(&peeked, 0, 0, 0, PM_NOREMOVE));
    }
}

BOOL CWinApp::OnIdle(LONG lCount) {
    // Count 0 refreshes the command state of a visible main window and its descendants; count 1
    // frees the temporary wrappers. Pointers obtained from FromHandle must therefore not be kept
    // from one message to the next.
    if (lCount <= 0) {
        if (m_pMainWnd && m_pMainWnd->m_hWnd && m_pMainWnd->IsWindowVisible()) {
            m_pMainWnd->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
            m_pMainWnd->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE);
        }
    } else if (lCount == 1) {
        CWnd::DeleteTempMap();
        CDC::DeleteTempMap();
        CGdiObject::DeleteTempMap();
        CMenu::DeleteTempMap();
    }
    return lCount < 1;
}

// ---- documents ---------------------------------------------------------------------

void CWinApp::AddDocTemplate(CDocTemplate* pTemplate) {
    m_templateList.AddTail(pTemplate);
}

// rPosition must not be null on entry; it is advanced to the next template and becomes null after
// the last.
CDocTemplate* CWinApp::GetNextDocTemplate(POSITION& rPosition) const {
    return static_cast<CDocTemplate*>(m_templateList.GetNext(rPosition));
}

CDocument* CWinApp::OpenDocumentFile(LPCSTR lpszFileName) {
    // Only the first template is used, whatever the file name. OnFileNew comes here with a null
    // name.
    POSITION pos = m_templateList.GetHeadPosition();
    return pos ? GetNextDocTemplate(pos)->OpenDocumentFile(lpszFileName) : nullptr;
}

void CWinApp::CloseAllDocuments(BOOL bEndSession) {
    for (POSITION pos = m_templateList.GetHeadPosition(); pos;)
        GetNextDocTemplate(pos)->CloseAllDocuments(bEndSession);
}

BOOL CWinApp::SaveAllModified() {
    // The first refusal ends the walk, so later templates are not asked.
    for (POSITION pos = m_templateList.GetHeadPosition(); pos;)
        if (!GetNextDocTemplate(pos)->SaveAllModified())
            return FALSE;
    return TRUE;
}

void CWinApp::AddToRecentFileList(LPCSTR lpszPathName) {
    if (m_pRecentFileList)
        m_pRecentFileList->Add(lpszPathName);
}

void CWinApp::OnFileNew() {
    OpenDocumentFile(nullptr);
}

void CWinApp::OnAppExit() {
    if (m_pMainWnd)
        m_pMainWnd->SendMessage(WM_CLOSE);
}

// ---- wait cursor -------------------------------------------------------------------------

void CWinApp::DoWaitCursor(int nCode) {
    // The count nests: +1, +1, -1, -1 gives 1, 2, 1, 0, and the old cursor returns only at 0. A
    // code of 0 shows the wait cursor again if one is active.
    m_nWaitCursorCount += nCode;
    if (m_nWaitCursorCount < 0)
        m_nWaitCursorCount = 0;
    if (m_nWaitCursorCount > 0) {
        HCURSOR previous = ::SetCursor(::LoadCursor(0, IDC_WAIT));
        // Only the outermost call saves the cursor; a nested one would save the wait cursor
        // itself.
        if (nCode > 0 && m_nWaitCursorCount == 1)
            m_hcurWaitCursorRestore = previous;
    } else if (nCode != 0) {
        ::SetCursor(m_hcurWaitCursorRestore);
    }
}

void CWinApp::EnableShellOpen() {
    // Repeated calls keep the first server, which lives until ExitInstance resets it.
    if (!m_shellOpen)
        m_shellOpen =
            std::make_unique<mfc::detail::ShellOpenServer>(m_pszExeName ? m_pszExeName : AfxGetAppName());
}

int AfxWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow) {
    CWinApp* pApp = AfxGetApp();
    if (!pApp)
        return -1;
    pApp->m_hInstance = hInstance;
    pApp->m_hPrevInstance = hPrevInstance;
    pApp->m_lpCmdLine = lpCmdLine;
    pApp->m_nCmdShow = nCmdShow;
    char path[260] = "";
    ::GetModuleFileName(hInstance, path, sizeof path);
    CString exe = path;
    // For "C:\APPS\EDIT.EXE" this leaves "EDIT.EXE", and the next step "EDIT". Without a backslash
    // ReverseFind gives -1, so Mid(0) keeps the whole text.
    exe = exe.Mid(exe.ReverseFind('\\') + 1);
    if (int dot = exe.ReverseFind('.'); dot >= 0)
        exe = exe.Left(dot);
    pApp->m_strExeName = exe;
    // The pointer refers to the CString's own buffer, so the string must stay unchanged while the
    // pointer is in use.
    pApp->m_pszExeName = pApp->m_strExeName;
    if (!pApp->m_pszAppName) {
        if (!pApp->m_strAppName.LoadString(AFX_IDS_APP_TITLE))
            pApp->m_strAppName = exe;
        pApp->m_pszAppName = pApp->m_strAppName;
    }
    if (!pApp->m_pszHelpFilePath) {
        CString help = path;
        // The dot must follow the last backslash: "C:\APP.V2\EDIT" is not cut at the directory's
        // dot and becomes "C:\APP.V2\EDIT.HLP".
        if (int dot = help.ReverseFind('.'); dot > help.ReverseFind('\\'))
            help = help.Left(dot);
        pApp->m_strHelpFilePath = help + ".HLP";
        pApp->m_pszHelpFilePath = pApp->m_strHelpFilePath;
    }
    if (!pApp->m_pszProfileName) {
        pApp->m_strProfileName = exe + ".INI";
        pApp->m_pszProfileName = pApp->m_strProfileName;
    }
    // Per-application setup is skipped when an earlier instance is already running.
    if (!hPrevInstance && !pApp->InitApplication())
        return pApp->ExitInstance();
    // A failed start runs no message loop, but ExitInstance still gets to save the settings.
    if (!pApp->InitInstance()) {
        if (pApp->m_pMainWnd)
            pApp->m_pMainWnd->DestroyWindow();
        return pApp->ExitInstance();
    }
    return pApp->Run();
}

void CWinApp::SetDialogBkColor(COLORREF clrCtlBk, COLORREF clrCtlText) {
    // The object owns one brush at a time, so the old one is deleted before it is replaced.
    if (m_hDialogBkBrush)
        ::DeleteObject(m_hDialogBkBrush);
    m_hDialogBkBrush = ::CreateSolidBrush(clrCtlBk);
    m_crDialogBk = clrCtlBk;
    m_crDialogText = clrCtlText;
}
