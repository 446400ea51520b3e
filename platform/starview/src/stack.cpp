// Stack: push, pop and top; storage grows in steps of the stack's growth
// size.
#include "starview/stack.h"

#include <algorithm>

Stack::Stack(std::uint16_t block, std::uint16_t grow) : m_grow(std::max<std::size_t>(grow, 1)) {
    m_entries.reserve(std::max<std::size_t>(block, 1));
}

void Stack::Push(void* object) {
    if (m_entries.size() == m_entries.capacity())
        m_entries.reserve(m_entries.capacity() + m_grow);
    m_entries.push_back(object);
}

void* Stack::Pop() {
    if (m_entries.empty())
        return nullptr;
    void* top = m_entries.back();
    m_entries.pop_back();
    return top;
}

void* Stack::Top() const {
    return m_entries.empty() ? nullptr : m_entries.back();
}
