// GMEM_SHARE / GMEM_DDESHARE blocks: recorded in the desktop state, their
// bytes in a file of the desktop directory that every program maps.
#include "desktop/desktop.h"

#include "desktop/desktop_state.h"
#include "kernel/global_memory.h"
#include "win/kernel.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <map>

namespace desktop {
namespace {

// This program's own view of a block. Lock counts live here and not in the desktop state, so one
// program never sees another's locks. The address is null when nothing is mapped, even if locks is
// above 0.
struct Mapping {
    void* address { nullptr };
    std::size_t length { 0 };
    int locks { 0 };
};

std::map<HGLOBAL, Mapping>& mappings() {
    static std::map<HGLOBAL, Mapping> m;
    return m;
}

std::string block_path(HGLOBAL mem) { return directory() + "/m" + std::to_string(mem); }

void unmap(HGLOBAL mem) {
    auto& maps = mappings();
    auto it = maps.find(mem);
    if (it == maps.end())
        return;
    if (it->second.address)
        ::munmap(it->second.address, it->second.length);
    maps.erase(it);
}

// Copies the record out under the desktop lock. The copy can be out of date once this returns, as
// another program may resize or free the block.
std::optional<MemoryRecord> record(HGLOBAL mem) {
    std::optional<MemoryRecord> out;
    with_state([&](State& s) {
        for (auto& m : s.memory)
            if (m.handle == mem)
                out = m;
    });
    return out;
}

bool size_file(HGLOBAL mem, DWORD bytes) {
    int fd = ::open(block_path(mem).c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return false;
    // At least one byte, because mmap refuses a length of 0. The file is opened without O_TRUNC,
    // so a resize keeps the old bytes up to the new size.
    bool ok = ::ftruncate(fd, static_cast<off_t>(std::max<DWORD>(bytes, 1))) == 0;
    ::close(fd);
    return ok;
}

} // namespace

bool is_shared(HGLOBAL mem) { return mem >= SHARED_MEMORY_FIRST && mem <= SHARED_MEMORY_LAST; }

HGLOBAL shared_alloc(UINT flags, DWORD bytes) {
    if (bytes > kernel::GLOBAL_BLOCK_LIMIT)
        return 0;
    attach();
    HGLOBAL mem = 0;
    with_state([&](State& s) {
        mem = next_free(s.next_memory, SHARED_MEMORY_FIRST, SHARED_MEMORY_LAST, 1, [&](WORD v) {
            return std::any_of(s.memory.begin(), s.memory.end(), [v](auto& m) { return m.handle == v; });
        });
        if (mem)
            s.memory.push_back(MemoryRecord { mem, bytes, static_cast<std::uint16_t>(flags) });
    });
    // The file is made after the desktop lock is released; if that fails, shared_free takes the
    // record out again so the handle isn't left in use.
    if (mem && !size_file(mem, bytes)) {
        shared_free(mem);
        return 0;
    }
    return mem;
}

HGLOBAL shared_realloc(HGLOBAL mem, DWORD bytes, UINT flags) {
    if (bytes > kernel::GLOBAL_BLOCK_LIMIT || !record(mem))
        return 0;
    if (flags & GMEM_MODIFY)
        return mem;
    auto& maps = mappings();
    if (auto it = maps.find(mem); it != maps.end() && it->second.locks > 0 && !(flags & GMEM_MOVEABLE))
        return 0;
    if (!size_file(mem, bytes))
        return 0;
    // Read before unmap, which erases the entry along with its count. The count goes back with a
    // null address, so earlier locks still need their unlocks and the next shared_lock maps the
    // new size.
    int locks = maps.count(mem) ? maps[mem].locks : 0;
    unmap(mem);
    if (locks)
        mappings()[mem].locks = locks;
    with_state([&](State& s) {
        for (auto& m : s.memory)
            if (m.handle == mem)
                m.size = bytes;
    });
    return mem;
}

void* shared_lock(HGLOBAL mem) {
    auto rec = record(mem);
    if (!rec)
        return nullptr;
    Mapping& m = mappings()[mem];
    std::size_t length = std::max<std::size_t>(rec->size, 1);
    // Another program may have resized the block since it was mapped here: with 100 bytes mapped
    // and 300 recorded, it is mapped afresh, possibly at another address, and the lock count
    // carries on.
    if (!m.address || m.length != length) {
        if (m.address)
            ::munmap(m.address, m.length);
        m.address = nullptr;
        int fd = ::open(block_path(mem).c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0)
            return nullptr;
        void* p = ::mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
        ::close(fd);
        if (p == MAP_FAILED)
            return nullptr;
        m.address = p;
        m.length = length;
    }
    ++m.locks;
    return m.address;
}

BOOL shared_unlock(HGLOBAL mem) {
    auto& maps = mappings();
    auto it = maps.find(mem);
    if (it == maps.end() || it->second.locks == 0)
        return FALSE;
    // TRUE means still locked: after two locks, the first unlock gives TRUE and the second FALSE.
    // The mapping stays for the next lock.
    return --it->second.locks > 0 ? TRUE : FALSE;
}

HGLOBAL shared_free(HGLOBAL mem) {
    bool found = false;
    with_state([&](State& s) {
        auto n = std::erase_if(s.memory, [&](auto& m) { return m.handle == mem; });
        found = n > 0;
    });
    // Returns the handle itself on failure and 0 on success.
    if (!found)
        return mem;
    ::unlink(block_path(mem).c_str());
    unmap(mem);
    return 0;
}

DWORD shared_size(HGLOBAL mem) {
    auto rec = record(mem);
    return rec ? rec->size : 0;
}

UINT shared_flags(HGLOBAL mem) {
    auto rec = record(mem);
    if (!rec)
        return 0;
    auto it = mappings().find(mem);
    // The low byte holds this program's lock count, capped at 255, so 300 locks read as 255.
    UINT locks = it == mappings().end() ? 0 : static_cast<UINT>(std::min(it->second.locks, 0xFF));
    return static_cast<UINT>(rec->flags & GMEM_DDESHARE) | locks;
}

} // namespace desktop
