// Dialog data exchange: the controls' values to and from the members, the
// checks, and a failed check's focus and end of the operation.
#include "mfc/data_exchange.h"

#include "mfc/exceptions.h"
#include "mfc/format_string.h"
#include "mfc/framework_ids.h"
#include "mfc/win_app.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <limits>

// Moves values between a dialog's controls and its variables, in the direction m_bSaveAndValidate
// sets: to the variables when true, to the controls when false. UpdateData runs the DoDataExchange
// override, which calls the DDX and DDV functions in turn. Those functions prepare their control
// first, which records where a failed check puts the focus, so a DDV call belongs right after the
// DDX call of its control. Fail throws a user exception that UpdateData turns into FALSE;
// variables stored before the failure keep their new values.
BOOL CWnd::UpdateData(BOOL bSaveAndValidate) {
    // An object whose window is gone (or not yet made) has nothing to exchange.
    if (!m_hWnd)
        return TRUE;
    CDataExchange dx(this, bSaveAndValidate);
    // Only user exceptions end here. The resource exception for a control that is not in the
    // dialog passes on to the caller.
    try {
        DoDataExchange(&dx);
    } catch (CUserException* e) {
        delete e; // the user has been told
        return FALSE;
    }
    return TRUE;
}

void CWnd::DoDataExchange(CDataExchange*) {}

HWND CDataExchange::PrepareCtrl(int nIDC) {
    HWND hWndCtrl = ::GetDlgItem(m_pDlgWnd->m_hWnd, nIDC);
    if (!hWndCtrl)
        AfxThrowResourceException();
    // Recorded only once the control is found, so Fail has no missing window to put the focus on.
    m_hWndLastControl = hWndCtrl;
    m_bEditLastControl = FALSE;
    return hWndCtrl;
}

HWND CDataExchange::PrepareEditCtrl(int nIDC) {
    HWND hWndCtrl = PrepareCtrl(nIDC);
    // Set after PrepareCtrl, which clears the flag for each control it prepares.
    m_bEditLastControl = TRUE;
    return hWndCtrl;
}

void CDataExchange::Fail() {
    if (m_bSaveAndValidate && m_hWndLastControl) {
        // The dialog manager's move selects an edit's whole text.
        if (m_bEditLastControl)
            ::SendMessage(m_pDlgWnd->m_hWnd, WM_NEXTDLGCTL, static_cast<WPARAM>(m_hWndLastControl), 1);
        else
            ::SetFocus(m_hWndLastControl);
    }
    // Thrown in both directions, while the focus moves only when saving. Callers count on not
    // coming back: read_number would otherwise return the number it has just refused.
    AfxThrowUserException();
}

// ---- texts and numbers ---------------------------------------------------------

static CString control_text(HWND hWndCtrl) {
    CString text;
    // The length leaves out the terminator, hence the one added to the count below.
    const int length = ::GetWindowTextLength(hWndCtrl);
    ::GetWindowText(hWndCtrl, text.GetBuffer(length), length + 1);
    text.ReleaseBuffer();
    return text;
}

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value) {
    HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        value = control_text(hWndCtrl);
    else
        ::SetWindowText(hWndCtrl, value);
}

// A whole number in the text, blanks around it allowed, within [low, high];
// anything else shows nIDPrompt and fails the exchange.
static long long read_number(CDataExchange* pDX, HWND hWndCtrl, long long low, long long high,
                             UINT nIDPrompt) {
    const CString text = control_text(hWndCtrl);
    LPCSTR start = text;
    char* end = nullptr;
    // strtoll sets errno on overflow but does not clear it on success, so an old ERANGE would
    // refuse a good number.
    errno = 0;
    const long long number = std::strtoll(start, &end, 10);
    // Blanks after the digits are stepped over, so "42 " ends at the terminator and passes, while
    // "42x" stops at the x and fails.
    while (end && (*end == ' ' || *end == '\t'))
        ++end;
    if (end == start || !end || *end != '\0' || errno == ERANGE || number < low || number > high) {
        AfxMessageBox(nIDPrompt, MB_ICONEXCLAMATION);
        pDX->Fail();
    }
    return number;
}

