// MemoryGroup: places cut from blocks of a group's own, kept by size when
// freed, the blocks given back when the group holds nothing.
#include "interp/memory_group.h"

#include <new>

void* MemoryGroup::Take(std::size_t size) {
    const std::size_t rounded = (size + GRAIN - 1) / GRAIN * GRAIN;
    if (rounded > LARGEST)
        return ::operator new(size);
    const std::lock_guard lock(m_mutex);
    ++m_live;
    FreePlace*& list = m_free[rounded / GRAIN];
    if (list) {
        FreePlace* place = list;
        list = place->next;
        return place;
    }
    if (m_left < rounded) {
        m_blocks.push_back(static_cast<char*>(::operator new(BLOCK)));
        m_next = m_blocks.back();
        m_left = BLOCK;
    }
    void* place = m_next;
    m_next += rounded;
    m_left -= rounded;
    return place;
}

void MemoryGroup::Give(void* place, std::size_t size) {
    if (!place)
        return;
    const std::size_t rounded = (size + GRAIN - 1) / GRAIN * GRAIN;
    if (rounded > LARGEST) {
        ::operator delete(place);
        return;
    }
    const std::lock_guard lock(m_mutex);
    FreePlace*& list = m_free[rounded / GRAIN];
    list = new (place) FreePlace{list};
    if (--m_live == 0)
        Release();
}

void MemoryGroup::Release() {
    for (char* block : m_blocks)
        ::operator delete(block);
    m_blocks.clear();
    m_free.fill(nullptr);
    m_next = nullptr;
    m_left = 0;
}

// Each outlives every object of its group, statics included.
MemoryGroup& MemoryGroup::Statements() {
    static MemoryGroup* group = new MemoryGroup;
    return *group;
}

MemoryGroup& MemoryGroup::Records() {
    static MemoryGroup* group = new MemoryGroup;
    return *group;
}
