// NameIndex: an open-addressed table of hash and record, probed linearly,
// kept at most three quarters full.
#include "interp/name_index.h"

#include "interp/variable_record.h"

static char folded(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string_view NameIndex::Trimmed(std::string_view name) const {
    if (!m_fold)
        return name;
    std::size_t first = 0;
    std::size_t last = name.size();
    while (first < last && IsKitWhite(name[first]))
        ++first;
    while (last > first && IsKitWhite(name[last - 1]))
        --last;
    return name.substr(first, last - first);
}

// FNV-1a over the name's bytes, folded first in a folding index.
std::uint64_t NameIndex::Hash(std::string_view name) const {
    std::uint64_t h = 14695981039346656037ull;
    for (char c : name) {
        h ^= static_cast<unsigned char>(m_fold ? folded(c) : c);
        h *= 1099511628211ull;
    }
    // The slot comes from the low bits: fold the high ones in.
    return h ^ (h >> 32);
}

bool NameIndex::Same(std::string_view name, const VariableRecord& rec) const {
    const std::string_view stored = rec.NameRef().c_str();
    if (stored.size() != name.size())
        return false;
    if (!m_fold)
        return stored == name;
    for (std::size_t i = 0; i < name.size(); ++i)
        if (folded(name[i]) != stored[i])
            return false;
    return true;
}

VariableRecord* NameIndex::Find(std::string_view name) const {
    if (m_count == 0)
        return nullptr;
    name = Trimmed(name);
    const std::uint64_t h = Hash(name);
    for (std::size_t i = h & m_mask;; i = (i + 1) & m_mask) {
        const Slot& slot = m_slots[i];
        if (!slot.rec)
            return nullptr;
        if (slot.hash == h && Same(name, *slot.rec))
            return slot.rec;
    }
}

void NameIndex::Add(VariableRecord* rec) {
    if ((m_count + 1) * 4 > (m_mask + 1) * 3 || !m_slots)
        Grow();
    const std::string_view name = rec->NameRef().c_str();
    const std::uint64_t h = Hash(name);
    for (std::size_t i = h & m_mask;; i = (i + 1) & m_mask) {
        Slot& slot = m_slots[i];
        if (!slot.rec) {
            slot = {h, rec};
            ++m_count;
            return;
        }
        if (slot.hash == h && Same(name, *slot.rec))
            return;
    }
}

void NameIndex::Grow() {
    const std::size_t capacity = m_slots ? (m_mask + 1) * 2 : 16;
    std::unique_ptr<Slot[]> old = std::move(m_slots);
    const std::size_t old_capacity = old ? m_mask + 1 : 0;
    m_slots = std::make_unique<Slot[]>(capacity);
    m_mask = capacity - 1;
    for (std::size_t j = 0; j < old_capacity; ++j) {
        if (!old[j].rec)
            continue;
        std::size_t i = old[j].hash & m_mask;
        while (m_slots[i].rec)
            i = (i + 1) & m_mask;
        m_slots[i] = old[j];
    }
}
