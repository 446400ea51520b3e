// Round-robin allocation of 16-bit handle values.
#include "kernel/handle_range.h"

namespace kernel {

// Tracks which values of an inclusive range are taken, with one flag per value at index value -
// first, and a cursor that moves on with each try. The range must not contain 0, since allocate()
// returns 0 for a full range.
HandleRange::HandleRange(WORD first, WORD last)
    : m_first(first), m_last(last), m_next(first), m_used(static_cast<std::size_t>(last - first) + 1, false) {}

WORD HandleRange::allocate() {
    const std::size_t count = m_used.size();
    for (std::size_t tried = 0; tried < count; ++tried) {
        WORD value = m_next;
        // Comparing before adding wraps the cursor to the start, even when the last value is
        // 0xFFFF and adding 1 would give 0.
        m_next = value == m_last ? m_first : static_cast<WORD>(value + 1);
        std::size_t slot = static_cast<std::size_t>(value - m_first);
        if (!m_used[slot]) {
            m_used[slot] = true;
            return value;
        }
    }
    return 0;
}

bool HandleRange::release(WORD value) {
    if (!in_use(value))
        return false;
    m_used[static_cast<std::size_t>(value - m_first)] = false;
    return true;
}

bool HandleRange::in_use(WORD value) const {
    return contains(value) && m_used[static_cast<std::size_t>(value - m_first)];
}

} // namespace kernel
