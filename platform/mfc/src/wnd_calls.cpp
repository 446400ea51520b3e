// CWnd's thin wrappers of the window calls: tree, text, placement, state,
// painting requests, scroll bars, timers, device contexts, menus and
// dialog items.
#include "mfc/wnd.h"

#include "mfc/dc.h"
#include "mfc/frame_wnd.h"
#include "mfc/menu.h"
#include "win/shell.h"

// Forwards CWnd methods to the window calls of the same names, passing m_hWnd, so the state they
// report is read from the window at the time of the call. Windows, menus and device contexts come
// back through FromHandle, and such objects may be temporaries that idle processing deletes. A few
// methods do more: changing style bits, searching up or down the window tree, converting
// rectangles and reading text into a CString.
DWORD CWnd::GetStyle() const { return static_cast<DWORD>(::GetWindowLong(m_hWnd, GWL_STYLE)); }
DWORD CWnd::GetExStyle() const { return static_cast<DWORD>(::GetWindowLong(m_hWnd, GWL_EXSTYLE)); }

BOOL CWnd::ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags) {
    DWORD style = GetStyle();
    // Removal comes before addition, so a bit named in both ends up set. Style 0x50000000 with
    // 0x10000000 removed and 0x00800000 added gives 0x40800000.
    DWORD changed = (style & ~dwRemove) | dwAdd;
    // FALSE here means that the style was already as asked, not that the call failed.
    if (changed == style)
        return FALSE;
    ::SetWindowLong(m_hWnd, GWL_STYLE, static_cast<LONG>(changed));
    // The fixed flags keep size, position, order and activation, leaving only what nFlags adds,
    // such as SWP_DRAWFRAME to redraw a changed border.
    if (nFlags)
        ::SetWindowPos(m_hWnd, 0, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | nFlags);
    return TRUE;
}

CWnd* CWnd::GetParent() const { return FromHandle(::GetParent(m_hWnd)); }
// The parent stands in only when no owner is set; an owner whose window is gone gives null.
CWnd* CWnd::GetOwner() const { return m_hWndOwner ? FromHandle(m_hWndOwner) : GetParent(); }

CFrameWnd* CWnd::GetParentFrame() const {
    // The search starts at the parent, so a frame does not find itself. Only permanent objects are
    // tested, because a temporary wrapper does not carry the window's real class.
    for (HWND h = ::GetParent(m_hWnd); h; h = ::GetParent(h))
        if (CWnd* pWnd = FromHandlePermanent(h); pWnd && pWnd->IsKindOf(RUNTIME_CLASS(CFrameWnd)))
            return static_cast<CFrameWnd*>(pWnd);
    return nullptr;
}

CWnd* CWnd::GetDlgItem(int nID) const { return FromHandle(::GetDlgItem(m_hWnd, nID)); }
int CWnd::GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }

CWnd* CWnd::GetDescendantWindow(int nID) const {
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        // The search goes depth first: if child A contains a control with ID 7 and A's next
        // sibling also has ID 7, the one inside A is returned.
        if (::GetDlgCtrlID(child) == nID)
            return FromHandle(child);
        CWnd wrapper;
        wrapper.m_hWnd = child;
        CWnd* found = wrapper.GetDescendantWindow(nID);
        // The borrowed handle is cleared before either way out, so the wrapper's destructor has no
        // window to act on.
        wrapper.m_hWnd = 0;
        if (found)
            return found;
    }
    return nullptr;
}

void CWnd::SetWindowText(LPCSTR lpszString) { ::SetWindowText(m_hWnd, lpszString); }
// nMaxCount includes the closing null, so a buffer of 10 receives at most 9 characters.
int CWnd::GetWindowText(LPSTR lpszStringBuf, int nMaxCount) const {
    return ::GetWindowText(m_hWnd, lpszStringBuf, nMaxCount);
}
void CWnd::GetWindowText(CString& rString) const {
    int length = ::GetWindowTextLength(m_hWnd);
    ::GetWindowText(m_hWnd, rString.GetBufferSetLength(length), length + 1);
    // The length is measured again from the null, since the text copied can be shorter than the
    // length reported before.
    rString.ReleaseBuffer();
}
int CWnd::GetWindowTextLength() const { return ::GetWindowTextLength(m_hWnd); }

