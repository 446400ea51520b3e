// CString over std::string: case and comparisons through the window
// layer's code-page 1252 calls, buffers handed out for direct writing.
#include "mfc/string.h"

#include "mfc/module_state.h"
#include "mfc/position.h"
#include "win/kernel.h"

#include <algorithm>
#include <cstring>

// Holds the text in one std::string, m_text, and treats a null pointer as an empty text in
// constructors, assignment, appending and comparison. Substrings all go through Mid, which clamps
// its arguments, and the comparison operators through Compare. Writing directly needs a pair of
// calls: GetBuffer lengthens the text to make room, and ReleaseBuffer cuts it back to what was
// written.
CString::CString(LPCSTR lpsz) : m_text(lpsz ? lpsz : "") {}

// Copies exactly nLength bytes, zeros included, so the source must have that many. A null pointer
// or a length of 0 or less gives an empty string.
CString::CString(LPCSTR lpch, int nLength) : m_text(lpch && nLength > 0 ? std::string(lpch, static_cast<std::size_t>(nLength)) : std::string()) {}

CString::CString(char ch, int nRepeat) : m_text(nRepeat > 0 ? static_cast<std::size_t>(nRepeat) : 0, ch) {}

CString& CString::operator=(LPCSTR lpsz) {
    m_text = lpsz ? lpsz : "";
    return *this;
}

CString& CString::operator=(char ch) {
    m_text.assign(1, ch);
    return *this;
}

// The end itself is out of range too: for "abc" the indexes 0 to 2 are valid.
char CString::GetAt(int nIndex) const {
    if (nIndex < 0 || nIndex >= GetLength())
        mfc::detail::collection_fault("string index out of range");
    return m_text[static_cast<std::size_t>(nIndex)];
}

void CString::SetAt(int nIndex, char ch) {
    if (nIndex < 0 || nIndex >= GetLength())
        mfc::detail::collection_fault("string index out of range");
    m_text[static_cast<std::size_t>(nIndex)] = ch;
}

CString& CString::operator+=(const CString& string) {
    m_text += string.m_text;
    return *this;
}

CString& CString::operator+=(LPCSTR lpsz) {
    if (lpsz)
        m_text += lpsz;
    return *this;
}

CString& CString::operator+=(char ch) {
    m_text += ch;
    return *this;
}

// Each form copies the left operand into a new CString and appends to that, so neither operand
// changes.
CString operator+(const CString& a, const CString& b) { return CString(a) += b; }
CString operator+(const CString& a, LPCSTR b) { return CString(a) += b; }
CString operator+(LPCSTR a, const CString& b) { return CString(a) += b; }
CString operator+(const CString& a, char b) { return CString(a) += b; }
CString operator+(char a, const CString& b) { return CString(a) += b; }

// Compares byte values and stops at the first zero byte, so what follows an embedded zero does not
// count.
int CString::Compare(LPCSTR lpsz) const { return std::strcmp(m_text.c_str(), lpsz ? lpsz : ""); }
int CString::CompareNoCase(LPCSTR lpsz) const { return lstrcmpi(m_text.c_str(), lpsz ? lpsz : ""); }
// Follows the system's language order, so its result can differ in sign from that of Compare.
int CString::Collate(LPCSTR lpsz) const { return lstrcmp(m_text.c_str(), lpsz ? lpsz : ""); }

CString CString::Mid(int nFirst) const { return Mid(nFirst, GetLength()); }

// Both arguments are clamped, so no value is an error: Mid(3, 10) of "Hello" starts at 3, has its
// count cut to 2 and gives "lo". Clamping against the rest avoids adding start and count, which
// could overflow.
CString CString::Mid(int nFirst, int nCount) const {
    int first = std::clamp(nFirst, 0, GetLength());
    int count = std::clamp(nCount, 0, GetLength() - first);
    return CString(m_text.data() + first, count);
}

CString CString::Left(int nCount) const { return Mid(0, nCount); }

CString CString::Right(int nCount) const {
    int count = std::clamp(nCount, 0, GetLength());
    return Mid(GetLength() - count, count);
}

void CString::MakeUpper() { AnsiUpperBuff(m_text.data(), static_cast<UINT>(m_text.size())); }
void CString::MakeLower() { AnsiLowerBuff(m_text.data(), static_cast<UINT>(m_text.size())); }

static int index_or_none(std::size_t at) { return at == std::string::npos ? -1 : static_cast<int>(at); }

int CString::Find(char ch) const { return index_or_none(m_text.find(ch)); }
// An empty or null substring is found at 0, whereas FindOneOf gives -1 for an empty set.
int CString::Find(LPCSTR lpszSub) const { return index_or_none(m_text.find(lpszSub ? lpszSub : "")); }
int CString::ReverseFind(char ch) const { return index_or_none(m_text.rfind(ch)); }
int CString::FindOneOf(LPCSTR lpszCharSet) const {
    return index_or_none(lpszCharSet && *lpszCharSet ? m_text.find_first_of(lpszCharSet) : std::string::npos);
}

// GetLength reports the larger size until ReleaseBuffer is called, the added bytes being zeros.
// For "abc", GetBuffer(10) makes the length 10; after "hello" is written there, ReleaseBuffer(-1)
// finds the zero and sets it to 5. The pointer holds only until the string is next changed.
LPSTR CString::GetBuffer(int nMinBufLength) {
    if (nMinBufLength > GetLength())
        m_text.resize(static_cast<std::size_t>(nMinBufLength));
    return m_text.data();
}

LPSTR CString::GetBufferSetLength(int nNewLength) {
    m_text.resize(static_cast<std::size_t>(std::max(nNewLength, 0)));
    return m_text.data();
}

// A negative length means up to the first zero byte. The result is capped at the present size, so
// this call can shorten the text but not lengthen it.
void CString::ReleaseBuffer(int nNewLength) {
    std::size_t length = nNewLength < 0 ? std::strlen(m_text.c_str()) : static_cast<std::size_t>(nNewLength);
    m_text.resize(std::min(length, m_text.size()));
}

BOOL CString::LoadString(UINT nID) {
    char buffer[MAX_LOADED + 1];
    int length = ::LoadString(AfxGetResourceHandle(), nID, buffer, sizeof buffer);
    // A string that is not found leaves the text empty, not as it was, and the call returns FALSE.
    m_text.assign(buffer, static_cast<std::size_t>(std::max(length, 0)));
    return length > 0;
}

// Equality and order all rest on Compare, so they agree with each other and are case-sensitive.
bool operator==(const CString& a, const CString& b) { return a.Compare(b) == 0; }
bool operator==(const CString& a, LPCSTR b) { return a.Compare(b) == 0; }
bool operator==(LPCSTR a, const CString& b) { return b.Compare(a) == 0; }
bool operator!=(const CString& a, const CString& b) { return !(a == b); }
bool operator!=(const CString& a, LPCSTR b) { return !(a == b); }
bool operator!=(LPCSTR a, const CString& b) { return !(a == b); }
bool operator<(const CString& a, const CString& b) { return a.Compare(b) < 0; }
bool operator>(const CString& a, const CString& b) { return a.Compare(b) > 0; }
bool operator<=(const CString& a, const CString& b) { return a.Compare(b) <= 0; }
bool operator>=(const CString& a, const CString& b) { return a.Compare(b) >= 0; }
