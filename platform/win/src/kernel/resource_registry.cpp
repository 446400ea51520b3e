// Compiled resources by module: each Registration is filed under the
// dynamic-linker map of the object holding it, and lookups by instance go
// through the module table to that map.
#include "kernel/ansi_chars.h"
#include "kernel/copy_out.h"
#include "kernel/module_registry.h"
#include "win/kernel.h"
#include "win/resources.h"

#include <dlfcn.h>
#include <link.h>

#include <algorithm>
#include <cstring>
#include <string_view>
#include <vector>

namespace res {

namespace {

// The map identifies the module and the pointer leads to resources that stay where their owner
// keeps them. Nothing is copied, so an entry has to leave the list before its resources go away.
struct Filed {
    const void* map;
    const ModuleResources* resources;
};

// The list is made on first use, so a Registration built during static initialisation finds it
// ready whatever the order of the source files. It is also complete before that first Registration
// is, and so outlives it when statics are destroyed.
std::vector<Filed>& filed() {
    static std::vector<Filed> all;
    return all;
}

// Gives nullptr for an address inside no loaded object. A registration filed under nullptr is
// never found, because `search` gives up on a null map before it looks at the list.
const void* map_of_address(const void* address) {
    Dl_info info {};
    link_map* map = nullptr;
    if (!dladdr1(address, &info, reinterpret_cast<void**>(&map), RTLD_DL_LINKMAP))
        return nullptr;
    return map;
}

bool matches(const Id& have, const Id& want) {
    // A name on either side requires a name on both. Without this test a named Id, whose number is
    // 0, would match a resource numbered 0.
    if (have.name || want.name)
        return have.name && want.name && kernel::ansi_same_text(have.name, want.name);
    return have.number == want.number;
}

// The first entry, over the module's registrations, that `pick` accepts.
template <class T, class Pick>
const T* search(HINSTANCE instance, std::span<const T> ModuleResources::*field, Pick pick) {
    const void* map = kernel::map_of_instance(instance);
    if (!map)
        return nullptr;
    for (const Filed& f : filed()) {
        if (f.map != map)
            continue;
        for (const T& entry : f.resources->*field)
            if (pick(entry))
                return &entry;
    }
    return nullptr;
}

} // namespace

Id id_from(LPCSTR name) {
    auto raw = reinterpret_cast<std::uintptr_t>(name);
    if (raw <= 0xFFFF)
        return { static_cast<WORD>(raw), nullptr };
    std::string_view text(name);
    // "#123" means number 123, while a lone "#" or "#12a" remains a name.
    if (text.size() > 1 && text[0] == '#' &&
        std::all_of(text.begin() + 1, text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        unsigned long value = 0;
        // The cap keeps a long run of digits from overflowing: "#70000" reaches 70000 at its last
        // digit, is held at 0x10000, fails the range test below and stays a name.
        for (char c : text.substr(1))
            value = std::min(value * 10 + static_cast<unsigned long>(c - '0'), 0x10000ul);
        if (value <= 0xFFFF)
            return { static_cast<WORD>(value), nullptr };
    }
    // The Id keeps the caller's pointer, so the text has to live as long as the Id is used.
    return { 0, name };
}

Registration::Registration(const ModuleResources& resources) : m_resources(resources) {
    // Only filed here: the module's instance is handed out when first asked
    // for, not while the program's statics are still being made.
    filed().push_back({ map_of_address(&resources), &resources });
}

Registration::~Registration() {
    // Entries go by the address of their resources. When a library is unloaded this keeps later
    // searches from following pointers into its unmapped data.
    auto& all = filed();
    all.erase(std::remove_if(all.begin(), all.end(), [this](const Filed& f) { return f.resources == &m_resources; }),
              all.end());
}

const String* find_string(HINSTANCE instance, UINT id) {
    return search(instance, &ModuleResources::strings, [id](const String& s) { return s.id == id; });
}

const Menu* find_menu(HINSTANCE instance, Id id) {
    return search(instance, &ModuleResources::menus, [id](const Menu& m) { return matches(m.id, id); });
}

const Dialog* find_dialog(HINSTANCE instance, Id id) {
    return search(instance, &ModuleResources::dialogs, [id](const Dialog& d) { return matches(d.id, id); });
}

const AcceleratorTable* find_accelerators(HINSTANCE instance, Id id) {
    return search(instance, &ModuleResources::accelerators,
                  [id](const AcceleratorTable& a) { return matches(a.id, id); });
}

const Binary* find_binary(HINSTANCE instance, BinaryType type, Id id) {
    return search(instance, &ModuleResources::binaries,
                  [type, id](const Binary& b) { return b.type == type && matches(b.id, id); });
}

// Enters the module in the module table if it is not there yet; an address in no loaded object
// gives 0.
HINSTANCE module_of(const void* address) { return kernel::instance_of_map(map_of_address(address)); }

} // namespace res

int LoadString(HINSTANCE instance, UINT id, LPSTR buffer, int size) {
    const res::String* s = res::find_string(instance, id);
    if (!s) {
        // A missing string still writes an empty text, so the caller does not go on to read stale
        // buffer contents.
        kernel::copy_out("", buffer, size);
        return 0;
    }
    return kernel::copy_out(std::string_view(s->text, s->length), buffer, size);
}