void CWnd::GetClientRect(LPRECT lpRect) const { ::GetClientRect(m_hWnd, lpRect); }
void CWnd::GetWindowRect(LPRECT lpRect) const { ::GetWindowRect(m_hWnd, lpRect); }
void CWnd::ClientToScreen(LPPOINT lpPoint) const { ::ClientToScreen(m_hWnd, lpPoint); }
void CWnd::ScreenToClient(LPPOINT lpPoint) const { ::ScreenToClient(m_hWnd, lpPoint); }
// A rectangle's corners moved as points (its ints are not points in place).
static void move_corners(HWND hWnd, LPRECT lpRect, void (*move)(HWND, LPPOINT)) {
    // With the client area's origin at screen point (100, 50), ClientToScreen turns (10, 10, 60,
    // 40) into (110, 60, 160, 90).
    POINT topLeft { lpRect->left, lpRect->top };
    POINT bottomRight { lpRect->right, lpRect->bottom };
    move(hWnd, &topLeft);
    move(hWnd, &bottomRight);
    *lpRect = RECT { topLeft.x, topLeft.y, bottomRight.x, bottomRight.y };
}
void CWnd::ClientToScreen(LPRECT lpRect) const { move_corners(m_hWnd, lpRect, ::ClientToScreen); }
void CWnd::ScreenToClient(LPRECT lpRect) const { move_corners(m_hWnd, lpRect, ::ScreenToClient); }

void CWnd::MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint) {
    ::MoveWindow(m_hWnd, x, y, nWidth, nHeight, bRepaint);
}
// The rectangle is in the parent's client coordinates for a child window, so one from
// GetWindowRect has to be converted by the parent's ScreenToClient first.
void CWnd::MoveWindow(LPCRECT lpRect, BOOL bRepaint) {
    ::MoveWindow(m_hWnd, lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top,
                 bRepaint);
}
BOOL CWnd::SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags) {
    // A null window becomes handle 0, which is HWND_TOP: the window moves to the top unless nFlags
    // has SWP_NOZORDER.
    return ::SetWindowPos(m_hWnd, pWndInsertAfter ? pWndInsertAfter->m_hWnd : HWND(0), x, y, cx, cy, nFlags);
}
// The caller must set the structure's length field first; it is not filled in here.
BOOL CWnd::GetWindowPlacement(WINDOWPLACEMENT* lpwndpl) const { return ::GetWindowPlacement(m_hWnd, lpwndpl); }
BOOL CWnd::SetWindowPlacement(const WINDOWPLACEMENT* lpwndpl) { return ::SetWindowPlacement(m_hWnd, lpwndpl); }
// The result tells whether the window was visible before, not whether the call succeeded.
BOOL CWnd::ShowWindow(int nCmdShow) { return ::ShowWindow(m_hWnd, nCmdShow); }
// Also FALSE when the window itself is marked visible but a parent is hidden.
BOOL CWnd::IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
BOOL CWnd::IsIconic() const { return ::IsIconic(m_hWnd); }
BOOL CWnd::IsZoomed() const { return ::IsZoomed(m_hWnd); }
// The result is nonzero if the window was disabled before the call.
BOOL CWnd::EnableWindow(BOOL bEnable) { return ::EnableWindow(m_hWnd, bEnable); }
BOOL CWnd::IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
void CWnd::BringWindowToTop() { ::BringWindowToTop(m_hWnd); }
// Returns the window that had the focus before, or null if there was none.
CWnd* CWnd::SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }
CWnd* CWnd::GetFocus() { return FromHandle(::GetFocus()); }
CWnd* CWnd::SetCapture() { return FromHandle(::SetCapture(m_hWnd)); }
CWnd* CWnd::GetCapture() { return FromHandle(::GetCapture()); }
CWnd* CWnd::GetActiveWindow() { return FromHandle(::GetActiveWindow()); }
CWnd* CWnd::SetActiveWindow() { return FromHandle(::SetActiveWindow(m_hWnd)); }
// True at any depth below this window, but not for the window itself.
BOOL CWnd::IsChild(const CWnd* pWnd) const { return pWnd && ::IsChild(m_hWnd, pWnd->m_hWnd); }

// A null rectangle marks the whole client area.
void CWnd::Invalidate(BOOL bErase) { ::InvalidateRect(m_hWnd, nullptr, bErase); }
void CWnd::InvalidateRect(LPCRECT lpRect, BOOL bErase) { ::InvalidateRect(m_hWnd, lpRect, bErase); }
void CWnd::ValidateRect(LPCRECT lpRect) { ::ValidateRect(m_hWnd, lpRect); }
// WM_PAINT is sent at once, ahead of queued messages, and only if some area is waiting to be
// painted.
void CWnd::UpdateWindow() { ::UpdateWindow(m_hWnd); }
// Turning redraw back on does not repaint what changed meanwhile; follow it with Invalidate.
void CWnd::SetRedraw(BOOL bRedraw) { ::SendMessage(m_hWnd, WM_SETREDRAW, static_cast<WPARAM>(bRedraw), 0); }
void CWnd::ScrollWindow(int xAmount, int yAmount, LPCRECT lpRect, LPCRECT lpClipRect) {
    ::ScrollWindow(m_hWnd, xAmount, yAmount, lpRect, lpClipRect);
}

