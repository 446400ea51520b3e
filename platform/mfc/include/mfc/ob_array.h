// CObArray: an indexed array of objects (not owned) that grows as elements are added.
#pragma once

#include "mfc/grow_array.h"
#include "mfc/object.h"

class CObArray : public CObject, public mfc::detail::GrowArray<CObject*, CObject*> {
    DECLARE_DYNAMIC(CObArray)
public:
    CObArray() = default;
};
