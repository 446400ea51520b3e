// Stack: object pointers, the newest on top, kept in blocks that grow by a
// fixed step; copies share the objects.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class Stack {
public:
    explicit Stack(std::uint16_t block = 16, std::uint16_t grow = 16);

    void Push(void* object);
    // The top entry, taken off or left; null when the stack is empty.
    void* Pop();
    void* Top() const;
    std::size_t Count() const { return m_entries.size(); }

    std::size_t Capacity() const { return m_entries.capacity(); }

private:
    std::vector<void*> m_entries;
    std::size_t m_grow;
};