// Returns the previous position.
int CWnd::SetScrollPos(int nBar, int nPos, BOOL bRedraw) { return ::SetScrollPos(m_hWnd, nBar, nPos, bRedraw); }
int CWnd::GetScrollPos(int nBar) const { return ::GetScrollPos(m_hWnd, nBar); }
// Equal minimum and maximum positions hide a standard scroll bar.
void CWnd::SetScrollRange(int nBar, int nMinPos, int nMaxPos, BOOL bRedraw) {
    ::SetScrollRange(m_hWnd, nBar, nMinPos, nMaxPos, bRedraw);
}
void CWnd::GetScrollRange(int nBar, LPINT lpMinPos, LPINT lpMaxPos) const {
    ::GetScrollRange(m_hWnd, nBar, lpMinPos, lpMaxPos);
}
// This shows or hides the bar; it does not grey it.
void CWnd::EnableScrollBarCtrl(int nBar, BOOL bEnable) { ::ShowScrollBar(m_hWnd, nBar, bEnable); }

UINT CWnd::SetTimer(UINT nIDEvent, UINT nElapse, TIMERPROC lpfnTimer) {
    // With a null lpfnTimer the ticks arrive as WM_TIMER and reach OnTimer. A zero result means
    // that no timer was made.
    return ::SetTimer(m_hWnd, nIDEvent, nElapse, lpfnTimer);
}
BOOL CWnd::KillTimer(UINT nIDEvent) { return ::KillTimer(m_hWnd, nIDEvent); }

// Pair this with ReleaseDC before returning to the message loop, because the wrapper may be a
// temporary that is gone after idle processing.
CDC* CWnd::GetDC() { return CDC::FromHandle(::GetDC(m_hWnd)); }
int CWnd::ReleaseDC(CDC* pDC) { return pDC ? ::ReleaseDC(m_hWnd, pDC->m_hDC) : 0; }

void CWnd::DragAcceptFiles(BOOL bAccept) { ::DragAcceptFiles(m_hWnd, bAccept); }

CMenu* CWnd::GetMenu() const { return CMenu::FromHandle(::GetMenu(m_hWnd)); }
// Null removes the menu bar. The menu that was there is not destroyed, so its owner still has to
// free it.
BOOL CWnd::SetMenu(CMenu* pMenu) { return ::SetMenu(m_hWnd, pMenu ? pMenu->m_hMenu : HMENU(0)); }
// Needed after a change to the bar's items, which does not show until the bar is redrawn.
void CWnd::DrawMenuBar() { ::DrawMenuBar(m_hWnd); }
// With bRevert FALSE the window gets its own copy of the system menu to change; TRUE discards that
// copy and restores the standard one.
CMenu* CWnd::GetSystemMenu(BOOL bRevert) const { return CMenu::FromHandle(::GetSystemMenu(m_hWnd, bRevert)); }

void CWnd::CheckDlgButton(int nIDButton, UINT nCheck) { ::CheckDlgButton(m_hWnd, nIDButton, nCheck); }
UINT CWnd::IsDlgButtonChecked(int nIDButton) const { return ::IsDlgButtonChecked(m_hWnd, nIDButton); }
// The buttons need consecutive IDs: with 101, 103 and 102, button 102 is checked and 101 and 103
// are cleared.
void CWnd::CheckRadioButton(int nIDFirstButton, int nIDLastButton, int nIDCheckButton) {
    ::CheckRadioButton(m_hWnd, nIDFirstButton, nIDLastButton, nIDCheckButton);
}
void CWnd::SetDlgItemText(int nID, LPCSTR lpszString) { ::SetDlgItemText(m_hWnd, nID, lpszString); }
int CWnd::GetDlgItemText(int nID, LPSTR lpStr, int nMaxCount) const {
    return ::GetDlgItemText(m_hWnd, nID, lpStr, nMaxCount);
}
void CWnd::SetDlgItemInt(int nID, UINT nValue, BOOL bSigned) { ::SetDlgItemInt(m_hWnd, nID, nValue, bSigned); }
// Zero can be a real value or a failed conversion; only lpTrans tells them apart. A negative
// number read with bSigned must be cast back to int.
UINT CWnd::GetDlgItemInt(int nID, BOOL* lpTrans, BOOL bSigned) const {
    return ::GetDlgItemInt(m_hWnd, nID, lpTrans, bSigned);
}
LRESULT CWnd::SendDlgItemMessage(int nID, UINT message, WPARAM wParam, LPARAM lParam) const {
    return ::SendDlgItemMessage(m_hWnd, nID, message, wParam, lParam);
}
