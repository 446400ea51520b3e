// 16-bit handle values handed out round robin inside a range, so a freed
// value comes back only after the rest of the range has been used.
#pragma once

#include "win/types.h"

#include <vector>

namespace kernel {

class HandleRange {
public:
    HandleRange(WORD first, WORD last);

    // A free value, or 0 when the whole range is in use.
    WORD allocate();
    // False when the value is outside the range or not in use.
    bool release(WORD value);
    bool in_use(WORD value) const;
    bool contains(WORD value) const { return value >= m_first && value <= m_last; }

private:
    WORD m_first;
    WORD m_last;
    WORD m_next;
    std::vector<bool> m_used;
};

} // namespace kernel
