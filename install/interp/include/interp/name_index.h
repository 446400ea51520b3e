// The variable pools' index: names to records in an open-addressed table of
// small positions into a list of hashes and records, each name compared
// against the record's own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

class VariableRecord;

// A look-up hashes the name as it comes, reads one 4-byte slot of the table
// per probe and the entry (hash and record) it points at, and a record only
// when the hashes agree: no key is copied, no node is followed. The entries
// lie in the order the records were added, and the table is a quarter of
// their size, so a pool of thousands of literals keeps its table in the
// caches. A folding index matches names as a normal pool stores them: white
// space off both ends, ASCII letters in upper case; the records' names are
// already so.
class NameIndex {
public:
    explicit NameIndex(bool fold) : m_fold(fold) {}
    NameIndex(const NameIndex&) = delete;
    NameIndex& operator=(const NameIndex&) = delete;

    VariableRecord* Find(std::string_view name) const;
    // Adds the record under its own name, unless a record of that name is
    // there already (the first one stays).
    void Add(VariableRecord* rec);

private:
    struct Entry {
        std::uint64_t hash;
        VariableRecord* rec;
    };
    static constexpr std::uint32_t EMPTY = 0xFFFFFFFFu;

    std::string_view Trimmed(std::string_view name) const;
    std::uint64_t Hash(std::string_view name) const;
    bool Same(std::string_view name, const VariableRecord& rec) const;
    // The slot holding the entry of that name, or the empty slot where it
    // would go.
    std::size_t Slot(std::string_view name, std::uint64_t hash) const;
    void Grow();

    bool m_fold;
    std::vector<Entry> m_entries;
    std::unique_ptr<std::uint32_t[]> m_slots; // positions in m_entries, or EMPTY
    std::size_t m_mask{0};                    // the table's size - 1, a power of two
};
