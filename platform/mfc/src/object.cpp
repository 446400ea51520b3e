// CObject's run-time class and its default archive form, validity check and
// dump.
#include "mfc/object.h"

#include "mfc/dump_context.h"

// Defines the root of the run-time class chain, with no creator and no base, and the CObject
// defaults that derived classes override.
const CRuntimeClass CObject::classCObject = { "CObject", sizeof(CObject), CRuntimeClass::NOT_SERIAL, nullptr, nullptr };
static const mfc::detail::ClassRegistration afx_registration_CObject(RUNTIME_CLASS(CObject));

const CRuntimeClass* CObject::GetRuntimeClass() const { return RUNTIME_CLASS(CObject); }

// GetRuntimeClass is virtual, so the test starts at the object's actual class and not at the
// pointer's type.
BOOL CObject::IsKindOf(const CRuntimeClass* pClass) const { return GetRuntimeClass()->IsDerivedFrom(pClass); }

BOOL CObject::IsSerializable() const { return GetRuntimeClass()->m_wSchema != CRuntimeClass::NOT_SERIAL; }

void CObject::Serialize(CArchive&) {}

void CObject::AssertValid() const {}

void CObject::Dump(CDumpContext& dc) const {
    // The virtual call prints the derived class's name even when Dump itself is not overridden.
    dc << "a " << GetRuntimeClass()->m_lpszClassName << " at " << static_cast<const void*>(this) << "\n";
}
