// The in-process atom table: reference-counted names, values round robin.
#include "kernel/ansi_chars.h"
#include "kernel/atom_table.h"
#include "kernel/handle_range.h"

#include <map>

namespace kernel {

namespace {

// Maps names to atoms and back through two maps that must change together: one from the
// upper-cased name to the atom, one from the atom to its entry. Adding a known name only raises
// its reference count, and the name, its key and the atom value are given up when the last
// reference is removed. The text reported for an atom is the spelling first added.
class LocalAtomTable final : public AtomTable {
public:
    LocalAtomTable(ATOM first, ATOM last) : m_values(first, last) {}

    ATOM add(std::string_view name) override {
        std::string key = ansi_upper_text(name);
        auto it = m_by_name.find(key);
        if (it != m_by_name.end()) {
            // Adding "Edit" and then "EDIT" returns the same atom with two references, and name()
            // still gives "Edit".
            ++m_entries[it->second].references;
            return it->second;
        }
        ATOM atom = m_values.allocate();
        if (!atom)
            return 0;
        m_entries[atom] = { std::string(name), key, 1 };
        m_by_name[key] = atom;
        return atom;
    }

    ATOM find(std::string_view name) const override {
        auto it = m_by_name.find(ansi_upper_text(name));
        return it == m_by_name.end() ? ATOM { 0 } : it->second;
    }

    std::optional<std::string> name(ATOM atom) const override {
        auto it = m_entries.find(atom);
        if (it == m_entries.end())
            return std::nullopt;
        return it->second.name;
    }

    bool remove(ATOM atom) override {
        auto it = m_entries.find(atom);
        if (it == m_entries.end())
            return false;
        if (--it->second.references == 0) {
            // The key lives inside the entry, so the name map is cleared before the entry is
            // erased.
            m_by_name.erase(it->second.key);
            m_entries.erase(it);
            m_values.release(atom);
        }
        return true;
    }

private:
    struct Entry {
        std::string name; // as first added
        std::string key;
        unsigned references { 0 };
    };

    HandleRange m_values;
    std::map<ATOM, Entry> m_entries;
    std::map<std::string, ATOM> m_by_name;
};

} // namespace

std::unique_ptr<AtomTable> make_local_atom_table(ATOM first, ATOM last) {
    return std::make_unique<LocalAtomTable>(first, last);
}

} // namespace kernel
