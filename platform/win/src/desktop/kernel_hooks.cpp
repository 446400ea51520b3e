// Puts the desktop behind the kernel's global atoms, GMEM_SHARE heap and
// instance handles, so those are shared by every program on the desktop.
#include "desktop/desktop.h"
#include "kernel/atom_table.h"
#include "kernel/global_memory.h"
#include "kernel/module_registry.h"

namespace desktop {
namespace {

class DesktopAtoms final : public kernel::AtomTable {
public:
    ATOM add(std::string_view name) override { return add_atom(std::string(name)); }
    ATOM find(std::string_view name) const override { return find_atom(std::string(name)); }
    std::optional<std::string> name(ATOM atom) const override { return atom_name(atom); }
    bool remove(ATOM atom) override { return delete_atom(atom) == 0; }
};

class DesktopHeap final : public kernel::GlobalHeap {
public:
    bool owns(HGLOBAL mem) const override { return is_shared(mem); }
    HGLOBAL alloc(UINT flags, DWORD bytes) override { return shared_alloc(flags, bytes); }
    HGLOBAL realloc(HGLOBAL mem, DWORD bytes, UINT flags) override { return shared_realloc(mem, bytes, flags); }
    void* lock(HGLOBAL mem) override { return shared_lock(mem); }
    bool unlock(HGLOBAL mem) override { return shared_unlock(mem) != FALSE; }
    bool free(HGLOBAL mem) override { return shared_free(mem) == 0; }
    DWORD size(HGLOBAL mem) const override { return shared_size(mem); }
    UINT flags(HGLOBAL mem) const override { return shared_flags(mem); }
};

class DesktopInstances final : public kernel::InstanceHandles {
public:
    HINSTANCE allocate() override { return allocate_instance(); }
    void release(HINSTANCE instance) override { release_instance(instance); }
};

// Installed when the library loads: nothing is attached until first use.
struct Install {
    Install() {
        kernel::set_global_atom_table(std::make_unique<DesktopAtoms>());
        kernel::set_shared_heap(std::make_unique<DesktopHeap>());
        kernel::set_instance_handles(std::make_unique<DesktopInstances>());
    }
} install;

} // namespace
} // namespace desktop
