// AddAtom, GlobalAddAtom and their families: integer atoms are answered
// here, string atoms by the process's or the global table.
#include "kernel/atom_table.h"
#include "kernel/copy_out.h"
#include "win/kernel.h"

#include <cstdint>
#include <string>

namespace kernel {

namespace {

// Separates integer atoms, which are their own answer and need no table or reference count, from
// string atoms, which a table keeps. The exported functions pick the process's table or the global
// one and pass it to shared helpers; add() and find() run the name through parse() first. Both
// tables are created on first use, and the global one sits in a slot that can be refilled.
std::unique_ptr<AtomTable>& global_slot() {
    static std::unique_ptr<AtomTable> table = make_local_atom_table();
    return table;
}

AtomTable& local_table() {
    static std::unique_ptr<AtomTable> table = make_local_atom_table();
    return *table;
}

constexpr ATOM INTEGER_ATOM_LAST = STRING_ATOM_FIRST - 1;

// What a name argument means: an integer atom, a string, or nothing valid.
struct AtomName {
    ATOM integer { 0 };
    std::string_view text;
    bool valid { false };
};

// A pointer value up to 0xFFFF is the atom number itself and must not be dereferenced; null falls
// here and is invalid. "#123" gives integer atom 123, "#0" and "#49152" are invalid, and "#12x" is
// an ordinary string.
AtomName parse(LPCSTR name) {
    auto raw = reinterpret_cast<std::uintptr_t>(name);
    if (raw <= 0xFFFF) // MAKEINTATOM
        return { static_cast<ATOM>(raw), {}, raw >= 1 && raw <= INTEGER_ATOM_LAST };
    std::string_view text(name);
    if (!text.empty() && text[0] == '#') {
        unsigned long value = 0;
        std::size_t i = 1;
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9' && value <= INTEGER_ATOM_LAST; ++i)
            value = value * 10 + static_cast<unsigned long>(text[i] - '0');
        if (i == text.size() && i > 1)
            return { static_cast<ATOM>(value), {}, value >= 1 && value <= INTEGER_ATOM_LAST };
    }
    return { 0, text, !text.empty() && text.size() <= ATOM_NAME_LIMIT };
}

ATOM add(AtomTable& table, LPCSTR name) {
    AtomName n = parse(name);
    if (!n.valid)
        return 0;
    return n.integer ? n.integer : table.add(n.text);
}

ATOM find(const AtomTable& table, LPCSTR name) {
    AtomName n = parse(name);
    if (!n.valid)
        return 0;
    return n.integer ? n.integer : table.find(n.text);
}

// Integer atoms are spelled back in the form parse() accepts, so 123 gives "#123". An unknown atom
// gives 0.
UINT get_name(const AtomTable& table, ATOM atom, LPSTR buffer, int size) {
    std::optional<std::string> text;
    if (atom >= 1 && atom <= INTEGER_ATOM_LAST)
        text = "#" + std::to_string(atom);
    else
        text = table.name(atom);
    if (!text)
        return 0;
    return static_cast<UINT>(copy_out(*text, buffer, size));
}

// Success is 0 and failure is the atom itself, the reverse of add(). Integer atoms hold nothing to
// release and count as success.
ATOM remove(AtomTable& table, ATOM atom) {
    if (atom >= 1 && atom <= INTEGER_ATOM_LAST)
        return 0;
    return table.remove(atom) ? ATOM { 0 } : atom;
}

} // namespace

AtomTable& global_atom_table() { return *global_slot(); }

// A null table leaves the current one in place. Replacing destroys the old table, so a reference
// from global_atom_table() must not be kept across this call.
void set_global_atom_table(std::unique_ptr<AtomTable> table) {
    if (table)
        global_slot() = std::move(table);
}

} // namespace kernel

ATOM AddAtom(LPCSTR name) { return kernel::add(kernel::local_table(), name); }
ATOM FindAtom(LPCSTR name) { return kernel::find(kernel::local_table(), name); }
UINT GetAtomName(ATOM atom, LPSTR buffer, int size) { return kernel::get_name(kernel::local_table(), atom, buffer, size); }
ATOM DeleteAtom(ATOM atom) { return kernel::remove(kernel::local_table(), atom); }

ATOM GlobalAddAtom(LPCSTR name) { return kernel::add(kernel::global_atom_table(), name); }
ATOM GlobalFindAtom(LPCSTR name) { return kernel::find(kernel::global_atom_table(), name); }
UINT GlobalGetAtomName(ATOM atom, LPSTR buffer, int size) {
    return kernel::get_name(kernel::global_atom_table(), atom, buffer, size);
}
ATOM GlobalDeleteAtom(ATOM atom) { return kernel::remove(kernel::global_atom_table(), atom); }
