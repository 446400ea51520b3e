// CStdioFile: a buffered file, in DOS text mode unless opened typeBinary:
// LF is written as CR LF, CR LF or LF is read as LF, Ctrl-Z ends a read.
#pragma once

#include "mfc/file.h"

#include <string>

class CStdioFile : public CFile {
    DECLARE_DYNAMIC(CStdioFile)
public:
    CStdioFile() = default;
    // Opens or throws CFileException.
    CStdioFile(LPCSTR lpszFileName, UINT nOpenFlags);

    BOOL Open(LPCSTR lpszFileName, UINT nOpenFlags, CFileException* pError = nullptr) override;

    // Positions are byte offsets in the file, as they stand on the disk.
    DWORD GetPosition() const override;
    LONG Seek(LONG lOff, UINT nFrom) override;
    DWORD GetLength() const override;
    void SetLength(DWORD dwNewLen) override;
    UINT Read(void* lpBuf, UINT nCount) override;
    void Write(const void* lpBuf, UINT nCount) override;
    void Flush() override;
    void Close() override;
    void Abort() override;

    // At most nMax - 1 characters, up to and with the first line feed, and a
    // NUL; nullptr when the end of the text came before any character.
    LPSTR ReadString(LPSTR lpsz, UINT nMax);
    void WriteString(LPCSTR lpsz);

private:
    // The next byte of the file, or -1 at its end.
    int next_byte();
    int peek_byte();
    // The next character as the mode gives it, or -1 at the end of the text.
    int next_char();
    // Puts the host position back at the first byte not yet taken.
    void drop_read_ahead();

    bool m_text { true };
    bool m_text_ended { false }; // Ctrl-Z read; until the next seek
    std::string m_ahead;         // bytes read from the file, not yet taken
    std::size_t m_ahead_at { 0 };
};
