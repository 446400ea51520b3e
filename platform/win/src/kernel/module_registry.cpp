// The module table and the module calls: LoadLibrary over dlopen, looking
// only in the program's own directory.
#include "kernel/module_registry.h"
#include "kernel/ansi_chars.h"
#include "kernel/copy_out.h"
#include "kernel/handle_range.h"
#include "win/dos.h"
#include "win/kernel.h"

#include <dlfcn.h>
#include <link.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <vector>

namespace fs = std::filesystem;

namespace kernel {

namespace {

constexpr HINSTANCE LOAD_FAILED_NO_FILE = 2;
constexpr HINSTANCE LOAD_FAILED_BAD_FORMAT = 11;

class LocalInstanceHandles final : public InstanceHandles {
public:
    HINSTANCE allocate() override { return m_range.allocate(); }
    void release(HINSTANCE instance) override { m_range.release(instance); }

private:
    HandleRange m_range { INSTANCE_FIRST, INSTANCE_LAST };
};

struct Module {
    const void* map { nullptr };
    std::string host_path;
    void* dl { nullptr };  // held by LoadLibrary; nullptr for the program and linked libraries
    int loads { 0 };
};

struct Registry {
    std::unique_ptr<InstanceHandles> handles { std::make_unique<LocalInstanceHandles>() };
    std::map<HINSTANCE, Module> modules;
    HINSTANCE program { 0 };
};

Registry& registry() {
    static Registry r;
    return r;
}

std::string lower_ascii(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

std::string upper_ansi(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        c = static_cast<char>(ansi_upper(static_cast<unsigned char>(c)));
    return out;
}

const void* program_map() {
    void* self = dlopen(nullptr, RTLD_NOW);
    link_map* map = nullptr;
    if (self) {
        dlinfo(self, RTLD_DI_LINKMAP, &map);
        dlclose(self);
    }
    return map;
}

std::string self_exe() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : exe.string();
}

std::string host_path_of(const void* map) {
    if (map == program_map())
        return self_exe();
    const char* name = static_cast<const link_map*>(map)->l_name;
    return name ? name : "";
}

// The module's name as the programs see it: "libzelcopy.so" and
// "zelcopy.so" are ZELCOPY.DLL, a program "folivar" is FOLIVAR.EXE, a file
// that already has a DOS extension keeps it.
std::string dos_module_name(const Module& m, bool is_program) {
    std::string name = fs::path(m.host_path).filename().string();
    std::string lower = lower_ascii(name);
    if (lower.size() > 3 && lower.ends_with(".so")) {
        name.resize(name.size() - 3);
        if (lower.starts_with("lib"))
            name.erase(0, 3);
        return upper_ansi(name) + ".DLL";
    }
    if (name.find('.') == std::string::npos)
        name += is_program ? ".EXE" : ".DLL";
    return upper_ansi(name);
}

HINSTANCE enter(const void* map) {
    Registry& r = registry();
    for (auto& [instance, m] : r.modules)
        if (m.map == map)
            return instance;
    // A value of 32 or below would read as a LoadLibrary error, and one this
    // process already holds (given under an earlier machine root, as in a
    // test process) names another module: such a value stays held, unused,
    // and the next one is taken.
    HINSTANCE instance = r.handles->allocate();
    while (instance && (instance <= 32 || r.modules.contains(instance)))
        instance = r.handles->allocate();
    if (!instance)
        return 0;
    r.modules[instance] = { map, host_path_of(map), nullptr, 0 };
    return instance;
}

HINSTANCE program_instance() {
    Registry& r = registry();
    if (!r.program)
        r.program = enter(program_map());
    return r.program;
}

Module* find_module(HINSTANCE instance) {
    if (!instance)
        instance = program_instance();
    auto it = registry().modules.find(instance);
    return it == registry().modules.end() ? nullptr : &it->second;
}

// "ZELCOPY.DLL" and "ZELCOPY" both name the module ZELCOPY.DLL.
bool names_module(std::string_view asked, const std::string& dos_name) {
    std::string a = upper_ansi(asked);
    if (a == dos_name)
        return true;
    return a.find('.') == std::string::npos && dos_name.starts_with(a + ".");
}

// The file in the program's directory that a module name means, by the
// order documented at LoadLibrary; among names differing only in case the
// first in byte order.
std::optional<fs::path> locate(std::string_view name) {
    std::string asked = lower_ascii(name);
    std::size_t dot = asked.rfind('.');
    std::string stem = dot == std::string::npos ? asked : asked.substr(0, dot);
    std::string as_given = dot == std::string::npos ? asked + ".dll" : asked;
    const std::string candidates[] = { "lib" + stem + ".so", stem + ".so", as_given };

    std::vector<fs::path> entries;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(program_directory(), ec))
        if (e.is_regular_file(ec))
            entries.push_back(e.path());
    std::sort(entries.begin(), entries.end());
    for (const std::string& want : candidates)
        for (const fs::path& p : entries)
            if (lower_ascii(p.filename().string()) == want)
                return p;
    return std::nullopt;
}

struct Loaded {
    const void* map;
    std::string path;
};

// Every object the dynamic linker has loaded, the program first.
std::vector<Loaded> loaded_objects() {
    std::vector<Loaded> out;
    for (link_map* m = static_cast<link_map*>(const_cast<void*>(program_map())); m; m = m->l_next)
        out.push_back({ m, host_path_of(m) });
    return out;
}

} // namespace

