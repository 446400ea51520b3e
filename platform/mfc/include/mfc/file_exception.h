// CFileException: a failed file operation, with the portable cause and the
// DOS error the machine answered.
#pragma once

#include "mfc/exceptions.h"

class CFileException : public CException {
    DECLARE_DYNAMIC(CFileException)
public:
    enum {
        none,
        generic,
        fileNotFound,
        badPath,
        tooManyOpenFiles,
        accessDenied,
        invalidFile,
        removeCurrentDir,
        directoryFull,
        badSeek,
        hardIO,
        sharingViolation,
        lockViolation,
        diskFull,
        endOfFile,
    };

    explicit CFileException(int cause = none, LONG lOsError = -1) : m_cause(cause), m_lOsError(lOsError) {}

    // The cause of a DOS error number.
    static int OsErrorToException(LONG lOsError);
    [[noreturn]] static void ThrowOsError(LONG lOsError);

    int m_cause;
    LONG m_lOsError; // the DOS error, -1 when there is none
};

[[noreturn]] void AfxThrowFileException(int cause, LONG lOsError = -1);
