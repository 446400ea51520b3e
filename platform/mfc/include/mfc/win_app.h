// CWinApp: the program's application object, its start and end, the message
// loop with idle processing, documents, profile, recent files, message
// boxes, wait cursor, printer and the shell's open of a file.
#pragma once

#include "mfc/cmd_target.h"
#include "mfc/ptr_list.h"
#include "mfc/recent_file_list.h"
#include "mfc/string.h"

#include "win/gdi.h"
#include "win/user.h"

#include <memory>
#include <vector>

class CDC;
class CPrintDialog;
struct PRINTDLG;
class CException;
class CDocTemplate;
class CDocument;
class CWnd;
namespace mfc::detail {
class ShellOpenServer;
}

class CWinApp : public CCmdTarget {
    DECLARE_DYNAMIC(CWinApp)
public:
    // One application object per program; the constructor makes it the one
    // AfxGetApp answers.
    explicit CWinApp(LPCSTR lpszAppName = nullptr);
    ~CWinApp() override;

    LPCSTR m_pszAppName{nullptr}; // the title; string AFX_IDS_APP_TITLE unless given
    HINSTANCE m_hInstance{0};
    HINSTANCE m_hPrevInstance{0};
    LPSTR m_lpCmdLine{nullptr};
    int m_nCmdShow{SW_SHOWNORMAL};
    CWnd* m_pMainWnd{nullptr};
    LPCSTR m_pszProfileName{nullptr}; // the private profile, or nullptr for WIN.INI
    LPCSTR m_pszExeName{nullptr};
    DWORD m_dwPromptContext{0};        // the help context of the message box showing
    LPCSTR m_pszHelpFilePath{nullptr}; // the program's help file: its path with .HLP

    virtual BOOL InitApplication();
    virtual BOOL InitInstance();
    virtual int ExitInstance();
    // The message loop until WM_QUIT; answers ExitInstance's code.
    virtual int Run();
    // Takes and dispatches one message; FALSE on WM_QUIT.
    BOOL PumpMessage();
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    // Work done while the queue is empty: nCount 0 updates the command items
    // of the main window's bars, 1 deletes the temporary objects. TRUE while
    // more idle work is left.
    virtual BOOL OnIdle(LONG lCount);

    // Documents.
    void AddDocTemplate(CDocTemplate* pTemplate);
    POSITION GetFirstDocTemplatePosition() const { return m_templateList.GetHeadPosition(); }
    CDocTemplate* GetNextDocTemplate(POSITION& rPosition) const;
    virtual CDocument* OpenDocumentFile(LPCSTR lpszFileName);
    void CloseAllDocuments(BOOL bEndSession);
    BOOL SaveAllModified();
    virtual void AddToRecentFileList(LPCSTR lpszPathName);

    // Profile: the private profile m_pszProfileName, or WIN.INI.
    CString GetProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszDefault = nullptr);
    BOOL WriteProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszValue);
    UINT GetProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nDefault);
    BOOL WriteProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nValue);
    // The recent-file list of nMaxMRU entries, read from the profile now and
    // written back at exit.
    void LoadStdProfileSettings(UINT nMaxMRU = 4);
    void SaveStdProfileSettings();

    // Every message box of the framework and of AfxMessageBox comes here;
    // the program's modeless windows are disabled while it shows.
    virtual int DoMessageBox(LPCSTR lpszPrompt, UINT nType, UINT nIDPrompt);
    // FALSE disables the modeless windows the main window owns, TRUE gives
    // back what the matching FALSE took; calls nest.
    virtual void EnableModeless(BOOL bEnable);
    // A framework exception a window's handler let out: reported (except
    // for WM_CREATE, which fails, and WM_PAINT, whose update is dropped);
    // the answer is the message's result.
    virtual LRESULT ProcessWndProcException(CException* e, const MSG* pMsg);
    // nCode 1 begins, -1 ends, 0 shows the wait cursor again.
    virtual void DoWaitCursor(int nCode);

    // The printer: the application's (the default one of WIN.INI until
    // printer set-up chooses another) as the print dialog's blocks, a DC of
    // it, and the print dialog run with it (OK keeps the printer chosen).
    BOOL GetPrinterDeviceDefaults(PRINTDLG* pPrintDlg);
    BOOL CreatePrinterDC(CDC& dc);
    int DoPrintDialog(CPrintDialog* pPD);

    // The background and text colour of the framework's dialogs and their
    // static controls and buttons.
    void SetDialogBkColor(COLORREF clrCtlBk = RGB(192, 192, 192), COLORREF clrCtlText = RGB(0, 0, 0));
    HBRUSH GetDialogBkBrush() const { return m_hDialogBkBrush; }
    COLORREF GetDialogBkColor() const { return m_crDialogBk; }
    COLORREF GetDialogTextColor() const { return m_crDialogText; }

    // Takes the shell's open of a file into this running program over DDE
    // (service: the program's name, topic "system", execute [open("path")]).
    void EnableShellOpen();

    CRecentFileList* m_pRecentFileList{nullptr};

    // Asks the help viewer for the program's help file (HELP_CONTEXT with
    // the context, HELP_INDEX, ...), on behalf of the main window.
    virtual void WinHelp(DWORD dwData, UINT nCmd = HELP_CONTEXT);

    // Command handlers a program maps to the framework's commands.
    void OnFileNew();
    // The open dialog with the templates' filters; the file chosen opens.
    void OnFileOpen();
    // The print set-up dialog; the printer chosen becomes the application's.
    void OnFilePrintSetup();
    void OnAppExit();
    // Help: the topic of the message box or dialog showing, else the index.
    void OnHelp();
    void OnHelpIndex();
    void OnHelpUsing();
    void OnContextHelp();

protected:
    CPtrList m_templateList;
    int m_nWaitCursorCount{0};
    HCURSOR m_hcurWaitCursorRestore{0};
    std::unique_ptr<mfc::detail::ShellOpenServer> m_shellOpen;
    std::unique_ptr<CRecentFileList> m_recentFiles;
    int m_nModelessDisabled{0};           // EnableModeless(FALSE) calls not yet undone
    std::vector<HWND> m_modelessDisabled; // the windows they disabled
    HGLOBAL m_hDevMode{0};                // the application's printer, 0 until first asked
    HGLOBAL m_hDevNames{0};
    HBRUSH m_hDialogBkBrush{0}; // 0 until SetDialogBkColor
    COLORREF m_crDialogBk{0};
    COLORREF m_crDialogText{0};
    MSG m_msgCur{};           // the message being handled by the loop
    CString m_strAppName;     // what m_pszAppName, m_pszExeName and
    CString m_strExeName;     // m_pszProfileName point into when the
    CString m_strProfileName; // framework chose them
    CString m_strHelpFilePath;

    friend int AfxWinMain(HINSTANCE, HINSTANCE, LPSTR, int);
};

CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();
HINSTANCE AfxGetInstanceHandle();
LPCSTR AfxGetAppName();

// The framework's WinMain: the application's start, loop and end.
int AfxWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow);

// A message box through the application's DoMessageBox; nIDHelp is the
// help context (0: the prompt's string id for the id form).
int AfxMessageBox(LPCSTR lpszText, UINT nType = 0, UINT nIDHelp = 0);
int AfxMessageBox(UINT nIDPrompt, UINT nType = 0, UINT nIDHelp = static_cast<UINT>(-1));
// A string of the program's resources, else the framework's own text of
// that id (empty when it has none).
CString AfxLoadFrameworkString(UINT nID);