template <class Number>
static void exchange_number(CDataExchange* pDX, int nIDC, Number& value, UINT nIDPrompt) {
    HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        // The limits come from the variable's own type, so -1 for a UINT is below the low limit of
        // 0 and fails instead of wrapping. The assignment comes after the check, so a refused text
        // leaves the variable as it was.
        value = static_cast<Number>(read_number(pDX, hWndCtrl, std::numeric_limits<Number>::min(),
                                                std::numeric_limits<Number>::max(), nIDPrompt));
        return;
    }
    // The longest 64-bit value takes 20 characters with its sign, so the text and its terminator
    // fit.
    char text[32];
    if constexpr (std::numeric_limits<Number>::is_signed)
        std::snprintf(text, sizeof text, "%lld", static_cast<long long>(value));
    else
        std::snprintf(text, sizeof text, "%llu", static_cast<unsigned long long>(value));
    ::SetWindowText(hWndCtrl, text);
}

void DDX_Text(CDataExchange* pDX, int nIDC, int& value) {
    exchange_number(pDX, nIDC, value, AFX_IDP_PARSE_INT);
}
void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value) {
    exchange_number(pDX, nIDC, value, AFX_IDP_PARSE_UINT);
}
void DDX_Text(CDataExchange* pDX, int nIDC, long& value) {
    exchange_number(pDX, nIDC, value, AFX_IDP_PARSE_INT);
}

void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars) {
    if (!pDX->m_bSaveAndValidate) {
        // The control prepared last is the edit the text went to.
        if (HWND hWndCtrl = pDX->GetLastControl())
            ::SendMessage(hWndCtrl, EM_LIMITTEXT, static_cast<WPARAM>(nChars), 0);
        return;
    }
    // A text of exactly nChars passes.
    if (value.GetLength() > nChars) {
        char count[16];
        std::snprintf(count, sizeof count, "%d", nChars);
        const LPCSTR inserts[] = {count};
        CString prompt;
        AfxFormatStrings(prompt, AfxLoadFrameworkString(AFX_IDP_PARSE_STRING_SIZE), inserts, 1);
        AfxMessageBox(prompt, MB_ICONEXCLAMATION, AFX_IDP_PARSE_STRING_SIZE);
        pDX->Fail();
    }
}

// ---- buttons and lists -----------------------------------------------------------

void DDX_Check(CDataExchange* pDX, int nIDC, int& value) {
    // The check state goes across unchanged, so a three-state button can give 2 as well as 0 and
    // 1.
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        value = static_cast<int>(::SendMessage(hWndCtrl, BM_GETCHECK, 0, 0));
    else
        ::SendMessage(hWndCtrl, BM_SETCHECK, static_cast<WPARAM>(value), 0);
}

// nIDC is the first button of the group. With three radio buttons in a row and a value of 1,
// loading checks the second and clears the other two; saving with the third checked gives 2.
void DDX_Radio(CDataExchange* pDX, int nIDC, int& value) {
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    // This stays if no button is checked. Loading -1 matches no index and so clears every radio
    // button of the group.
    if (pDX->m_bSaveAndValidate)
        value = -1;
    int index = 0;
    for (HWND h = hWndCtrl; h; h = ::GetWindow(h, GW_HWNDNEXT), ++index) {
        // WS_GROUP marks the start of the next group. The first button normally has the style
        // itself, so it is left out of the test.
        if (h != hWndCtrl && (::GetWindowLong(h, GWL_STYLE) & WS_GROUP))
            break;
        if (!(::SendMessage(h, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON))
            continue;
        if (pDX->m_bSaveAndValidate) {
            if (::SendMessage(h, BM_GETCHECK, 0, 0) && value < 0)
                value = index;
        } else {
            ::SendMessage(h, BM_SETCHECK, index == value, 0);
        }
    }
}

// The selected index of a list (get and set are the list's messages).
static void exchange_selection(CDataExchange* pDX, int nIDC, int& index, UINT getMessage, UINT setMessage) {
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    // The low 16 bits are read as a signed number, so an answer of 0xFFFF becomes -1, no
    // selection, just as a full -1 does.
    if (pDX->m_bSaveAndValidate)
        index = static_cast<int>(static_cast<short>(::SendMessage(hWndCtrl, getMessage, 0, 0)));
    else
        ::SendMessage(hWndCtrl, setMessage, static_cast<WPARAM>(index), 0);
}

void DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index) {
    exchange_selection(pDX, nIDC, index, LB_GETCURSEL, LB_SETCURSEL);
}

void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index) {
    exchange_selection(pDX, nIDC, index, CB_GETCURSEL, CB_SETCURSEL);
}

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl) {
    // UpdateData runs many times over a dialog's life, but a control is subclassed once; later
    // passes leave here.
    if (rControl.m_hWnd)
        return;
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (!rControl.SubclassWindow(hWndCtrl))
        AfxThrowResourceException();
}
