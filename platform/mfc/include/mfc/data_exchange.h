// Dialog data exchange: CDataExchange and the DDX_/DDV_ calls that move
// values between a dialog's controls and its members, and check them.
#pragma once

#include "mfc/string.h"
#include "mfc/wnd.h"

class CDataExchange {
public:
    BOOL m_bSaveAndValidate; // TRUE: controls to members, checked
    CWnd* m_pDlgWnd;

    CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
        : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd) {}

    // The control of nID, noted as the one a failed check puts the focus
    // on. A dialog without that control throws CResourceException.
    HWND PrepareCtrl(int nIDC);
    HWND PrepareEditCtrl(int nIDC); // the same, and a failed check selects its text
    // Ends the exchange after a failed check (whose message was shown): the
    // focus goes to the last control prepared, and CUserException is thrown.
    [[noreturn]] void Fail();
    HWND GetLastControl() const { return m_hWndLastControl; }

private:
    HWND m_hWndLastControl{0};
    BOOL m_bEditLastControl{FALSE};
};

// The text of a control (an edit, a combo box's edit, a static).
void DDX_Text(CDataExchange* pDX, int nIDC, CString& value);
// A number in a control's text (UINT is also DWORD); text that is no
// number of the type shows a message and fails.
void DDX_Text(CDataExchange* pDX, int nIDC, int& value);
void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value);
void DDX_Text(CDataExchange* pDX, int nIDC, long& value);
// A check box's state: 0, 1, or 2 for indeterminate.
void DDX_Check(CDataExchange* pDX, int nIDC, int& value);
// The radio group starting at nIDC (up to the next control with WS_GROUP):
// the index of the checked button, -1 when none is.
void DDX_Radio(CDataExchange* pDX, int nIDC, int& value);
// A list box's selected index (-1: none).
void DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index);
// A combo box's selected index (-1: none).
void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index);
// Puts the control of nIDC under the object rControl (once).
void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);
// Saving: a text longer than nChars shows a message and fails. Loading:
// the edit takes no more than nChars characters.
void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars);
