// CListBox: the list-box control's messages as calls, and its owner-drawn
// items handed back by the parent.
#include "mfc/list_box.h"

#include "mfc/owner_draw.h"

// Turns each list-box call into one LB_ message to the control, which holds all the items and the
// selection; nothing is cached here. Results come back through one narrowing helper, so the
// control's negative error codes reach the caller. Calls that pass an item first check the window
// style, since an owner-drawn list may store a plain value where others store text. Owner-draw
// messages travel the opposite way, from the parent through OnChildNotify.
IMPLEMENT_DYNAMIC(CListBox, CWnd)

BOOL CListBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CWnd::Create("LISTBOX", nullptr, dwStyle, rect, pParentWnd, nID);
}

// Narrowing keeps the sign, so LB_ERR (-1) and LB_ERRSPACE (-2) can be tested as negative numbers.
static int answer(LRESULT r) {
    return static_cast<int>(r);
}

// An owner-drawn list without LBS_HASSTRINGS takes item data in place of texts.
static bool keeps_strings(DWORD style) {
    // A plain list gives true, LBS_OWNERDRAWFIXED alone gives false, and LBS_OWNERDRAWFIXED with
    // LBS_HASSTRINGS gives true again.
    return !(style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) || (style & LBS_HASSTRINGS);
}

