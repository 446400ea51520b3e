// CFile over the DOS machine's open files: access and creation from the
// open flags, DOS errors turned into CFileException.
#include "mfc/file.h"

// Wraps one DOS file, m_file, whose calls return error codes. Check turns a nonzero code into a
// thrown CFileException, while Open reports failure through its result and optional error object.
// Closing comes in two forms: Close throws on failure, Abort ignores it.
IMPLEMENT_DYNAMIC(CFile, CObject)

CFile::CFile(LPCSTR lpszFileName, UINT nOpenFlags) {
    CFileException error;
    if (!CFile::Open(lpszFileName, nOpenFlags, &error))
        AfxThrowFileException(error.m_cause, error.m_lOsError);
}

// Abort rather than Close, since a destructor must not throw.
CFile::~CFile() { CFile::Abort(); }

void CFile::Check(WORD error) {
    if (error != dos::ERR_OK)
        CFileException::ThrowOsError(error);
}

static dos::Access access_of(UINT nOpenFlags) {
    // The low two bits hold the access mode; modeRead has no case of its own and takes the
    // default.
    switch (nOpenFlags & 0x3) {
    case CFile::modeWrite:
        return dos::Access::write;
    case CFile::modeReadWrite:
        return dos::Access::read_write;
    default:
        return dos::Access::read;
    }
}

BOOL CFile::Open(LPCSTR lpszFileName, UINT nOpenFlags, CFileException* pError) {
    // Whatever was open is let go first, even if the new open then fails.
    Abort();
    dos::Disposition disposition =
        (nOpenFlags & modeCreate) ? dos::Disposition::create_truncate : dos::Disposition::open_existing;
    WORD error = m_file.open(lpszFileName ? lpszFileName : "", access_of(nOpenFlags), disposition);
    if (error == dos::ERR_OK)
        return TRUE;
    if (pError) {
        pError->m_cause = CFileException::OsErrorToException(error);
        pError->m_lOsError = error;
    }
    return FALSE;
}

DWORD CFile::GetPosition() const {
    DWORD position = 0;
    Check(m_file.position(position));
    return position;
}

LONG CFile::Seek(LONG lOff, UINT nFrom) {
    // An origin other than current or end counts from the beginning.
    dos::Origin origin = nFrom == current ? dos::Origin::current : nFrom == end ? dos::Origin::end : dos::Origin::begin;
    DWORD position = 0;
    Check(m_file.seek(lOff, origin, position));
    // A position above 0x7FFFFFFF comes back negative; GetPosition returns it unsigned.
    return static_cast<LONG>(position);
}

DWORD CFile::GetLength() const {
    DWORD length = 0;
    Check(m_file.length(length));
    return length;
}

void CFile::SetLength(DWORD dwNewLen) { Check(m_file.set_length(dwNewLen)); }

UINT CFile::Read(void* lpBuf, UINT nCount) {
    std::size_t done = 0;
    Check(m_file.read(lpBuf, nCount, done));
    // A short count is returned, not thrown, so callers must compare it with nCount.
    return static_cast<UINT>(done);
}

void CFile::Write(const void* lpBuf, UINT nCount) { Check(m_file.write(lpBuf, nCount)); }

void CFile::Flush() {
    // Without an open file this does nothing, as do Close and Abort.
    if (m_file.is_open())
        Check(m_file.flush());
}

void CFile::Close() {
    if (m_file.is_open())
        Check(m_file.close());
}

void CFile::Abort() {
    if (m_file.is_open())
        m_file.close();
}
