// CObject: the root of the class library, with its run-time class, archive
// form, validity check and dump.
#pragma once

#include "mfc/runtime_class.h"

class CDumpContext;

class CObject {
public:
    static const CRuntimeClass classCObject;

    virtual ~CObject() = default;
    CObject(const CObject&) = delete;
    CObject& operator=(const CObject&) = delete;

    virtual const CRuntimeClass* GetRuntimeClass() const;
    BOOL IsKindOf(const CRuntimeClass* pClass) const;
    BOOL IsSerializable() const;

    // Writes or reads the object's own data; CObject has none.
    virtual void Serialize(CArchive& ar);
    virtual void AssertValid() const;
    // "a CName at $address" and a line end.
    virtual void Dump(CDumpContext& dc) const;

protected:
    CObject() = default;
};
