// CFileDialog: the window layer's open and save dialogs with the program's
// filter, flags and template, and the check of the name chosen.
#pragma once

#include "mfc/dialog.h"

#include "win/commdlg.h"

#include <string>

class CFileDialog : public CDialog {
    DECLARE_DYNAMIC(CFileDialog)
public:
    OPENFILENAME m_ofn{};

    // lpszFilter: "Text Files (*.txt)|*.txt|All Files (*.*)|*.*||".
    explicit CFileDialog(BOOL bOpenFileDialog, LPCSTR lpszDefExt = nullptr, LPCSTR lpszFileName = nullptr,
                         DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCSTR lpszFilter = nullptr,
                         CWnd* pParentWnd = nullptr);

    // IDOK with a name chosen, IDCANCEL otherwise.
    int DoModal() override;
    CString GetPathName() const { return m_szFileName; }
    CString GetFileName() const { return m_szFileTitle; }
    CString GetFileExt() const;
    CString GetFileTitle() const;
    BOOL GetReadOnlyPref() const { return (m_ofn.Flags & OFN_READONLY) != 0; }

    // The name in m_ofn was chosen: TRUE refuses it and the dialog stays.
    virtual BOOL OnFileNameOK();

protected:
    // OK and Cancel are the dialog's own: it checks the name and ends itself.
    void OnOK() override;
    void OnCancel() override;

private:
    BOOL m_bOpenFileDialog;
    std::string m_strFilter; // the filter with its '|' turned into NULs
    char m_szFileName[260]{};
    char m_szFileTitle[64]{};

    friend UINT file_dialog_hook(HWND, UINT, WPARAM, LPARAM);
};
