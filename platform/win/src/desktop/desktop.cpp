// Joining the desktop of the machine root, window-handle leases, the
// top-level list, program and instance records, and global atoms.
#include "desktop/desktop.h"

#include "desktop/desktop_internal.h"
#include "desktop/desktop_state.h"
#include "kernel/ansi_chars.h"
#include "kernel/module_registry.h"
#include "win/dos.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <map>

namespace desktop {
namespace {

// Keeps a process joined to the desktop that one user's programs share under one machine root, and
// hands out window handles, instance numbers and atoms from common ranges. What the process itself
// remembers sits in one Attached object; what is shared is a State that with_state loads under a
// file lock, passes to a callback and stores again. attach joins on first use and again after a
// fork or a change of root, and detach takes the process's records out. Window handles come from
// leased blocks, so a block already held gives out handles without touching the shared state.
struct Lease {
    WORD next { 0 };      // next index to hand out
    WORD live { 0 };      // handles in use
};

// What this process knows of its desktop. An fd of -1 means it has none, and with_state then works
// on records private to the process.
struct Attached {
    std::string root;
    unsigned generation { 0 };  // the machine's, when the root was last compared
    std::string dir;
    int fd { -1 };
    int pid { 0 };
    // Keyed by the first handle of each block, as lease_base computes it.
    std::map<WORD, Lease> leases;
    std::map<WORD, int> lease_cache;   // other programs' leases
    // Survives detach, so add_self can write the name again when another desktop is joined.
    std::string module;
    bool ready { false };
};

Attached& self() {
    static Attached a;
    return a;
}

// Set while attach runs. with_state gets its descriptor through lock_fd, which calls attach again;
// the flag makes that inner call return at once instead of recursing.
bool attaching = false;

// This process's id, asked of the kernel once and again only after a fork:
// every message retrieval checks it, and the call is a system call each time.
int g_process_id = 0;

int process_id() {
    // The static initialiser runs once, so the fork handler is registered a single time. It runs
    // in the child and clears the stored id.
    static const bool forks_noted = [] {
        ::pthread_atfork(nullptr, nullptr, [] { g_process_id = 0; });
        return true;
    }();
    (void)forks_noted;
    if (g_process_id == 0)
        g_process_id = ::getpid();
    return g_process_id;
}

// The folder every user of the machine root makes a desktop in: sticky and
// open to all, like /tmp. The umask is not allowed to narrow it, and one
// this user made narrower before (1755) is opened up again, so a second user
// can still make its own desktop below it.
bool shared_dir(const std::string& path) {
    // With a umask of 022, mkdir alone would leave 01755.
    if (::mkdir(path.c_str(), 01777) == 0)
        ::chmod(path.c_str(), 01777);
    // lstat does not follow a symbolic link, so a link in place of the folder fails the directory
    // test.
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return false;
    // st_mode is updated by hand so that the test below sees the new mode without a second lstat.
    if (st.st_uid == ::geteuid() && (st.st_mode & 07777) != 01777 && ::chmod(path.c_str(), 01777) == 0)
        st.st_mode = (st.st_mode & ~07777) | 01777;
    // The sticky bit keeps one user from renaming or removing another user's desktop in here; a
    // folder without it is refused.
    return (st.st_mode & S_ISVTX) != 0;
}

// A directory that only its owner, this user, can enter.
bool private_dir(const std::string& path) {
    ::mkdir(path.c_str(), 0700);
    struct stat st {};
    // The result of mkdir is not looked at, since the folder may well exist already; type, owner
    // and mode are judged here for new and old alike.
    if (::lstat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return false;
    return st.st_uid == ::geteuid() && (st.st_mode & 077) == 0;
}

// Rounds a handle down to the first of its block of 16. For 0x4025 the offset is 0x15, which
// divides to 1, so the base is 0x4010 + 0x10 = 0x4020.
WORD lease_base(HWND hwnd) {
    return static_cast<WORD>(WINDOW_FIRST + (hwnd - WINDOW_FIRST) / WINDOW_LEASE * WINDOW_LEASE);
}

void add_self(State& s) {
    Attached& a = self();
    auto it = std::find_if(s.processes.begin(), s.processes.end(), [&](auto& p) { return p.pid == a.pid; });
    if (it == s.processes.end()) {
        ProcessRecord p;
        p.pid = a.pid;
        // The start time lets process_alive tell this process from a later one with the same pid.
        p.start = process_start(a.pid);
        p.module = a.module;
        s.processes.push_back(p);
    }
    // An instance reserved for this program by the one that started it.
    if (const char* reserved = std::getenv("W16_HINSTANCE")) {
        auto value = static_cast<HINSTANCE>(std::strtoul(reserved, nullptr, 10));
        // A pid of -1 marks an instance reserved for a program that has not joined yet. Once a
        // real pid is on it, drop_dead can clear it after the program ends.
        for (auto& i : s.instances)
            if (i.instance == value && (i.pid == -1 || i.pid == a.pid))
                i.pid = a.pid;
    }
}

} // namespace

// Refreshes the pid without joining, so drop_dead can call it from inside with_state.
int own_pid() {
    Attached& a = self();
    if (a.pid != process_id())
        a.pid = process_id();
    return a.pid;
}

std::string directory() {
    attach();
    return self().dir;
}

int lock_fd() {
    attach();
    return self().fd;
}

std::string socket_path(int pid) { return self().dir + "/p" + std::to_string(pid) + ".sock"; }

std::string bell_path(int pid) { return self().dir + "/p" + std::to_string(pid) + ".bell"; }

// Returns quickly when nothing changed, since calls such as allocate_window begin with it. While
// fd is -1 neither early return applies, so each call tries again to make the desktop.
void attach() {
    Attached& a = self();
    if (attaching)
        return;
    if (a.fd >= 0 && a.generation == dos::machine_generation() && a.pid == process_id())
        return;
    // A reset that found the same root again keeps the desktop.
    if (a.fd >= 0 && a.root == dos::machine_root() && a.pid == process_id()) {
        a.generation = dos::machine_generation();
        return;
    }
    attaching = true;
    std::string root = dos::machine_root();
    // Must come before the fields change: detach reaches the old state through the descriptor and
    // directory still stored here.
    if (a.fd >= 0)
        detach();
    a.root = root;
    a.generation = dos::machine_generation();
    a.pid = process_id();
    a.ready = false;
    std::string shared = root + "/.desktop";
    std::string dir = shared + "/" + std::to_string(::geteuid());
    a.dir.clear();
    if (shared_dir(shared) && private_dir(dir)) {
        a.dir = dir;
        // The lock has a file of its own because replace_whole renames a new state file over the
        // old one; a lock on the replaced file would not hold off a program that opens the new
        // one.
        a.fd = ::open((dir + "/lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    }
    if (a.fd >= 0) {
        // with_state takes its lock through a.fd, so this works only once the descriptor is set.
        with_state(add_self);
        open_channel();
    }
    attaching = false;
}

// Atom and shared memory records name no owning process and stay for the other programs.
void detach() {
    Attached& a = self();
    if (a.fd < 0)
        return;
    int pid = a.pid;
    with_state([pid](State& s) {
        std::erase_if(s.processes, [pid](auto& p) { return p.pid == pid; });
        std::erase_if(s.instances, [pid](auto& i) { return i.pid == pid; });
        std::erase_if(s.leases, [pid](auto& l) { return l.pid == pid; });
        std::erase_if(s.top_levels, [pid](auto& t) { return t.pid == pid; });
        std::erase_if(s.services, [pid](auto& v) { return v.pid == pid; });
    });
    close_channel();
    ::close(a.fd);
    // The lease maps belong to the desktop just left. If kept, they would give out handles that
    // another program may lease there, or answer with owners from the wrong desktop.
    a.fd = -1;
    a.leases.clear();
    a.lease_cache.clear();
}

// ---- window handles ---------------------------------------------------------

HWND allocate_window() {
    attach();
    Attached& a = self();
    // A block already leased needs no lock. next only grows, so a handle freed inside a block is
    // not given out again from the same lease.
    for (auto& [base, lease] : a.leases)
        if (lease.next < WINDOW_LEASE) {
            ++lease.live;
            return static_cast<HWND>(base + lease.next++);
        }
    // No block has room, so a new one is reserved. next_free steps by 16 (0x4010, 0x4020 and so
    // on), and the record is added under the same lock that found the base free.
    WORD base = 0;
    with_state([&](State& s) {
        base = next_free(s.next_lease, WINDOW_FIRST, WINDOW_LAST, WINDOW_LEASE, [&](WORD b) {
            return std::any_of(s.leases.begin(), s.leases.end(), [b](auto& l) { return l.base == b; });
        });
        if (base)
            s.leases.push_back(LeaseRecord { base, a.pid });
    });
    if (!base)
        return 0;
    // The base itself is the first handle given out, so one is used and one is live; the next call
    // returns base + 1.
    a.leases[base] = Lease { 1, 1 };
    return base;
}

// Handles outside this program's leases are ignored.
void release_window(HWND hwnd) {
    Attached& a = self();
    auto it = a.leases.find(lease_base(hwnd));
    if (it == a.leases.end() || it->second.live == 0)
        return;
    // A lease goes back once every handle in it was used and freed, so a
    // value returns only after the rest of the range.
    if (--it->second.live == 0 && it->second.next == WINDOW_LEASE) {
        // Copied first, because the erase invalidates the iterator.
        WORD base = it->first;
        a.leases.erase(it);
        int pid = a.pid;
        with_state([&](State& s) {
            std::erase_if(s.leases, [&](auto& l) { return l.base == base && l.pid == pid; });
        });
    }
}

std::optional<int> window_owner(HWND hwnd) {
    if (hwnd < WINDOW_FIRST || hwnd > WINDOW_LAST)
        return std::nullopt;
    attach();
    Attached& a = self();
    WORD base = lease_base(hwnd);
    if (a.leases.count(base))
        return a.pid;
    if (auto it = a.lease_cache.find(base); it != a.lease_cache.end())
        return it->second;
    std::optional<int> owner;
    with_state([&](State& s) {
        for (auto& l : s.leases)
            if (l.base == base)
                owner = l.pid;
    });
    // Only a found owner is remembered, so a block nobody holds is looked up again next time. A
    // remembered owner stays until forget_owner or detach, even if the lease has passed on.
    if (owner)
        a.lease_cache[base] = *owner;
    return owner;
}

// Drops the owner for the whole block of 16, not just for this handle.
void forget_owner(HWND hwnd) { self().lease_cache.erase(lease_base(hwnd)); }

// ---- the top-level list -------------------------------------------------------

// The top of the order for a window: the very top for a topmost one, else
// under the topmost windows.
static std::vector<TopLevel>::iterator top_for(State& s, bool topmost) {
    if (topmost)
        return s.top_levels.begin();
    // Gives the end when every window is topmost, which is still a valid place to insert.
    return std::find_if(s.top_levels.begin(), s.top_levels.end(), [](const TopLevel& t) { return !t.topmost; });
}

void publish_top_level(const TopLevel& top, bool raise) {
    attach();
    TopLevel t = top;
    // The record always carries this program's pid, whatever the caller filled in.
    t.pid = self().pid;
    with_state([&](State& s) {
        auto it = std::find_if(s.top_levels.begin(), s.top_levels.end(), [&](auto& x) { return x.hwnd == t.hwnd; });
        if (it == s.top_levels.end()) {
            // A new window that is not raised goes to the bottom of the order.
            s.top_levels.insert(raise ? top_for(s, t.topmost) : s.top_levels.end(), t);
        } else if (raise || it->topmost != t.topmost) {
            // A raise or a change of topmost needs a new place. top_for runs after the erase,
            // which would have invalidated its iterator; otherwise the record is replaced where it
            // stands.
            s.top_levels.erase(it);
            s.top_levels.insert(top_for(s, t.topmost), t);
        } else {
            *it = t;
        }
    });
}

void withdraw_top_level(HWND hwnd) {
    with_state([&](State& s) {
        std::erase_if(s.top_levels, [&](auto& t) { return t.hwnd == hwnd; });
        if (s.active == hwnd)
            s.active = 0;
    });
}

// Moves one entry up and keeps the order of the rest. With topmost T and plain A, B, C, raising C
// rotates from A on and gives T, C, A, B. An unknown handle changes nothing.
static void raise(State& s, HWND hwnd) {
    auto it = std::find_if(s.top_levels.begin(), s.top_levels.end(), [&](auto& t) { return t.hwnd == hwnd; });
    if (it == s.top_levels.end())
        return;
    auto top = top_for(s, it->topmost);
    if (top < it)
        std::rotate(top, it, std::next(it));
}

void raise_top_level(HWND hwnd) {
    with_state([&](State& s) { raise(s, hwnd); });
}

// The old value is read and the new one set under one lock, so two programs activating at once
// each get the right predecessor. hwnd is stored even when the list does not hold it.
HWND activate_top_level(HWND hwnd) {
    HWND previous = 0;
    with_state([&](State& s) {
        previous = s.active;
        s.active = hwnd;
        raise(s, hwnd);
    });
    return previous;
}

HWND active_window() {
    attach();
    HWND active = 0;
    with_state([&](State& s) { active = s.active; });
    return active;
}

std::vector<TopLevel> top_levels() {
    attach();
    std::vector<TopLevel> out;
    with_state([&](State& s) { out = s.top_levels; });
    return out;
}

std::optional<TopLevel> top_level(HWND hwnd) {
    if (hwnd < WINDOW_FIRST || hwnd > WINDOW_LAST)
        return std::nullopt;
    for (auto& t : top_levels())
        if (t.hwnd == hwnd)
            return t;
    return std::nullopt;
}

// ---- programs and instances ---------------------------------------------------

HINSTANCE allocate_instance() {
    attach();
    HINSTANCE value = 0;
    int pid = self().pid;
    with_state([&](State& s) {
        if (const char* reserved = std::getenv("W16_HINSTANCE")) {
            // The first instance of a started program is the one reserved.
            auto want = static_cast<HINSTANCE>(std::strtoul(reserved, nullptr, 10));
            // add_self may already have put this pid on the reservation, so the own pid counts as
            // well as -1.
            for (auto& i : s.instances)
                if (i.instance == want && (i.pid == pid || i.pid == -1)) {
                    i.pid = pid;
                    auto p = std::find_if(s.processes.begin(), s.processes.end(), [&](auto& r) { return r.pid == pid; });
                    // A process record without an instance shows that the reservation is still
                    // unused; otherwise a fresh value is taken below.
                    if (p != s.processes.end() && p->instance == 0) {
                        p->instance = want;
                        value = want;
                        // Leaves only the callback. The variable is still removed afterwards, so
                        // later calls do not look for the reservation again.
                        return;
                    }
                }
        }
        value = next_free(s.next_instance, INSTANCE_FIRST, INSTANCE_LAST, 1, [&](WORD v) {
            return std::any_of(s.instances.begin(), s.instances.end(), [v](auto& i) { return i.instance == v; });
        });
        if (value)
            s.instances.push_back(InstanceRecord { value, pid });
    });
    ::unsetenv("W16_HINSTANCE");
    return value;
}

// The pid must match too, so one program cannot release another's instance.
void release_instance(HINSTANCE instance) {
    int pid = self().pid;
    with_state([&](State& s) {
        std::erase_if(s.instances, [&](auto& i) { return i.instance == instance && i.pid == pid; });
    });
}

// Also writes the value into the process record, where previous_instance in another copy finds it.
HINSTANCE own_instance() {
    attach();
    HINSTANCE program = kernel::instance_of_map(kernel::map_of_instance(0));
    int pid = self().pid;
    with_state([&](State& s) {
        for (auto& p : s.processes)
            if (p.pid == pid)
                p.instance = program;
    });
    return program;
}

void set_module_name(const std::string& name) {
    attach();
    Attached& a = self();
    // Upper case on storing lets previous_instance compare names with a plain ==.
    a.module = kernel::ansi_upper_text(name);
    with_state([&](State& s) {
        for (auto& p : s.processes)
            if (p.pid == a.pid)
                p.module = a.module;
    });
}

std::string module_of(int pid) {
    std::string module;
    with_state([&](State& s) {
        for (auto& p : s.processes)
            if (p.pid == pid)
                module = p.module;
    });
    return module;
}

std::string shot_path(int asker) { return directory() + "/shot-" + std::to_string(asker) + ".png"; }

std::string controls_path(int asker) { return directory() + "/controls-" + std::to_string(asker) + ".txt"; }

// The first other process with the same module name and a known instance wins. A program without a
// name matches nothing, or unnamed programs would pass for copies of each other.
HINSTANCE previous_instance() {
    attach();
    Attached& a = self();
    HINSTANCE found = 0;
    with_state([&](State& s) {
        for (auto& p : s.processes)
            if (p.pid != a.pid && !a.module.empty() && p.module == a.module && p.instance && !found)
                found = p.instance;
    });
    return found;
}

void mark_ready() {
    attach();
    Attached& a = self();
    // One report per join is enough; later calls end here without taking the lock.
    if (a.ready || a.fd < 0)
        return;
    a.ready = true;
    with_state([&](State& s) {
        for (auto& p : s.processes)
            if (p.pid == a.pid)
                p.ready = true;
    });
}

bool instance_running(HINSTANCE instance) {
    attach();
    bool running = false;
    with_state([&](State& s) {
        // A reservation still at pid -1 does not count as running.
        for (auto& i : s.instances)
            if (i.instance == instance && i.pid > 0)
                running = true;
    });
    return running;
}

// ---- atoms --------------------------------------------------------------------


ATOM add_atom(const std::string& name) {
    attach();
    ATOM atom = 0;
    with_state([&](State& s) {
        for (auto& a : s.atoms)
            if (kernel::ansi_same_text(a.name, name)) {
                // The count of a permanent atom no longer matters, as delete_atom does not lower
                // it.
                if (!a.permanent)
                    ++a.refs;
                atom = a.atom;
                return;
            }
        atom = next_free(s.next_atom, ATOM_FIRST, ATOM_LAST, 1, [&](WORD v) {
            return std::any_of(s.atoms.begin(), s.atoms.end(), [v](auto& a) { return a.atom == v; });
        });
        if (atom)
            s.atoms.push_back(AtomRecord { atom, 1, false, name });
    });
    return atom;
}

// Marks the atom in a second locked step. When add_atom gives 0, no record matches and 0 is
// returned.
ATOM register_name(const std::string& name) {
    ATOM atom = add_atom(name);
    with_state([&](State& s) {
        for (auto& a : s.atoms)
            if (a.atom == atom)
                a.permanent = true;
    });
    return atom;
}

ATOM find_atom(const std::string& name) {
    attach();
    ATOM atom = 0;
    with_state([&](State& s) {
        for (auto& a : s.atoms)
            if (kernel::ansi_same_text(a.name, name))
                atom = a.atom;
    });
    return atom;
}

std::optional<std::string> atom_name(ATOM atom) {
    attach();
    std::optional<std::string> name;
    with_state([&](State& s) {
        for (auto& a : s.atoms)
            if (a.atom == atom)
                name = a.name;
    });
    return name;
}

ATOM delete_atom(ATOM atom) {
    attach();
    bool found = false;
    with_state([&](State& s) {
        for (auto it = s.atoms.begin(); it != s.atoms.end(); ++it)
            if (it->atom == atom) {
                found = true;
                // A name added twice has refs 2: the first delete leaves 1, the second erases it.
                // A permanent atom stays, and the call still reports success.
                if (!it->permanent && --it->refs == 0)
                    s.atoms.erase(it);
                return;
            }
    });
    return found ? 0 : atom;
}

} // namespace desktop
