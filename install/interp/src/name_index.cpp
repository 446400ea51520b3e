// NameIndex: a table of positions probed linearly, kept at most half full,
// over the entries in the order they were added.
#include "interp/name_index.h"

#include "interp/variable_record.h"

#include <algorithm>

// Finds variable records by name through a hash table whose slots hold positions in m_entries, not
// pointers. Find and Add both hash the name and let Slot walk to its match or to the first empty
// slot. A folding index ignores ASCII case and, in Find, white space around the name.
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
    // Only the sought name is folded, so stored names must already be in upper case: a stored
    // "Abc" would match nothing.
    for (std::size_t i = 0; i < name.size(); ++i)
        if (folded(name[i]) != stored[i])
            return false;
    return true;
}

std::size_t NameIndex::Slot(std::string_view name, std::uint64_t hash) const {
    // Ends because Add keeps at least half the slots empty. The mask wraps the walk, which needs a
    // table size that is a power of two.
    for (std::size_t i = hash & m_mask;; i = (i + 1) & m_mask) {
        const std::uint32_t at = m_slots[i];
        if (at == EMPTY)
            return i;
        const Entry& entry = m_entries[at];
        if (entry.hash == hash && Same(name, *entry.rec))
            return i;
    }
}

VariableRecord* NameIndex::Find(std::string_view name) const {
    // Before the first Add there is no slot table to read.
    if (m_entries.empty())
        return nullptr;
    name = Trimmed(name);
    const std::uint32_t at = m_slots[Slot(name, Hash(name))];
    return at == EMPTY ? nullptr : m_entries[at].rec;
}

void NameIndex::Add(VariableRecord* rec) {
    // With 16 slots the eighth entry still fits (16 > 16 is false); the ninth gives 18 and doubles
    // the table to 32.
    if (!m_slots || (m_entries.size() + 1) * 2 > m_mask + 1)
        Grow();
    const std::string_view name = rec->NameRef().c_str();
    const std::uint64_t hash = Hash(name);
    const std::size_t slot = Slot(name, hash);
    // The first record of a name stays the one found; a later one is not entered.
    if (m_slots[slot] != EMPTY)
        return;
    m_slots[slot] = static_cast<std::uint32_t>(m_entries.size());
    m_entries.push_back({hash, rec});
}

void NameIndex::Grow() {
    const std::size_t size = m_slots ? (m_mask + 1) * 2 : 16;
    m_slots = std::make_unique<std::uint32_t[]>(size);
    std::fill_n(m_slots.get(), size, EMPTY);
    m_mask = size - 1;
    // The entries' names are known to differ, so the kept hashes are enough to place them again
    // without comparing names.
    for (std::size_t at = 0; at < m_entries.size(); ++at) {
        std::size_t i = m_entries[at].hash & m_mask;
        while (m_slots[i] != EMPTY)
            i = (i + 1) & m_mask;
        m_slots[i] = static_cast<std::uint32_t>(at);
    }
}
