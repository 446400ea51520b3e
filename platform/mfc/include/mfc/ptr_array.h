// CPtrArray: an indexed array of untyped pointers (not owned) that grows as elements are added.
#pragma once

#include "mfc/grow_array.h"
#include "mfc/object.h"

class CPtrArray : public CObject, public mfc::detail::GrowArray<void*, void*> {
    DECLARE_DYNAMIC(CPtrArray)
public:
    CPtrArray() = default;
};
