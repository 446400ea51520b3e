// CStatic: the static control's creation and icon.
#include "mfc/static_ctrl.h"

// Wraps the system's STATIC window class; the icon calls are plain messages to the window, so
// Create must have succeeded before they are used.
IMPLEMENT_DYNAMIC(CStatic, CWnd)

BOOL CStatic::Create(LPCSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CWnd::Create("STATIC", lpszText, dwStyle, rect, pParentWnd, nID);
}

HICON CStatic::SetIcon(HICON hIcon) {
    return static_cast<HICON>(SendMessage(STM_SETICON, hIcon));
}
HICON CStatic::GetIcon() const {
    return static_cast<HICON>(SendMessage(STM_GETICON));
}
