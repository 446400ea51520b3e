// CStringArray: an indexed array of texts (copies) that grows as elements are added.
#pragma once

#include "mfc/grow_array.h"
#include "mfc/object.h"
#include "mfc/string.h"

class CStringArray : public CObject, public mfc::detail::GrowArray<CString, const CString&> {
    DECLARE_DYNAMIC(CStringArray)
public:
    CStringArray() = default;
};
