// MemoryGroup: places cut from blocks of a group's own, kept by size when
// freed, the blocks given back when the group holds nothing.
#include "interp/memory_group.h"

#include <new>
#include <sanitizer/asan_interface.h>

// Under the address sanitizer a place given back, and the part of a block
// not cut yet, are marked unusable, so that a use after free of a statement
// or a record is still reported although its memory stays in the group.
// Without the sanitizer the marks are nothing.

void* MemoryGroup::Take(std::size_t size) {
    const std::size_t rounded = (size + GRAIN - 1) / GRAIN * GRAIN;
    if (rounded > LARGEST)
        return ::operator new(size);
    const std::lock_guard lock(m_mutex);
    ++m_live;
    FreePlace*& list = m_free[rounded / GRAIN];
    if (list) {
        FreePlace* place = list;
        ASAN_UNPOISON_MEMORY_REGION(place, rounded);
        list = place->next;
        return place;
    }
    if (m_left < rounded) {
        m_blocks.push_back(static_cast<char*>(::operator new(BLOCK)));
        m_next = m_blocks.back();
        m_left = BLOCK;
        ASAN_POISON_MEMORY_REGION(m_next, BLOCK);
    }
    void* place = m_next;
    ASAN_UNPOISON_MEMORY_REGION(place, rounded);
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
    ASAN_POISON_MEMORY_REGION(place, rounded);
    if (--m_live == 0)
        Release();
}

void MemoryGroup::Release() {
    for (char* block : m_blocks) {
        ASAN_UNPOISON_MEMORY_REGION(block, BLOCK);
        ::operator delete(block);
    }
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
