// CPrintDialog: the print and print set-up dialogs, the printer's names
// from the DEVNAMES block and a DC of the printer chosen.
#include "mfc/print_dialog.h"

#include "win/kernel.h"

// Wraps one print record, m_pd, which PrintDlg both reads and fills. DoModal shows the dialog and
// GetDefaults asks for the default printer without one; either may leave names and settings as
// global memory handles in m_pd. The name getters and CreatePrinterDC only read those handles, so
// without a DEVNAMES block they give empty names and no DC.
IMPLEMENT_DYNAMIC(CPrintDialog, CDialog)

CPrintDialog::CPrintDialog(BOOL bPrintSetupOnly, DWORD dwFlags, CWnd* pParentWnd) {
    m_pParentWnd = pParentWnd;
    m_pd.lStructSize = sizeof m_pd;
    // Set-up alone asks for no DC; the print dialog leaves one in m_pd.hDC, which its taker has to
    // delete.
    m_pd.Flags = dwFlags | (bPrintSetupOnly ? PD_PRINTSETUP : PD_RETURNDC);
    m_pd.nCopies = 1;
}

int CPrintDialog::DoModal() {
    m_pd.hwndOwner = PreModal();
    const BOOL chosen = ::PrintDlg(&m_pd);
    PostModal();
    return chosen ? IDOK : IDCANCEL;
}

BOOL CPrintDialog::GetDefaults() {
    const DWORD flags = m_pd.Flags;
    // The query must not make a DC, so that flag is taken out for this one call. The saved flags
    // go back afterwards, or a later DoModal would return the defaults without showing anything.
    m_pd.Flags = (flags & ~static_cast<DWORD>(PD_RETURNDC)) | PD_RETURNDEFAULT;
    const BOOL found = ::PrintDlg(&m_pd);
    m_pd.Flags = flags;
    return found;
}

// One of the names the DEVNAMES block holds, by its offset's field.
static CString device_name(HGLOBAL hDevNames, WORD DEVNAMES::*offset) {
    if (!hDevNames)
        return CString();
    const auto* names = static_cast<const DEVNAMES*>(::GlobalLock(hDevNames));
    if (!names)
        return CString();
    // The offset counts characters from the start of the block, and the text is copied into the
    // CString while the block is still locked.
    CString name = reinterpret_cast<const char*>(names) + names->*offset;
    ::GlobalUnlock(hDevNames);
    return name;
}

CString CPrintDialog::GetDeviceName() const {
    return device_name(m_pd.hDevNames, &DEVNAMES::wDeviceOffset);
}
CString CPrintDialog::GetDriverName() const {
    return device_name(m_pd.hDevNames, &DEVNAMES::wDriverOffset);
}
CString CPrintDialog::GetPortName() const {
    return device_name(m_pd.hDevNames, &DEVNAMES::wOutputOffset);
}

HDC CPrintDialog::CreatePrinterDC() {
    if (!m_pd.hDevNames)
        return 0;
    // Without a DEVMODE the null mode makes CreateDC use the driver's own settings. The mode stays
    // locked until the DC is made, and the DC then belongs to the caller.
    const auto* mode = m_pd.hDevMode ? static_cast<const DEVMODE*>(::GlobalLock(m_pd.hDevMode)) : nullptr;
    HDC hDC = ::CreateDC(GetDriverName(), GetDeviceName(), GetPortName(), mode);
    if (mode)
        ::GlobalUnlock(m_pd.hDevMode);
    return hDC;
}
