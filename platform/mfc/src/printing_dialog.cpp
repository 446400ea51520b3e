// The printing box: a small window of static texts and a Cancel button,
// made in code (the library has no resources of its own).
#include "printing_dialog.h"

#include "mfc/framework_ids.h"
#include "mfc/win_app.h"

#include "win/kernel.h"

namespace mfc::detail {
namespace {

// One flag for the whole process, which lets the static UserAborted answer without a box object.
// The constructor clears it and OnCommand sets it, so it keeps its value after a box is gone,
// until the next one is built.
BOOL g_user_abort = FALSE;

constexpr int IDC_PRINT_PAGE = 100;

} // namespace

PrintingDialog::PrintingDialog(LPCSTR lpszDocName) {
    g_user_abort = FALSE;
    CWnd* pMain = AfxGetMainWnd();
    HWND hWndOwner = pMain ? pMain->m_hWnd : HWND(0);
    // When this fails m_hWnd stays zero and the main window stays enabled; SetPage and the
    // destructor then do nothing.
    if (!CreateEx(0, nullptr, AfxGetAppName(), WS_POPUP | WS_CAPTION | WS_BORDER, 160, 120, 240, 120,
                  hWndOwner, 0))
        return;
    const HINSTANCE hInst = AfxGetInstanceHandle();
    const DWORD text = WS_CHILD | WS_VISIBLE | SS_CENTER;
    ::CreateWindow("STATIC", "Printing", text, 8, 8, 220, 16, m_hWnd, static_cast<HMENU>(0xFFFF), hInst,
                   nullptr);
    ::CreateWindow("STATIC", lpszDocName, text, 8, 26, 220, 16, m_hWnd, static_cast<HMENU>(0xFFFF), hInst,
                   nullptr);
    ::CreateWindow("STATIC", "", text, 8, 44, 220, 16, m_hWnd, static_cast<HMENU>(IDC_PRINT_PAGE), hInst,
                   nullptr);
    ::CreateWindow("BUTTON", "Cancel", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 84, 68, 72, 22,
                   m_hWnd, static_cast<HMENU>(IDCANCEL), hInst, nullptr);
    ShowWindow(SW_SHOW);
    UpdateWindow();
    // Only an owner that was enabled is disabled and remembered, so one that something else had
    // disabled is not enabled by the destructor.
    if (hWndOwner && ::IsWindowEnabled(hWndOwner)) {
        ::EnableWindow(hWndOwner, FALSE);
        m_hWndMainDisabled = hWndOwner;
    }
}

PrintingDialog::~PrintingDialog() {
    // The owner is enabled before the box goes, since Windows cannot give the activation back to a
    // disabled window.
    if (m_hWndMainDisabled && ::IsWindow(m_hWndMainDisabled))
        ::EnableWindow(m_hWndMainDisabled, TRUE);
    if (m_hWnd)
        DestroyWindow();
}

void PrintingDialog::SetPage(UINT nPage) {
    if (!m_hWnd)
        return;
    char text[40];
    // The longest text, for a ten-digit page number, takes 15 characters and its NUL, well within
    // the 40.
    wsprintf(text, "Page %u", nPage);
    ::SetWindowText(::GetDlgItem(m_hWnd, IDC_PRINT_PAGE), text);
}

BOOL PrintingDialog::UserAborted() {
    return g_user_abort;
}

BOOL PrintingDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
    // A button's click has notification code 0 in the high word, so the whole wParam equals the
    // id; other commands go to the base class.
    if (wParam == IDCANCEL) {
        g_user_abort = TRUE;
        return TRUE;
    }
    return CWnd::OnCommand(wParam, lParam);
}

} // namespace mfc::detail