void set_instance_handles(std::unique_ptr<InstanceHandles> source) {
    if (source)
        registry().handles = std::move(source);
}

HINSTANCE instance_of_map(const void* map) { return map ? enter(map) : HINSTANCE { 0 }; }

const void* map_of_instance(HINSTANCE instance) {
    Module* m = find_module(instance);
    return m ? m->map : nullptr;
}

std::string program_directory() { return fs::path(self_exe()).parent_path().string(); }

std::vector<std::string> search_directories() {
    std::vector<std::string> dirs { program_directory() };
    const char* path = std::getenv("PATH");
    std::string list = path ? path : "";
    std::size_t start = 0;
    while (start <= list.size()) {
        std::size_t end = list.find(':', start);
        std::string dir = list.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!dir.empty() && dir.front() == '/')
            dirs.push_back(dir);
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return dirs;
}

} // namespace kernel

HINSTANCE LoadLibrary(LPCSTR name) {
    if (!name || !*name || std::string_view(name).find_first_of("\\/:") != std::string_view::npos)
        return kernel::LOAD_FAILED_NO_FILE;
    std::optional<fs::path> file = kernel::locate(name);
    if (!file)
        return kernel::LOAD_FAILED_NO_FILE;
    void* dl = dlopen(file->c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!dl)
        return kernel::LOAD_FAILED_BAD_FORMAT;
    link_map* map = nullptr;
    dlinfo(dl, RTLD_DI_LINKMAP, &map);
    HINSTANCE instance = kernel::enter(map);
    kernel::Module* m = kernel::find_module(instance);
    if (!m) {
        dlclose(dl);
        return 0;
    }
    if (m->dl)
        dlclose(dl); // the table already holds the object once
    else
        m->dl = dl;
    ++m->loads;
    return instance;
}

BOOL FreeLibrary(HINSTANCE module) {
    kernel::Module* m = module ? kernel::find_module(module) : nullptr;
    if (!m || !m->dl || m->loads == 0)
        return FALSE;
    if (--m->loads == 0) {
        void* dl = m->dl;
        kernel::registry().modules.erase(module);
        kernel::registry().handles->release(module);
        dlclose(dl);
    }
    return TRUE;
}

FARPROC GetProcAddress(HINSTANCE module, LPCSTR name) {
    kernel::Module* m = kernel::find_module(module);
    if (!m || !name || reinterpret_cast<std::uintptr_t>(name) <= 0xFFFF)
        return nullptr;
    // A module not loaded by LoadLibrary is reached without loading it again.
    bool is_program = m->map == kernel::program_map();
    void* dl = m->dl ? m->dl : dlopen(is_program ? nullptr : m->host_path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (!dl)
        return nullptr;
    // dlsym also searches the module's dependencies (the C library's abort
    // or system through any library): only a symbol the module itself
    // defines is one of its exports.
    void* sym = nullptr;
    for (const std::string& n : { std::string(name), kernel::upper_ansi(name), kernel::lower_ascii(name) }) {
        sym = dlsym(dl, n.c_str());
        Dl_info info {};
        link_map* owner = nullptr;
        if (sym && dladdr1(sym, &info, reinterpret_cast<void**>(&owner), RTLD_DL_LINKMAP) && owner == m->map)
            break;
        sym = nullptr;
    }
    if (!m->dl)
        dlclose(dl);
    return reinterpret_cast<FARPROC>(sym);
}

HMODULE GetModuleHandle(LPCSTR name) {
    if (!name)
        return kernel::program_instance();
    kernel::program_instance();
    for (auto& [instance, m] : kernel::registry().modules)
        if (kernel::names_module(name, kernel::dos_module_name(m, instance == kernel::registry().program)))
            return instance;
    for (const kernel::Loaded& o : kernel::loaded_objects()) {
        kernel::Module probe { o.map, o.path, nullptr, 0 };
        if (!o.path.empty() && kernel::names_module(name, kernel::dos_module_name(probe, o.map == kernel::program_map())))
            return kernel::enter(o.map);
    }
    return 0;
}

int GetModuleFileName(HINSTANCE instance, LPSTR buffer, int size) {
    kernel::Module* m = kernel::find_module(instance);
    if (!m || m->host_path.empty())
        return 0;
    bool is_program = m->map == kernel::program_map();
    std::string dos_path = dos::dos_from_host(fs::path(m->host_path).parent_path().string());
    if (!dos_path.ends_with('\\'))
        dos_path += '\\';
    dos_path += kernel::dos_module_name(*m, is_program);
    return kernel::copy_out(dos_path, buffer, size);
}
