// CComboBox: the combo-box control's messages as calls, and its owner-drawn
// items handed back by the parent.
#include "mfc/combo_box.h"

#include "mfc/owner_draw.h"

// Turns each call on the object into a message to the combo-box window and hands back the
// control's answer, narrowed to the type the call returns. No list state is kept here, so counts,
// indices and errors are the control's own. Calls that pass an item's text read the window style
// first, because it decides whether the lParam means a text or the item's data. Owner-draw
// messages take the opposite way, entering through OnChildNotify.
IMPLEMENT_DYNAMIC(CComboBox, CWnd)

BOOL CComboBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CWnd::Create("COMBOBOX", nullptr, dwStyle, rect, pParentWnd, nID);
}

// A negative answer such as CB_ERR (-1) stays negative as an int, so callers can test for less
// than zero.
static int answer(LRESULT r) {
    return static_cast<int>(r);
}

// An owner-drawn list without CBS_HASSTRINGS takes item data in place of texts.
static bool keeps_strings(DWORD style) {
    // CBS_OWNERDRAWFIXED alone gives false; with CBS_HASSTRINGS added, or with no owner-draw bit
    // at all, it gives true.
    return !(style & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) || (style & CBS_HASSTRINGS);
}

int CComboBox::GetCount() const {
    return answer(SendMessage(CB_GETCOUNT));
}
int CComboBox::GetCurSel() const {
    return answer(SendMessage(CB_GETCURSEL));
}
int CComboBox::SetCurSel(int nSelect) {
    // An index of -1 clears the selection, and the control answers CB_ERR then too, although
    // nothing failed.
    return answer(SendMessage(CB_SETCURSEL, static_cast<WPARAM>(nSelect)));
}
DWORD CComboBox::GetEditSel() const {
    return static_cast<DWORD>(SendMessage(CB_GETEDITSEL));
}
BOOL CComboBox::SetEditSel(int nStartChar, int nEndChar) {
    // Both positions are packed into 16-bit halves: 0 and -1 become 0xFFFF0000, which selects the
    // whole text.
    return static_cast<BOOL>(SendMessage(CB_SETEDITSEL, 0, MAKELPARAM(nStartChar, nEndChar)));
}
BOOL CComboBox::LimitText(int nMaxChars) {
    return static_cast<BOOL>(SendMessage(CB_LIMITTEXT, static_cast<WPARAM>(nMaxChars)));
}
DWORD CComboBox::GetItemData(int nIndex) const {
    return static_cast<DWORD>(SendMessage(CB_GETITEMDATA, static_cast<WPARAM>(nIndex)));
}
int CComboBox::SetItemData(int nIndex, DWORD dwItemData) {
    return answer(SendMessage(CB_SETITEMDATA, static_cast<WPARAM>(nIndex), static_cast<LPARAM>(dwItemData)));
}
int CComboBox::GetLBText(int nIndex, LPSTR lpszText) const {
    // The control is not told the buffer's size, so it must hold GetLBTextLen plus one for the
    // terminator.
    return answer(SendMessage(CB_GETLBTEXT, static_cast<WPARAM>(nIndex), FarPtr(lpszText)));
}
void CComboBox::GetLBText(int nIndex, CString& rString) const {
    const int length = GetLBTextLen(nIndex);
    // A negative length means there is no such item; the string is emptied so that no earlier text
    // passes for the answer.
    if (length < 0) {
        rString.Empty();
        return;
    }
    GetLBText(nIndex, rString.GetBuffer(length));
    rString.ReleaseBuffer();
}
int CComboBox::GetLBTextLen(int nIndex) const {
    return answer(SendMessage(CB_GETLBTEXTLEN, static_cast<WPARAM>(nIndex)));
}
void CComboBox::ShowDropDown(BOOL bShowIt) {
    SendMessage(CB_SHOWDROPDOWN, static_cast<WPARAM>(bShowIt));
}
BOOL CComboBox::GetDroppedState() const {
    return static_cast<BOOL>(SendMessage(CB_GETDROPPEDSTATE));
}
int CComboBox::AddString(LPCSTR lpszString) {
    return answer(
        SendMessage(CB_ADDSTRING, 0, mfc::detail::item_lparam(keeps_strings(GetStyle()), lpszString)));
}
int CComboBox::InsertString(int nIndex, LPCSTR lpszString) {
    return answer(SendMessage(CB_INSERTSTRING, static_cast<WPARAM>(nIndex),
                              mfc::detail::item_lparam(keeps_strings(GetStyle()), lpszString)));
}
int CComboBox::DeleteString(UINT nIndex) {
    // Later items move down by one, so a loop deleting several should run from the highest index.
    return answer(SendMessage(CB_DELETESTRING, nIndex));
}
void CComboBox::ResetContent() {
    SendMessage(CB_RESETCONTENT);
}
int CComboBox::FindString(int nStartAfter, LPCSTR lpszString) const {
    // The search begins after the given item and wraps round; -1 starts at the first item.
    return answer(SendMessage(CB_FINDSTRING, static_cast<WPARAM>(nStartAfter),
                              mfc::detail::item_lparam(keeps_strings(GetStyle()), lpszString)));
}
int CComboBox::FindStringExact(int nIndexStart, LPCSTR lpszFind) const {
    return answer(SendMessage(CB_FINDSTRINGEXACT, static_cast<WPARAM>(nIndexStart),
                              mfc::detail::item_lparam(keeps_strings(GetStyle()), lpszFind)));
}
int CComboBox::SelectString(int nStartAfter, LPCSTR lpszString) {
    return answer(SendMessage(CB_SELECTSTRING, static_cast<WPARAM>(nStartAfter),
                              mfc::detail::item_lparam(keeps_strings(GetStyle()), lpszString)));
}

// The defaults draw and measure nothing, and keep two items in the order given.
void CComboBox::DrawItem(LPDRAWITEMSTRUCT) {}
void CComboBox::MeasureItem(LPMEASUREITEMSTRUCT) {}
int CComboBox::CompareItem(LPCOMPAREITEMSTRUCT) {
    return 0;
}
void CComboBox::DeleteItem(LPDELETEITEMSTRUCT) {}

BOOL CComboBox::OnChildNotify(UINT message, WPARAM, LPARAM lParam, LRESULT* pResult) {
    return mfc::detail::reflect_owner_draw(*this, message, lParam, pResult);
}