int CListBox::GetCount() const {
    return answer(SendMessage(LB_GETCOUNT));
}
int CListBox::GetCurSel() const {
    return answer(SendMessage(LB_GETCURSEL));
}
int CListBox::SetCurSel(int nSelect) {
    // An index of -1 clears the selection; the control answers that with LB_ERR too, so a negative
    // result is not a failure in that case.
    return answer(SendMessage(LB_SETCURSEL, static_cast<WPARAM>(nSelect)));
}
int CListBox::GetSel(int nIndex) const {
    return answer(SendMessage(LB_GETSEL, static_cast<WPARAM>(nIndex)));
}
int CListBox::SetSel(int nIndex, BOOL bSelect) {
    // This message takes the flag in wParam and the index in lParam, the reverse of most calls
    // here. An index of -1 applies the flag to the whole list.
    return answer(SendMessage(LB_SETSEL, static_cast<WPARAM>(bSelect), nIndex));
}
int CListBox::GetSelCount() const {
    return answer(SendMessage(LB_GETSELCOUNT));
}
int CListBox::GetSelItems(int nMaxItems, LPINT rgIndex) const {
    // nMaxItems is the capacity of rgIndex counted in ints, not bytes.
    return answer(SendMessage(LB_GETSELITEMS, static_cast<WPARAM>(nMaxItems), FarPtr(rgIndex)));
}
int CListBox::GetCaretIndex() const {
    return answer(SendMessage(LB_GETCARETINDEX));
}
int CListBox::SetCaretIndex(int nIndex, BOOL bScroll) {
    return answer(SendMessage(LB_SETCARETINDEX, static_cast<WPARAM>(nIndex), bScroll));
}
int CListBox::GetTopIndex() const {
    return answer(SendMessage(LB_GETTOPINDEX));
}
int CListBox::SetTopIndex(int nIndex) {
    return answer(SendMessage(LB_SETTOPINDEX, static_cast<WPARAM>(nIndex)));
}
DWORD CListBox::GetItemData(int nIndex) const {
    // The error answer LB_ERR becomes 0xFFFFFFFF here, which looks the same as an item whose
    // stored data has that value.
    return static_cast<DWORD>(SendMessage(LB_GETITEMDATA, static_cast<WPARAM>(nIndex)));
}
int CListBox::SetItemData(int nIndex, DWORD dwItemData) {
    return answer(SendMessage(LB_SETITEMDATA, static_cast<WPARAM>(nIndex), static_cast<LPARAM>(dwItemData)));
}
int CListBox::GetItemRect(int nIndex, LPRECT lpRect) const {
    return answer(SendMessage(LB_GETITEMRECT, static_cast<WPARAM>(nIndex), FarPtr(lpRect)));
}
int CListBox::GetItemHeight(int nIndex) const {
    return answer(SendMessage(LB_GETITEMHEIGHT, static_cast<WPARAM>(nIndex)));
}
int CListBox::SetItemHeight(int nIndex, UINT cyItemHeight) {
    // The height travels in the low word of lParam, so it must fit in 16 bits.
    return answer(SendMessage(LB_SETITEMHEIGHT, static_cast<WPARAM>(nIndex), MAKELPARAM(cyItemHeight, 0)));
}
int CListBox::GetText(int nIndex, LPSTR lpszBuffer) const {
    // The control writes the text and its terminator without being told the buffer size, so the
    // caller must provide GetTextLen(nIndex) + 1 bytes.
    return answer(SendMessage(LB_GETTEXT, static_cast<WPARAM>(nIndex), FarPtr(lpszBuffer)));
}
void CListBox::GetText(int nIndex, CString& rString) const {
    const int length = GetTextLen(nIndex);
    // A bad index answers LB_ERR; stopping here keeps a negative length away from GetBuffer and
    // leaves the caller an empty string, not the old text.
    if (length < 0) {
        rString.Empty();
        return;
    }
    GetText(nIndex, rString.GetBuffer(length));
    // Without an argument the new length is found from the terminator the control wrote.
    rString.ReleaseBuffer();
}
int CListBox::GetTextLen(int nIndex) const {
    return answer(SendMessage(LB_GETTEXTLEN, static_cast<WPARAM>(nIndex)));
}
void CListBox::SetHorizontalExtent(int cxExtent) {
    SendMessage(LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(cxExtent));
}
BOOL CListBox::SetTabStops(int nTabStops, LPINT rgTabStops) {
    return static_cast<BOOL>(SendMessage(LB_SETTABSTOPS, static_cast<WPARAM>(nTabStops), FarPtr(rgTabStops)));
}
int CListBox::AddString(LPCSTR lpszItem) {
    // In a sorted list the item may land anywhere, so use the returned index to reach it, for
    // example in SetItemData.
    return answer(
        SendMessage(LB_ADDSTRING, 0, mfc::detail::item_lparam(keeps_strings(GetStyle()), lpszItem)));
}
int CListBox::InsertString(int nIndex, LPCSTR lpszItem) {
    return answer(SendMessage(LB_INSERTSTRING, static_cast<WPARAM>(nIndex),
                              mfc::detail::item_lparam(keeps_strings(GetStyle()), lpszItem)));
}
int CListBox::DeleteString(UINT nIndex) {
    return answer(SendMessage(LB_DELETESTRING, nIndex));
}
void CListBox::ResetContent() {
    SendMessage(LB_RESETCONTENT);
}
int CListBox::FindString(int nStartAfter, LPCSTR lpszItem) const {
    // The search begins after nStartAfter and wraps round, so -1 starts it at the first item.
    return answer(SendMessage(LB_FINDSTRING, static_cast<WPARAM>(nStartAfter),
                              mfc::detail::item_lparam(keeps_strings(GetStyle()), lpszItem)));
}
int CListBox::FindStringExact(int nIndexStart, LPCSTR lpszFind) const {
    return answer(SendMessage(LB_FINDSTRINGEXACT, static_cast<WPARAM>(nIndexStart),
                              mfc::detail::item_lparam(keeps_strings(GetStyle()), lpszFind)));
}
int CListBox::SelectString(int nStartAfter, LPCSTR lpszItem) {
    return answer(SendMessage(LB_SELECTSTRING, static_cast<WPARAM>(nStartAfter),
                              mfc::detail::item_lparam(keeps_strings(GetStyle()), lpszItem)));
}

// The defaults draw and measure nothing, and keep two items in the order given.
void CListBox::DrawItem(LPDRAWITEMSTRUCT) {}
void CListBox::MeasureItem(LPMEASUREITEMSTRUCT) {}
// Zero means equal, so a sorted owner-drawn list without strings needs an override to get a real
// order.
int CListBox::CompareItem(LPCOMPAREITEMSTRUCT) {
    return 0;
}
void CListBox::DeleteItem(LPDELETEITEMSTRUCT) {}

// wParam is not passed on, so the owner-draw handling works from lParam alone and leaves its
// answer in pResult.
BOOL CListBox::OnChildNotify(UINT message, WPARAM, LPARAM lParam, LRESULT* pResult) {
    return mfc::detail::reflect_owner_draw(*this, message, lParam, pResult);
}
