// Memory kept apart for one group of objects that are made and dropped
// together (a program's statements, the pools' records), and an allocator
// that draws from a group.
#pragma once

#include <array>
#include <cstddef>
#include <mutex>
#include <vector>

// Places are cut from large blocks of the group's own and each freed place is
// kept for the next one of its size; the blocks go back when no place is in
// use. A program of tens of thousands of statements thus neither spreads its
// pieces among the allocator's other ones nor leaves it tens of thousands of
// small pieces to sort and merge when it is dropped.
class MemoryGroup {
public:
    MemoryGroup() = default;
    ~MemoryGroup() { Release(); }
    MemoryGroup(const MemoryGroup&) = delete;
    MemoryGroup& operator=(const MemoryGroup&) = delete;

    // A place of at least `size` bytes; give it back with the same size.
    void* Take(std::size_t size);
    void Give(void* place, std::size_t size);

    // A program's statements and argument lists.
    static MemoryGroup& Statements();
    // The variable pools' records.
    static MemoryGroup& Records();

private:
    static constexpr std::size_t GRAIN = 16;
    static constexpr std::size_t LARGEST = 1024;
    static constexpr std::size_t BLOCK = 64 * 1024;
    struct FreePlace {
        FreePlace* next;
    };
    void Release();

    std::mutex m_mutex;
    std::vector<char*> m_blocks;
    std::array<FreePlace*, LARGEST / GRAIN + 1> m_free{};
    char* m_next{nullptr};
    std::size_t m_left{0};
    std::size_t m_live{0};
};

template <typename T, MemoryGroup& (*Group)()> struct GroupAllocator {
    using value_type = T;
    template <typename U> struct rebind {
        using other = GroupAllocator<U, Group>;
    };
    GroupAllocator() = default;
    template <typename U> GroupAllocator(const GroupAllocator<U, Group>&) {}
    T* allocate(std::size_t n) { return static_cast<T*>(Group().Take(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) { Group().Give(p, n * sizeof(T)); }
    template <typename U> bool operator==(const GroupAllocator<U, Group>&) const { return true; }
};
