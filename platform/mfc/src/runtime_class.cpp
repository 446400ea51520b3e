// Run-time class records: creation, derivation, the registry of classes by
// name and the archive form of a class reference.
#include "mfc/runtime_class.h"

#include "mfc/archive.h"
#include "mfc/object.h"

#include <cstring>
#include <string>
#include <vector>

// Holds the class records by name and uses them to turn a stored class reference back into a
// record. The list is a static inside a function, built on first use, so ClassRegistration objects
// in other files can add to it during start-up in whatever order they run. Store and Load must
// agree on the archive form: schema, name length, then the name's bytes.
static std::vector<const CRuntimeClass*>& registered_classes() {
    static std::vector<const CRuntimeClass*> classes;
    return classes;
}

mfc::detail::ClassRegistration::ClassRegistration(const CRuntimeClass* pClass) {
    registered_classes().push_back(pClass);
}

// A class without a creation function gives null, so callers have to check.
CObject* CRuntimeClass::CreateObject() const { return m_pfnCreateObject ? m_pfnCreateObject() : nullptr; }

BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* pBaseClass) const {
    // The walk starts at the class itself, so a class counts as derived from itself.
    for (const CRuntimeClass* c = this; c; c = c->m_pBaseClass)
        if (c == pBaseClass)
            return TRUE;
    return FALSE;
}

const CRuntimeClass* CRuntimeClass::FromName(LPCSTR lpszClassName) {
    for (const CRuntimeClass* c : registered_classes())
        if (std::strcmp(c->m_lpszClassName, lpszClassName) == 0)
            return c;
    return nullptr;
}

void CRuntimeClass::Store(CArchive& ar) const {
    WORD length = static_cast<WORD>(std::strlen(m_lpszClassName));
    ar << static_cast<WORD>(m_wSchema) << length;
    // No NUL is written: a four-letter name is the length 4 and four bytes.
    ar.Write(m_lpszClassName, length);
}

const CRuntimeClass* CRuntimeClass::Load(CArchive& ar, UINT* pwSchemaNum) {
    WORD schema = 0;
    WORD length = 0;
    ar >> schema >> length;
    std::string name(length, '\0');
    // A short read throws before the lookup, so a cut-off name is never searched for. A complete
    // but unregistered name gives null, with the schema number already set.
    if (ar.Read(name.data(), length) != length)
        AfxThrowArchiveException(CArchiveException::endOfFile);
    if (pwSchemaNum)
        *pwSchemaNum = schema;
    return FromName(name.c_str());
}
