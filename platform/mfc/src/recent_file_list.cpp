// CRecentFileList: the most recent files, newest first, read from and
// written to File1..FileN of the application's profile.
#include "mfc/recent_file_list.h"

#include "mfc/win_app.h"
#include "win/kernel.h"

// Keeps up to m_nSize paths in m_arrNames, index 0 being the newest. ReadList replaces the array
// from the profile, Add and Remove change it in memory only, and WriteList puts it back, so
// changes last only once WriteList has run.
CRecentFileList::CRecentFileList(UINT nStart, LPCSTR lpszSection, LPCSTR lpszEntryFormat, int nSize)
    : m_nStart(nStart), m_strSectionName(lpszSection), m_strEntryFormat(lpszEntryFormat), m_nSize(nSize) {}

CString CRecentFileList::operator[](int nIndex) const {
    return nIndex >= 0 && nIndex < m_arrNames.GetSize() ? m_arrNames.GetAt(nIndex) : CString();
}

void CRecentFileList::Add(LPCSTR lpszPathName) {
    // A path already listed, in whatever letter case, is taken out first, so it moves to the front
    // instead of appearing twice. With A, B, C, D and a size of 4, adding "c" gives c, A, B, D, in
    // the new spelling.
    for (int i = 0; i < m_arrNames.GetSize(); ++i)
        if (m_arrNames.GetAt(i).CompareNoCase(lpszPathName) == 0) {
            m_arrNames.RemoveAt(i);
            break;
        }
    m_arrNames.InsertAt(0, CString(lpszPathName));
    while (m_arrNames.GetSize() > m_nSize)
        m_arrNames.RemoveAt(m_arrNames.GetSize() - 1);
}

void CRecentFileList::Remove(int nIndex) {
    if (nIndex >= 0 && nIndex < m_arrNames.GetSize())
        m_arrNames.RemoveAt(nIndex);
}

// The entry name of index i: "File1" for 0 with the standard format.
static CString entry_name(const CString& format, int index) {
    CString name = format;
    int at = name.Find("%d");
    if (at < 0)
        return name;
    // Room for the longest int, a sign and ten digits, with its NUL.
    char number[12];
    wsprintf(number, "%d", index + 1);
    return name.Left(at) + number + name.Mid(at + 2);
}

void CRecentFileList::ReadList() {
    m_arrNames.RemoveAll();
    for (int i = 0; i < m_nSize; ++i) {
        CString name = AfxGetApp()->GetProfileString(m_strSectionName, entry_name(m_strEntryFormat, i), "");
        // The first empty entry ends the list, so names after a gap are not read.
        if (name.IsEmpty())
            break;
        // Appended at the end, because the entries are already newest first; calling Add here
        // would reverse them.
        m_arrNames.Add(name);
    }
}

void CRecentFileList::WriteList() {
    for (int i = 0; i < m_nSize; ++i) {
        CString entry = entry_name(m_strEntryFormat, i);
        // Entries past the end of the list are written as null, which deletes them, so a list that
        // got shorter leaves no old names behind.
        if (i < m_arrNames.GetSize())
            AfxGetApp()->WriteProfileString(m_strSectionName, entry, m_arrNames.GetAt(i));
        else
            AfxGetApp()->WriteProfileString(m_strSectionName, entry, nullptr);
    }
}
