// List: insertion, removal and walking with a current position; storage
// grows in steps of the list's growth size.
#include "starview/list.h"

#include <algorithm>

// Keeps an ordered list of untyped pointers with one current position, m_current, which insertion,
// removal and the walking methods share. First and Last set the position; Next and Prev move it
// and leave it alone at either end. An empty list has LIST_ENTRY_NOTFOUND as its position, and
// lookups that miss give nullptr. The pointers are stored and handed back, and nothing here
// deletes what they point to.
List::List(std::uint16_t block, std::uint16_t grow) : m_grow(std::max<std::size_t>(grow, 1)) {
    m_entries.reserve(std::max<std::size_t>(block, 1));
}

// A position past the end appends, and the new entry becomes the current one.
void List::Insert(void* object, std::size_t pos) {
    pos = std::min(pos, m_entries.size());
    if (m_entries.size() == m_entries.capacity())
        m_entries.reserve(m_entries.capacity() + m_grow);
    m_entries.insert(m_entries.begin() + static_cast<std::ptrdiff_t>(pos), object);
    m_current = pos;
}

void* List::Remove() {
    return Remove(m_current);
}

void* List::Remove(std::size_t pos) {
    if (pos >= m_entries.size())
        return nullptr;
    void* object = m_entries[pos];
    m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(pos));
    // Without a current entry there is no position to adjust, and the decrement below would turn
    // the marker into a real number.
    if (m_current == LIST_ENTRY_NOTFOUND)
        return object;
    // The current entry stays current; when it was the one removed, the entry
    // after it (or before it, at the end) takes its place.
    if (m_current > pos)
        --m_current;
    // With A, B, C and C current, removing position 2 leaves two entries, so the position drops to
    // 1, which is B.
    if (m_current >= m_entries.size())
        m_current = m_entries.empty() ? LIST_ENTRY_NOTFOUND : m_entries.size() - 1;
    return object;
}

void* List::Remove(void* object) {
    // An object that is not in the list gives a position beyond the end, so the other overload
    // returns nullptr.
    return Remove(GetPos(object));
}

void List::Clear() {
    m_entries.clear();
    m_current = LIST_ENTRY_NOTFOUND;
}

void* List::GetObject(std::size_t pos) const {
    return pos < m_entries.size() ? m_entries[pos] : nullptr;
}

std::size_t List::GetPos(const void* object) const {
    auto it = std::find(m_entries.begin(), m_entries.end(), object);
    return it == m_entries.end() ? LIST_ENTRY_NOTFOUND : static_cast<std::size_t>(it - m_entries.begin());
}

void* List::GetCurObject() const {
    return GetObject(m_current);
}

void* List::First() {
    m_current = m_entries.empty() ? LIST_ENTRY_NOTFOUND : 0;
    return GetCurObject();
}

void* List::Last() {
    m_current = m_entries.empty() ? LIST_ENTRY_NOTFOUND : m_entries.size() - 1;
    return GetCurObject();
}

void* List::Next() {
    if (m_current == LIST_ENTRY_NOTFOUND || m_current + 1 >= m_entries.size())
        return nullptr;
    return m_entries[++m_current];
}

void* List::Prev() {
    if (m_current == LIST_ENTRY_NOTFOUND || m_current == 0)
        return nullptr;
    return m_entries[--m_current];
}
