// Atom tables: AddAtom and its family use the process's own table; the
// GlobalAddAtom family uses the global table, process-local until the
// desktop installs one that all programs share.
#pragma once

#include "win/types.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace kernel {

// String atoms only: integer atoms ("#123") are handled before a table is
// asked. Names arrive checked (1..255 characters).
class AtomTable {
public:
    virtual ~AtomTable() = default;

    virtual ATOM add(std::string_view name) = 0;        // 0 when full
    virtual ATOM find(std::string_view name) const = 0; // 0 when absent
    virtual std::optional<std::string> name(ATOM atom) const = 0;
    virtual bool remove(ATOM atom) = 0;                 // drops one reference
};

constexpr ATOM STRING_ATOM_FIRST = 0xC000;
constexpr ATOM STRING_ATOM_LAST = 0xFFFF;
constexpr std::size_t ATOM_NAME_LIMIT = 255;

// A table in this process's memory, names matched case-insensitively in
// code page 1252.
std::unique_ptr<AtomTable> make_local_atom_table(ATOM first = STRING_ATOM_FIRST, ATOM last = STRING_ATOM_LAST);

AtomTable& global_atom_table();
void set_global_atom_table(std::unique_ptr<AtomTable> table);

} // namespace kernel
