// The run-time classes of the exceptions and the calls that throw them.
#include "mfc/file_exception.h"

#include "win/dos.h"
#include "win/dos_file.h"

// Exceptions are thrown as pointers to heap objects, so a handler catches a pointer and takes over
// deleting it. File errors carry two values: a portable cause, derived from the DOS code by
// OsErrorToException, and the DOS code itself.
IMPLEMENT_DYNAMIC(CException, CObject)
IMPLEMENT_DYNAMIC(CMemoryException, CException)
IMPLEMENT_DYNAMIC(CResourceException, CException)
IMPLEMENT_DYNAMIC(CUserException, CException)
IMPLEMENT_DYNAMIC(CArchiveException, CException)
IMPLEMENT_DYNAMIC(CFileException, CException)

void AfxThrowMemoryException() { throw new CMemoryException; }
void AfxThrowResourceException() { throw new CResourceException; }
void AfxThrowUserException() { throw new CUserException; }
void AfxThrowArchiveException(int cause) { throw new CArchiveException(cause); }
void AfxThrowFileException(int cause, LONG lOsError) { throw new CFileException(cause, lOsError); }

// Only translates and never throws, so CFile::Open can use it to fill in a caller's error object.
int CFileException::OsErrorToException(LONG lOsError) {
    switch (lOsError) {
    case dos::ERR_OK:
        return none;
    case dos::ERR_FILE_NOT_FOUND:
        return fileNotFound;
    case dos::ERR_PATH_NOT_FOUND:
    case dos::ERR_INVALID_DRIVE:
        return badPath;
    case dos::ERR_TOO_MANY_OPEN:
        return tooManyOpenFiles;
    case dos::ERR_ACCESS_DENIED:
    // Several DOS codes can share a cause; a file that already exists is reported like a denied
    // access, and only the stored DOS code tells them apart.
    case dos::ERR_FILE_EXISTS:
        return accessDenied;
    case dos::ERR_INVALID_HANDLE:
        return invalidFile;
    case dos::ERR_CURRENT_DIRECTORY:
        return removeCurrentDir;
    case dos::ERR_NO_MORE_FILES:
        return directoryFull;
    case dos::ERR_SHARING_VIOLATION:
        return sharingViolation;
    case dos::ERR_LOCK_VIOLATION:
        return lockViolation;
    case dos::ERR_NEGATIVE_SEEK:
        return badSeek;
    default:
        // An unlisted code still yields a usable cause.
        return generic;
    }
}

void CFileException::ThrowOsError(LONG lOsError) { AfxThrowFileException(OsErrorToException(lOsError), lOsError); }
