// CRecentFileList: the most recently opened files, newest first, kept in
// the profile as File1..FileN of a section.
#pragma once

#include "mfc/string.h"
#include "mfc/string_array.h"

class CRecentFileList {
public:
    CRecentFileList(UINT nStart, LPCSTR lpszSection, LPCSTR lpszEntryFormat, int nSize);

    int GetSize() const { return m_arrNames.GetSize(); }
    // The name at an index (0 newest); empty past the entries kept.
    CString operator[](int nIndex) const;
    // Moves the path to the front (matching case-insensitively), dropping the
    // oldest beyond the size.
    void Add(LPCSTR lpszPathName);
    void Remove(int nIndex);
    void ReadList();
    void WriteList();

    UINT m_nStart; // the command of the first entry

private:
    CString m_strSectionName;
    CString m_strEntryFormat;
    CStringArray m_arrNames;
    int m_nSize;
};
