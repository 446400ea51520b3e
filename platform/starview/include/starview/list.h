// List: an ordered container of object pointers with a current position,
// kept in blocks that grow by a fixed step; copies share the objects.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

constexpr std::size_t LIST_APPEND = std::numeric_limits<std::size_t>::max();
constexpr std::size_t LIST_ENTRY_NOTFOUND = LIST_APPEND;

class List {
public:
    // Room for `block` entries at first, then `grow` more each time it fills.
    explicit List(std::uint16_t block = 16, std::uint16_t grow = 16);
    // A copy holds the same pointers in the same order and a current position
    // of its own (at the same place), so walking it leaves this list's alone.
    List(const List&) = default;
    List& operator=(const List&) = default;

    // Inserts before `pos` (at the end for LIST_APPEND or past the end); the
    // new entry becomes the current one.
    void Insert(void* object, std::size_t pos = LIST_APPEND);
    // Removes the current entry (the next becomes current, the previous one
    // at the end), the entry at `pos`, or the first entry holding `object`;
    // answers the pointer removed, null when there was none.
    void* Remove();
    void* Remove(std::size_t pos);
    void* Remove(void* object);
    void Clear();

    std::size_t Count() const { return m_entries.size(); }
    // Null past the end.
    void* GetObject(std::size_t pos) const;
    std::size_t GetPos(const void* object) const; // LIST_ENTRY_NOTFOUND when absent
    void* GetCurObject() const;
    std::size_t GetCurPos() const { return m_current; }

    // Walking: each makes its answer the current entry; null at either end.
    void* First();
    void* Last();
    void* Next();
    void* Prev();

    // Entries the blocks hold room for.
    std::size_t Capacity() const { return m_entries.capacity(); }

private:
    std::vector<void*> m_entries;
    std::size_t m_grow;
    std::size_t m_current{ LIST_ENTRY_NOTFOUND };
};
