// CString: a growable single-byte text in code page 1252, with the
// comparisons, extractions and buffer access the programs use, and string
// resources loaded by number.
#pragma once

#include "win/types.h"

#include <string>

class CString {
public:
    CString() = default;
    CString(const CString&) = default;
    CString(LPCSTR lpsz);          // nullptr gives an empty text
    CString(LPCSTR lpch, int nLength);
    CString(char ch, int nRepeat = 1);
    CString& operator=(const CString&) = default;
    CString& operator=(LPCSTR lpsz);
    CString& operator=(char ch);

    int GetLength() const { return static_cast<int>(m_text.size()); }
    BOOL IsEmpty() const { return m_text.empty(); }
    void Empty() { m_text.clear(); }
    char GetAt(int nIndex) const;
    char operator[](int nIndex) const { return GetAt(nIndex); }
    void SetAt(int nIndex, char ch);
    operator LPCSTR() const { return m_text.c_str(); }

    CString& operator+=(const CString& string);
    CString& operator+=(LPCSTR lpsz);
    CString& operator+=(char ch);
    friend CString operator+(const CString& a, const CString& b);
    friend CString operator+(const CString& a, LPCSTR b);
    friend CString operator+(LPCSTR a, const CString& b);
    friend CString operator+(const CString& a, char b);
    friend CString operator+(char a, const CString& b);

    // Byte order (<0, 0, >0); CompareNoCase and Collate as the window
    // layer's lstrcmpi and lstrcmp.
    int Compare(LPCSTR lpsz) const;
    int CompareNoCase(LPCSTR lpsz) const;
    int Collate(LPCSTR lpsz) const;

    // Parts clamped to the text: a count below 0 gives nothing.
    CString Mid(int nFirst) const;
    CString Mid(int nFirst, int nCount) const;
    CString Left(int nCount) const;
    CString Right(int nCount) const;

    // ANSI upper and lower case of code page 1252.
    void MakeUpper();
    void MakeLower();

    // The index of the first match, or -1.
    int Find(char ch) const;
    int Find(LPCSTR lpszSub) const;
    int ReverseFind(char ch) const;
    int FindOneOf(LPCSTR lpszCharSet) const;

    // A writable buffer of at least nMinBufLength characters and a NUL;
    // ReleaseBuffer takes the text up to its first NUL (nNewLength < 0) or
    // nNewLength characters.
    LPSTR GetBuffer(int nMinBufLength);
    LPSTR GetBufferSetLength(int nNewLength);
    void ReleaseBuffer(int nNewLength = -1);

    // String nID of the resource module (AfxGetResourceHandle), at most
    // MAX_LOADED characters; FALSE and an empty text when it is missing.
    BOOL LoadString(UINT nID);
    static constexpr int MAX_LOADED = 255;

private:
    std::string m_text;
};

bool operator==(const CString& a, const CString& b);
bool operator==(const CString& a, LPCSTR b);
bool operator==(LPCSTR a, const CString& b);
bool operator!=(const CString& a, const CString& b);
bool operator!=(const CString& a, LPCSTR b);
bool operator!=(LPCSTR a, const CString& b);
bool operator<(const CString& a, const CString& b);
bool operator>(const CString& a, const CString& b);
bool operator<=(const CString& a, const CString& b);
bool operator>=(const CString& a, const CString& b);
