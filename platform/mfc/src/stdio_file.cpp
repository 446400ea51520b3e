// CStdioFile: read-ahead buffering over CFile and the DOS text-mode
// translation of line ends and Ctrl-Z.
#include "mfc/stdio_file.h"

// Reads through a block buffer, m_ahead, of which m_ahead_at bytes are used up; the underlying
// CFile therefore stands further on than the caller by the unread rest. Read and ReadString take
// characters from next_char, which applies the text rules on top of peek_byte and next_byte.
// Whatever writes, seeks or changes the length first calls drop_read_ahead to bring the two
// positions together.
IMPLEMENT_DYNAMIC(CStdioFile, CFile)

static constexpr char CTRL_Z = 0x1A;
static constexpr std::size_t READ_AHEAD = 512;

CStdioFile::CStdioFile(LPCSTR lpszFileName, UINT nOpenFlags) {
    CFileException error;
    if (!CStdioFile::Open(lpszFileName, nOpenFlags, &error))
        AfxThrowFileException(error.m_cause, error.m_lOsError);
}

// Text mode is the default; only typeBinary turns the translation off. The buffer is emptied first
// so that nothing from an earlier file can be read.
BOOL CStdioFile::Open(LPCSTR lpszFileName, UINT nOpenFlags, CFileException* pError) {
    m_ahead.clear();
    m_ahead_at = 0;
    m_text_ended = false;
    m_text = (nOpenFlags & typeBinary) == 0;
    return CFile::Open(lpszFileName, nOpenFlags, pError);
}

// Moves the file back over what was buffered but not used: with 512 bytes read and 10 taken, it
// seeks by -502.
void CStdioFile::drop_read_ahead() {
    std::size_t unread = m_ahead.size() - m_ahead_at;
    m_ahead.clear();
    m_ahead_at = 0;
    if (unread)
        CFile::Seek(-static_cast<LONG>(unread), current);
}

// Returns the next byte without using it up, or -1 at the end of the file. A refill happens only
// once the buffer is used up, so no unread byte is lost.
int CStdioFile::peek_byte() {
    if (m_ahead_at == m_ahead.size()) {
        m_ahead.resize(READ_AHEAD);
        m_ahead.resize(CFile::Read(m_ahead.data(), READ_AHEAD));
        m_ahead_at = 0;
        if (m_ahead.empty())
            return -1;
    }
    // Through unsigned char, so that the byte 0xFF gives 255 and is not mistaken for the end.
    return static_cast<unsigned char>(m_ahead[m_ahead_at]);
}

int CStdioFile::next_byte() {
    int c = peek_byte();
    if (c >= 0)
        ++m_ahead_at;
    return c;
}

int CStdioFile::next_char() {
    if (!m_text)
        return next_byte();
    if (m_text_ended)
        return -1;
    int c = peek_byte();
    if (c == CTRL_Z) {
        m_text_ended = true; // left unread: the position stays at the Ctrl-Z
        return -1;
    }
    // The '\r' is used up before looking further, so a pair split between two blocks is still
    // joined. A '\r' without '\n' is returned as it is.
    next_byte();
    if (c == '\r' && peek_byte() == '\n')
        return next_byte();
    return c;
}

UINT CStdioFile::Read(void* lpBuf, UINT nCount) {
    auto* out = static_cast<char*>(lpBuf);
    UINT done = 0;
    for (int c; done < nCount && (c = next_char()) >= 0;)
        out[done++] = static_cast<char>(c);
    return done;
}

// Reads up to and including a '\n', at most nMax - 1 characters, and ends them with a zero. With
// nMax 10, the bytes "ab\r\n" give "ab\n". Null means the end came before any character; with nMax
// 1 there is room only for the zero, and the empty string is returned.
LPSTR CStdioFile::ReadString(LPSTR lpsz, UINT nMax) {
    if (nMax == 0)
        return nullptr;
    UINT done = 0;
    for (int c; done + 1 < nMax && (c = next_char()) >= 0;) {
        lpsz[done++] = static_cast<char>(c);
        if (c == '\n')
            break;
    }
    lpsz[done] = '\0';
    return done || nMax == 1 ? lpsz : nullptr;
}

void CStdioFile::Write(const void* lpBuf, UINT nCount) {
    drop_read_ahead();
    const auto* in = static_cast<const char*>(lpBuf);
    if (!m_text) {
        CFile::Write(in, nCount);
        return;
    }
    std::string bytes;
    // Room for one line end in 16 characters; more only cost the string a reallocation.
    bytes.reserve(nCount + nCount / 16);
    for (UINT i = 0; i < nCount; ++i) {
        if (in[i] == '\n')
            bytes += '\r';
        bytes += in[i];
    }
    CFile::Write(bytes.data(), static_cast<UINT>(bytes.size()));
}

void CStdioFile::WriteString(LPCSTR lpsz) {
    std::string_view text(lpsz ? lpsz : "");
    Write(text.data(), static_cast<UINT>(text.size()));
}

// The caller's position, not the file's: 512 read with 502 unread gives 10. It counts bytes on
// disk, so a translated line end moves it by 2.
DWORD CStdioFile::GetPosition() const {
    return CFile::GetPosition() - static_cast<DWORD>(m_ahead.size() - m_ahead_at);
}

LONG CStdioFile::Seek(LONG lOff, UINT nFrom) {
    // Needed above all for offsets from the current position, which would otherwise start at the
    // end of the buffered block.
    drop_read_ahead();
    m_text_ended = false;
    return CFile::Seek(lOff, nFrom);
}

DWORD CStdioFile::GetLength() const { return CFile::GetLength(); }

void CStdioFile::SetLength(DWORD dwNewLen) {
    drop_read_ahead();
    CFile::SetLength(dwNewLen);
}

void CStdioFile::Flush() {
    // Giving back unread bytes means a seek, which needs an open file.
    if (m_file.is_open())
        drop_read_ahead();
    CFile::Flush();
}

// The unread bytes are simply forgotten, as the file position ends with the file; Abort does the
// same.
void CStdioFile::Close() {
    m_ahead.clear();
    m_ahead_at = 0;
    CFile::Close();
}

void CStdioFile::Abort() {
    m_ahead.clear();
    m_ahead_at = 0;
    CFile::Abort();
}
