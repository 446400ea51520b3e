// CEdit: the edit control's messages as calls.
#include "mfc/edit.h"

#include <cstring>

// Each call is sent to the control's window as one message and its reply cast to the return type,
// so text, selection and undo state live in the control and none is kept here. The calls therefore
// need a created window. Positions and counts that share a parameter travel as two 16-bit halves.
IMPLEMENT_DYNAMIC(CEdit, CWnd)

BOOL CEdit::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CWnd::Create("EDIT", nullptr, dwStyle, rect, pParentWnd, nID);
}

DWORD CEdit::GetSel() const {
    return static_cast<DWORD>(SendMessage(EM_GETSEL));
}
void CEdit::GetSel(int& nStartChar, int& nEndChar) const {
    // One query supplies both ends, start in the low word and end in the high word: 0x00090005
    // gives 5 and 9.
    const DWORD selection = GetSel();
    nStartChar = LOWORD(selection);
    nEndChar = HIWORD(selection);
}
void CEdit::SetSel(DWORD dwSelection, BOOL bNoScroll) {
    SendMessage(EM_SETSEL, static_cast<WPARAM>(bNoScroll), static_cast<LPARAM>(dwSelection));
}
void CEdit::SetSel(int nStartChar, int nEndChar, BOOL bNoScroll) {
    // Each end is cut to 16 bits, so (0, -1) packs to 0xFFFF0000, the edit control's form for
    // selecting everything.
    SetSel(static_cast<DWORD>(MAKELPARAM(nStartChar, nEndChar)), bNoScroll);
}
void CEdit::ReplaceSel(LPCSTR lpszNewText) {
    SendMessage(EM_REPLACESEL, 0, FarPtr(lpszNewText));
}
void CEdit::Cut() {
    SendMessage(WM_CUT);
}
void CEdit::Copy() {
    SendMessage(WM_COPY);
}
void CEdit::Paste() {
    SendMessage(WM_PASTE);
}
void CEdit::Clear() {
    SendMessage(WM_CLEAR);
}
BOOL CEdit::Undo() {
    return static_cast<BOOL>(SendMessage(EM_UNDO));
}
BOOL CEdit::CanUndo() const {
    return static_cast<BOOL>(SendMessage(EM_CANUNDO));
}
void CEdit::EmptyUndoBuffer() {
    SendMessage(EM_EMPTYUNDOBUFFER);
}
BOOL CEdit::SetReadOnly(BOOL bReadOnly) {
    return static_cast<BOOL>(SendMessage(EM_SETREADONLY, bReadOnly));
}
void CEdit::LimitText(int nChars) {
    SendMessage(EM_LIMITTEXT, static_cast<WPARAM>(nChars));
}
BOOL CEdit::GetModify() const {
    return static_cast<BOOL>(SendMessage(EM_GETMODIFY));
}
void CEdit::SetModify(BOOL bModified) {
    SendMessage(EM_SETMODIFY, static_cast<WPARAM>(bModified));
}
int CEdit::GetLineCount() const {
    return static_cast<int>(SendMessage(EM_GETLINECOUNT));
}
int CEdit::GetLine(int nIndex, LPSTR lpszBuffer, int nMaxLength) const {
    // The buffer's first word says how much room it has.
    if (nMaxLength < 2)
        return 0;
    // The size overwrites the buffer's first two bytes, which is why a shorter buffer is refused
    // above. The control adds no terminator, so callers must use the returned count.
    const WORD room = static_cast<WORD>(nMaxLength);
    std::memcpy(lpszBuffer, &room, sizeof room);
    return static_cast<int>(SendMessage(EM_GETLINE, static_cast<WPARAM>(nIndex), FarPtr(lpszBuffer)));
}
int CEdit::LineIndex(int nLine) const {
    return static_cast<int>(SendMessage(EM_LINEINDEX, static_cast<WPARAM>(nLine)));
}
int CEdit::LineLength(int nLine) const {
    // EM_LINELENGTH reads its argument as a character index, so a caller holding a line number
    // converts it with LineIndex first.
    return static_cast<int>(SendMessage(EM_LINELENGTH, static_cast<WPARAM>(nLine)));
}
int CEdit::LineFromChar(int nIndex) const {
    return static_cast<int>(SendMessage(EM_LINEFROMCHAR, static_cast<WPARAM>(nIndex)));
}
void CEdit::LineScroll(int nLines, int nChars) {
    SendMessage(EM_LINESCROLL, 0, MAKELPARAM(nLines, nChars));
}
int CEdit::GetFirstVisibleLine() const {
    return static_cast<int>(SendMessage(EM_GETFIRSTVISIBLELINE));
}
void CEdit::SetPasswordChar(char ch) {
    // Going through unsigned char keeps a character such as 0xE9 from being sign-extended where
    // char is signed.
    SendMessage(EM_SETPASSWORDCHAR, static_cast<unsigned char>(ch));
}
