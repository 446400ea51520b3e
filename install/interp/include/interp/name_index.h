// The variable pools' index: names to records in one open-addressed table of
// hashes and records, each name compared against the record's own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

class VariableRecord;

// A look-up hashes the name as it comes and reads one slot of the table (16
// bytes: the hash and the record) per probe, and a record only when the
// hashes agree: no key is copied, no node is followed. A folding index
// matches names as a normal pool stores them: white space off both ends,
// ASCII letters in upper case; the records' names are already so.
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
    struct Slot {
        std::uint64_t hash;
        VariableRecord* rec; // null: an empty slot
    };
    std::string_view Trimmed(std::string_view name) const;
    std::uint64_t Hash(std::string_view name) const;
    bool Same(std::string_view name, const VariableRecord& rec) const;
    void Grow();

    bool m_fold;
    std::unique_ptr<Slot[]> m_slots;
    std::size_t m_mask{0}; // capacity - 1, the capacity a power of two
    std::size_t m_count{0};
};
