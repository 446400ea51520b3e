// CWordArray: an indexed array of 16-bit values that grows as elements are added.
#pragma once

#include "mfc/grow_array.h"
#include "mfc/object.h"

class CWordArray : public CObject, public mfc::detail::GrowArray<WORD, WORD> {
    DECLARE_DYNAMIC(CWordArray)
public:
    CWordArray() = default;
};
