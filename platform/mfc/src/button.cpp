// CButton: the button control's state as calls, and an owner-drawn
// button's drawing handed back by the parent.
#include "mfc/button.h"

#include "mfc/owner_draw.h"

// Keeps no button state of its own: the calls send BM_ messages to the control or read its window
// style, so the window must exist first. Drawing takes the other direction, with WM_DRAWITEM
// arriving through OnChildNotify and going on to reflect_owner_draw.
IMPLEMENT_DYNAMIC(CButton, CWnd)

BOOL CButton::Create(LPCSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CWnd::Create("BUTTON", lpszCaption, dwStyle, rect, pParentWnd, nID);
}

UINT CButton::GetState() const {
    return static_cast<UINT>(SendMessage(BM_GETSTATE));
}
void CButton::SetState(BOOL bHighlight) {
    SendMessage(BM_SETSTATE, static_cast<WPARAM>(bHighlight));
}
int CButton::GetCheck() const {
    return static_cast<int>(SendMessage(BM_GETCHECK));
}
void CButton::SetCheck(int nCheck) {
    SendMessage(BM_SETCHECK, static_cast<WPARAM>(nCheck));
}
// The button kind sits in the low byte of the window style; the mask drops the general WS_ bits.
UINT CButton::GetButtonStyle() const {
    return static_cast<UINT>(GetStyle() & 0xFF);
}
void CButton::SetButtonStyle(UINT nStyle, BOOL bRedraw) {
    SendMessage(BM_SETSTYLE, nStyle, bRedraw);
}

void CButton::DrawItem(LPDRAWITEMSTRUCT) {}

BOOL CButton::OnChildNotify(UINT message, WPARAM, LPARAM lParam, LRESULT* pResult) {
    return message == WM_DRAWITEM && mfc::detail::reflect_owner_draw(*this, message, lParam, pResult);
}
