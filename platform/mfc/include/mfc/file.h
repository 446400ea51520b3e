// CFile: a binary file of the DOS machine, opened by DOS path, whose
// failures throw CFileException with the DOS error.
#pragma once

#include "mfc/file_exception.h"
#include "mfc/object.h"
#include "win/dos_file.h"

class CFile : public CObject {
    DECLARE_DYNAMIC(CFile)
public:
    enum OpenFlags : UINT {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        shareCompat = 0x0000,
        shareExclusive = 0x0010,
        shareDenyWrite = 0x0020,
        shareDenyRead = 0x0030,
        shareDenyNone = 0x0040,
        modeNoInherit = 0x0080,
        modeCreate = 0x1000,
        typeText = 0x4000,
        typeBinary = 0x8000,
    };
    enum SeekPosition : UINT { begin = 0x0, current = 0x1, end = 0x2 };

    CFile() = default;
    // Opens or throws CFileException.
    CFile(LPCSTR lpszFileName, UINT nOpenFlags);
    // Closes, ignoring a failure: call Close to see one.
    ~CFile() override;

    // FALSE with the cause and DOS error in *pError when it cannot be
    // opened. modeCreate makes the file or empties it.
    virtual BOOL Open(LPCSTR lpszFileName, UINT nOpenFlags, CFileException* pError = nullptr);

    virtual DWORD GetPosition() const;
    virtual LONG Seek(LONG lOff, UINT nFrom);
    void SeekToBegin() { Seek(0, begin); }
    DWORD SeekToEnd() { return static_cast<DWORD>(Seek(0, end)); }
    virtual DWORD GetLength() const;
    virtual void SetLength(DWORD dwNewLen);

    // What was read; 0 at the end of the file.
    virtual UINT Read(void* lpBuf, UINT nCount);
    virtual void Write(const void* lpBuf, UINT nCount);
    // Flush and Close do nothing on a file that is not open.
    virtual void Flush();
    virtual void Close();
    // Closes without reporting failures.
    virtual void Abort();

protected:
    // Throws CFileException for a DOS error other than ERR_OK.
    static void Check(WORD error);

    dos::OpenFile m_file;
};
