// CWinApp's profile: strings and numbers in the application's private
// profile (or WIN.INI), and the standard settings with the recent files.
#include "mfc/win_app.h"

#include "win/kernel.h"
#include "win/profile.h"

// Reads and writes the application's settings, in the private profile when m_pszProfileName is set
// and in WIN.INI otherwise; the choice is made afresh on each call. Strings come back through a
// 256-byte buffer, so a value longer than 255 characters is cut short, and a null default counts
// as an empty string. The recent file list is created and read in one call and written back in
// another.
CString CWinApp::GetProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszDefault) {
    char value[256] = "";
    const char* fallback = lpszDefault ? lpszDefault : "";
    if (m_pszProfileName)
        ::GetPrivateProfileString(lpszSection, lpszEntry, fallback, value, sizeof value, m_pszProfileName);
    else
        ::GetProfileString(lpszSection, lpszEntry, fallback, value, sizeof value);
    return CString(value);
}

BOOL CWinApp::WriteProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszValue) {
    if (m_pszProfileName)
        return ::WritePrivateProfileString(lpszSection, lpszEntry, lpszValue, m_pszProfileName);
    return ::WriteProfileString(lpszSection, lpszEntry, lpszValue);
}

UINT CWinApp::GetProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nDefault) {
    if (m_pszProfileName)
        return ::GetPrivateProfileInt(lpszSection, lpszEntry, nDefault, m_pszProfileName);
    return ::GetProfileInt(lpszSection, lpszEntry, nDefault);
}

// The number is kept as decimal text; the longest, -2147483648, takes 12 of the 16 bytes with its
// terminator.
BOOL CWinApp::WriteProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nValue) {
    char text[16];
    wsprintf(text, "%d", nValue);
    return WriteProfileString(lpszSection, lpszEntry, text);
}

void CWinApp::LoadStdProfileSettings(UINT nMaxMRU) {
    if (nMaxMRU == 0)
        return;
    m_recentFiles = std::make_unique<CRecentFileList>(ID_FILE_MRU_FILE1, "Recent File List", "File%d",
                                                      static_cast<int>(nMaxMRU));
    // m_recentFiles owns the list; this plain pointer is what the save tests.
    m_pRecentFileList = m_recentFiles.get();
    m_pRecentFileList->ReadList();
}

void CWinApp::SaveStdProfileSettings() {
    if (m_pRecentFileList)
        m_pRecentFileList->WriteList();
}
