// CFileDialog: the open and save dialogs, the filter in the old '|' form,
// and a hook that puts the dialog under the object (OnInitDialog, its map,
// OnFileNameOK).
#include "mfc/file_dialog.h"

#include "mfc/module_state.h"

#include <algorithm>
#include <cstring>

IMPLEMENT_DYNAMIC(CFileDialog, CDialog)

// The dialog's hook: the object takes the dialog at WM_INITDIALOG (lParam
// names the OPENFILENAME, whose lCustData names the object); the name
// chosen is the object's to refuse.
UINT file_dialog_hook(HWND hDlg, UINT message, WPARAM, LPARAM lParam) {
    static const UINT fileOK = ::RegisterWindowMessage(FILEOKSTRING);
    if (message == WM_INITDIALOG) {
        const auto* ofn = FarPtrTo<OPENFILENAME>(lParam);
        auto* pDlg = ofn ? FarPtrTo<CFileDialog>(ofn->lCustData) : nullptr;
        if (!pDlg)
            return TRUE;
        pDlg->SubclassWindow(hDlg);
        return static_cast<UINT>(pDlg->OnInitDialog());
    }
    if (message == fileOK)
        if (auto* pDlg = dynamic_cast<CFileDialog*>(CWnd::FromHandlePermanent(hDlg)))
            return static_cast<UINT>(pDlg->OnFileNameOK());
    return FALSE;
}

CFileDialog::CFileDialog(BOOL bOpenFileDialog, LPCSTR lpszDefExt, LPCSTR lpszFileName, DWORD dwFlags,
                         LPCSTR lpszFilter, CWnd* pParentWnd)
    : m_bOpenFileDialog(bOpenFileDialog) {
    m_pParentWnd = pParentWnd;
    m_ofn.lStructSize = sizeof m_ofn;
    m_ofn.hInstance = AfxGetResourceHandle();
    m_ofn.lpstrFile = m_szFileName;
    m_ofn.nMaxFile = sizeof m_szFileName;
    m_ofn.lpstrFileTitle = m_szFileTitle;
    m_ofn.nMaxFileTitle = sizeof m_szFileTitle;
    m_ofn.lpstrDefExt = lpszDefExt;
    m_ofn.Flags = dwFlags;
    if (lpszFileName)
        std::strncpy(m_szFileName, lpszFileName, sizeof m_szFileName - 1);
    if (lpszFilter) {
        m_strFilter = lpszFilter;
        std::replace(m_strFilter.begin(), m_strFilter.end(), '|', '\0');
        m_strFilter.push_back('\0'); // a filter ends with an empty pair
        m_ofn.lpstrFilter = m_strFilter.c_str();
    }
}

int CFileDialog::DoModal() {
    m_ofn.hwndOwner = PreModal();
    m_ofn.Flags |= OFN_ENABLEHOOK;
    m_ofn.lpfnHook = file_dialog_hook;
    m_ofn.lCustData = FarPtr(this);
    const BOOL chosen = m_bOpenFileDialog ? ::GetOpenFileName(&m_ofn) : ::GetSaveFileName(&m_ofn);
    PostModal();
    return chosen ? IDOK : IDCANCEL;
}

BOOL CFileDialog::OnFileNameOK() {
    return FALSE;
}

CString CFileDialog::GetFileExt() const {
    if (m_ofn.nFileExtension == 0 || m_ofn.nFileExtension >= sizeof m_szFileName)
        return CString();
    return CString(m_szFileName + m_ofn.nFileExtension);
}

CString CFileDialog::GetFileTitle() const {
    CString name = GetFileName();
    if (int dot = name.ReverseFind('.'); dot >= 0)
        name = name.Left(dot);
    return name;
}

void CFileDialog::OnOK() {
    Default();
}
void CFileDialog::OnCancel() {
    Default();
}
