// The exception classes outside files: CException, CMemoryException,
// CResourceException, CUserException, CArchiveException, and their throws.
#pragma once

#include "mfc/object.h"

// Exceptions are thrown as pointers to objects made with new; the handler
// that catches one owns it (the CATCH macros delete it at END_CATCH).
class CException : public CObject {
    DECLARE_DYNAMIC(CException)
};

class CMemoryException : public CException {
    DECLARE_DYNAMIC(CMemoryException)
};

class CResourceException : public CException {
    DECLARE_DYNAMIC(CResourceException)
};

// An operation the user was already told about (a failed data check): it
// ends what asked for it without another message.
class CUserException : public CException {
    DECLARE_DYNAMIC(CUserException)
};

class CArchiveException : public CException {
    DECLARE_DYNAMIC(CArchiveException)
public:
    enum {
        none,
        generic,
        readOnly,   // a write to an archive that loads
        endOfFile,  // a read past the end of the archive's file
        writeOnly,  // a read from an archive that stores
        badIndex,   // an object reference that names nothing stored
        badClass,   // a class that is unknown or not of the kind asked for
        badSchema,  // a class stored with another schema
    };
    explicit CArchiveException(int cause = none) : m_cause(cause) {}
    int m_cause;
};

[[noreturn]] void AfxThrowMemoryException();
[[noreturn]] void AfxThrowResourceException();
[[noreturn]] void AfxThrowUserException();
[[noreturn]] void AfxThrowArchiveException(int cause);
