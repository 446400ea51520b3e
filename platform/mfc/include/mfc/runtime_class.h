// Run-time class records: the class name, size, schema, creation function
// and base of every class declared dynamic, and the macros that declare them.
#pragma once

#include "win/types.h"

class CObject;
class CArchive;

// One constant record per dynamic class. Records are linked to their base
// only, so a class derived without a record of its own reports its base's.
struct CRuntimeClass {
    LPCSTR m_lpszClassName;
    int m_nObjectSize;
    UINT m_wSchema;                     // NOT_SERIAL unless declared serial
    CObject* (*m_pfnCreateObject)();    // nullptr unless creatable
    const CRuntimeClass* m_pBaseClass;  // nullptr for CObject

    static constexpr UINT NOT_SERIAL = 0xFFFF;

    // A new object of the class, or nullptr when it is not creatable.
    CObject* CreateObject() const;
    BOOL IsDerivedFrom(const CRuntimeClass* pBaseClass) const;

    // The archive form of a class reference: schema, name length, name.
    void Store(CArchive& ar) const;
    // The registered class an archive names, with the schema it was stored
    // with; nullptr when no class of that name is known.
    static const CRuntimeClass* Load(CArchive& ar, UINT* pwSchemaNum);
    // The registered class of that name (exact case), or nullptr.
    static const CRuntimeClass* FromName(LPCSTR lpszClassName);
};

namespace mfc::detail {

// Makes a class found by name when an archive is loaded.
class ClassRegistration {
public:
    explicit ClassRegistration(const CRuntimeClass* pClass);
};

} // namespace mfc::detail

#define RUNTIME_CLASS(class_name) (&class_name::class##class_name)

#define DECLARE_DYNAMIC(class_name)                        \
public:                                                    \
    static const CRuntimeClass class##class_name;          \
    const CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(class_name) \
    DECLARE_DYNAMIC(class_name)       \
    static CObject* CreateObject();

#define DECLARE_SERIAL(class_name) \
    DECLARE_DYNCREATE(class_name)  \
    friend CArchive& operator>>(CArchive& ar, class_name*& pOb);

#define IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, wSchema, pfnNew)                      \
    const CRuntimeClass class_name::class##class_name = {                                         \
        #class_name, sizeof(class_name), wSchema, pfnNew, RUNTIME_CLASS(base_class_name) };      \
    static const ::mfc::detail::ClassRegistration afx_registration_##class_name(                  \
        RUNTIME_CLASS(class_name));                                                               \
    const CRuntimeClass* class_name::GetRuntimeClass() const { return RUNTIME_CLASS(class_name); }

#define IMPLEMENT_DYNAMIC(class_name, base_class_name) \
    IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, CRuntimeClass::NOT_SERIAL, nullptr)

#define IMPLEMENT_DYNCREATE(class_name, base_class_name)       \
    CObject* class_name::CreateObject() { return new class_name; } \
    IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, CRuntimeClass::NOT_SERIAL, class_name::CreateObject)

#define IMPLEMENT_SERIAL(class_name, base_class_name, wSchema)                                    \
    CObject* class_name::CreateObject() { return new class_name; }                                \
    IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, wSchema, class_name::CreateObject)        \
    [[maybe_unused]] CArchive& operator>>(CArchive& ar, class_name*& pOb) {                       \
        pOb = static_cast<class_name*>(ar.ReadObject(RUNTIME_CLASS(class_name)));                 \
        return ar;                                                                                \
    }
