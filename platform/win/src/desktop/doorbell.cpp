// Doorbells in shared memory: a program's own counter, made in the private
// desktop directory, and the mapped counters of the peers it writes to.
#include "desktop/doorbell.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>

namespace desktop {
namespace {

constexpr std::size_t BELL_SIZE = sizeof(std::uint32_t);

// Maps the bell file at path; created (empty, so the count starts at 0)
// only for the own bell. Nothing when it is not a bell of this user.
std::uint32_t* map_bell(const std::string& path, bool create) {
    const int flags = O_RDWR | O_CLOEXEC | O_NOFOLLOW | (create ? O_CREAT | O_TRUNC : 0);
    const int fd = ::open(path.c_str(), flags, 0600);
    if (fd < 0)
        return nullptr;
    struct stat st {};
    bool usable = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid();
    if (usable && create)
        usable = ::ftruncate(fd, BELL_SIZE) == 0;
    else if (usable)
        usable = static_cast<std::size_t>(st.st_size) >= BELL_SIZE;
    void* address = usable ? ::mmap(nullptr, BELL_SIZE, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0) : MAP_FAILED;
    ::close(fd);
    return address == MAP_FAILED ? nullptr : static_cast<std::uint32_t*>(address);
}

void unmap_bell(std::uint32_t* bell) {
    if (bell)
        ::munmap(bell, BELL_SIZE);
}

std::uint32_t count_of(std::uint32_t* bell) { return std::atomic_ref(*bell).load(std::memory_order_acquire); }

} // namespace

Doorbells::~Doorbells() { close_all(); }

void Doorbells::open_own(const std::string& path) {
    unmap_bell(m_own);
    m_own = map_bell(path, true);
    m_asked_at_count = false;
}

void Doorbells::close_all() {
    unmap_bell(m_own);
    m_own = nullptr;
    m_asked_at_count = false;
    for (auto& [pid, bell] : m_peers)
        unmap_bell(bell);
    m_peers.clear();
}

void Doorbells::note_asking() {
    if (!m_own)
        return;
    m_seen = count_of(m_own);
    m_asked_at_count = true;
}

bool Doorbells::quiet() const { return m_own && m_asked_at_count && count_of(m_own) == m_seen; }

void Doorbells::ring(int pid, const std::string& path) {
    auto it = m_peers.find(pid);
    if (it == m_peers.end())
        it = m_peers.emplace(pid, map_bell(path, false)).first;
    if (it->second)
        std::atomic_ref(*it->second).fetch_add(1, std::memory_order_release);
}

void Doorbells::forget(int pid) {
    auto it = m_peers.find(pid);
    if (it == m_peers.end())
        return;
    unmap_bell(it->second);
    m_peers.erase(it);
}

} // namespace desktop
