// The desktop state file: field-by-field encoding, the lock, and the
// clean-up of what ended programs left behind.
#include "desktop/desktop_state.h"

#include "desktop/byte_codec.h"
#include "desktop/desktop_internal.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace desktop {

// Stores the shared desktop records as one binary file and gives programs exclusive access to
// them. with_state is the way in: it takes the lock, reads and decodes the file, drops records of
// ended processes, runs the caller's function and writes the file back if its bytes changed.
// encode_state and decode_state must agree field by field, as the format carries no field names.
// next_free picks handles for the callers, using cursors that are stored in the same state.
static constexpr std::uint32_t STATE_MAGIC = 0x44363157; // "W16D"
// Has to change whenever a field is added, removed or resized; otherwise a file in the former
// layout would be read with its fields shifted.
static constexpr std::uint16_t STATE_VERSION = 3;

static void put_rect(Writer& w, const RECT& r) {
    w.i32(r.left);
    w.i32(r.top);
    w.i32(r.right);
    w.i32(r.bottom);
}

static RECT get_rect(Reader& r) {
    RECT out;
    out.left = r.i32();
    out.top = r.i32();
    out.right = r.i32();
    out.bottom = r.i32();
    return out;
}

// Equal states give equal bytes, which with_state relies on to see whether anything changed. Each
// list is a 32-bit count followed by its records.
std::string encode_state(const State& s) {
    Writer w;
    w.u32(STATE_MAGIC);
    w.u16(STATE_VERSION);
    w.u16(s.next_instance);
    w.u16(s.next_lease);
    w.u16(s.next_memory);
    w.u16(s.next_atom);
    w.u16(s.active);
    w.u32(static_cast<std::uint32_t>(s.processes.size()));
    for (const auto& p : s.processes) {
        w.i32(p.pid);
        w.u64(p.start);
        w.u16(p.instance);
        w.str(p.module);
        w.u8(p.ready ? 1 : 0);
    }
    w.u32(static_cast<std::uint32_t>(s.instances.size()));
    for (const auto& i : s.instances) {
        w.u16(i.instance);
        w.i32(i.pid);
    }
    w.u32(static_cast<std::uint32_t>(s.leases.size()));
    for (const auto& l : s.leases) {
        w.u16(l.base);
        w.i32(l.pid);
    }
    w.u32(static_cast<std::uint32_t>(s.top_levels.size()));
    for (const auto& t : s.top_levels) {
        w.u16(t.hwnd);
        w.i32(t.pid);
        w.u16(t.instance);
        w.str(t.class_name);
        w.str(t.text);
        w.u8(t.visible ? 1 : 0);
        w.u8(t.topmost ? 1 : 0);
        w.u16(t.show_cmd);
        put_rect(w, t.rect);
        put_rect(w, t.normal);
        w.i32(t.min_pos.x);
        w.i32(t.min_pos.y);
        w.i32(t.max_pos.x);
        w.i32(t.max_pos.y);
    }
    w.u32(static_cast<std::uint32_t>(s.atoms.size()));
    for (const auto& a : s.atoms) {
        w.u16(a.atom);
        w.u32(a.refs);
        w.u8(a.permanent ? 1 : 0);
        w.str(a.name);
    }
    w.u32(static_cast<std::uint32_t>(s.memory.size()));
    for (const auto& m : s.memory) {
        w.u16(m.handle);
        w.u32(m.size);
        w.u16(m.flags);
    }
    w.u32(static_cast<std::uint32_t>(s.services.size()));
    for (const auto& v : s.services) {
        w.str(v.name);
        w.i32(v.pid);
    }
    return w.take();
}

// Reads a count and then that many records. The limit of 65536 keeps a damaged count from growing
// the vector without bound, and the loop stops as soon as the reader fails.
template <class T, class F>
static bool read_list(Reader& r, std::vector<T>& out, F read_one) {
    std::uint32_t n = r.u32();
    if (!r.ok() || n > 0x10000)
        return false;
    out.clear();
    for (std::uint32_t i = 0; i < n && r.ok(); ++i)
        out.push_back(read_one());
    return r.ok();
}

bool decode_state(const std::string& bytes, State& s) {
    Reader r(bytes);
    if (r.u32() != STATE_MAGIC || r.u16() != STATE_VERSION)
        return false;
    // Filled on the side and moved into s only at the end, so a refused file leaves the caller's
    // state untouched.
    State out;
    out.next_instance = r.u16();
    out.next_lease = r.u16();
    out.next_memory = r.u16();
    out.next_atom = r.u16();
    out.active = r.u16();
    bool ok = read_list(r, out.processes, [&] {
        ProcessRecord p;
        p.pid = r.i32();
        p.start = r.u64();
        p.instance = r.u16();
        p.module = r.str(260);
        p.ready = r.u8() != 0;
        return p;
    });
    // After one failed list the rest are skipped, since their position in the bytes is no longer
    // known.
    ok = ok && read_list(r, out.instances, [&] {
        InstanceRecord i;
        i.instance = r.u16();
        i.pid = r.i32();
        return i;
    });
    ok = ok && read_list(r, out.leases, [&] {
        LeaseRecord l;
        l.base = r.u16();
        l.pid = r.i32();
        return l;
    });
    ok = ok && read_list(r, out.top_levels, [&] {
        TopLevel t;
        t.hwnd = r.u16();
        t.pid = r.i32();
        t.instance = r.u16();
        t.class_name = r.str(256);
        t.text = r.str(0x10000);
        t.visible = r.u8() != 0;
        t.topmost = r.u8() != 0;
        t.show_cmd = r.u16();
        t.rect = get_rect(r);
        t.normal = get_rect(r);
        t.min_pos.x = r.i32();
        t.min_pos.y = r.i32();
        t.max_pos.x = r.i32();
        t.max_pos.y = r.i32();
        return t;
    });
    ok = ok && read_list(r, out.atoms, [&] {
        AtomRecord a;
        a.atom = r.u16();
        a.refs = r.u32();
        a.permanent = r.u8() != 0;
        a.name = r.str(255);
        return a;
    });
    ok = ok && read_list(r, out.memory, [&] {
        MemoryRecord m;
        m.handle = r.u16();
        m.size = r.u32();
        m.flags = r.u16();
        return m;
    });
    ok = ok && read_list(r, out.services, [&] {
        ServiceRecord v;
        v.name = r.str(255);
        v.pid = r.i32();
        return v;
    });
    // Bytes left over mean the layout did not match, even if every read succeeded.
    if (!ok || !r.at_end())
        return false;
    s = std::move(out);
    return true;
}

// Gives the start time from the stat file in /proc, or 0 when the process does not exist or has
// ended.
std::uint64_t process_start(int pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(in, line))
        return 0;
    // Fields after the command name, which sits in parentheses and may hold
    // blanks: state is field 3, start time field 22.
    auto close = line.rfind(')');
    if (close == std::string::npos)
        return 0;
    // Skips the parenthesis and the blank after it. In "12 (a b) S 1" the text left is "S 1", so
    // counting starts at field 3. Searching from the right copes with a name that itself holds a
    // parenthesis.
    std::istringstream fields(line.substr(close + 2));
    std::string field;
    std::uint64_t start = 0;
    for (int i = 3; i <= 22 && fields >> field; ++i) {
        // A zombie still has its /proc entry but counts as ended.
        if (i == 3 && (field == "Z" || field == "X"))
            return 0;
        if (i == 22)
            start = std::stoull(field);
    }
    return start;
}

bool process_alive(int pid, std::uint64_t start) {
    if (pid <= 0)
        return false;
    std::uint64_t now = process_start(pid);
    // A start of 0 means the time is not known, and any running process with the pid will do. With
    // 5000 recorded and 9000 found, the pid has been reused and the recorded program is gone.
    return now != 0 && (start == 0 || now == start);
}

static void drop_dead(State& s) {
    // Every pid any record names is checked once; a process record knows its
    // start time, the others (a program started but not yet joined) only
    // whether the pid still runs.
    std::vector<std::pair<int, std::uint64_t>> pids;
    auto note = [&](int pid, std::uint64_t start) {
        // Reserved instances carry -1 and are left alone here, so they last until their program
        // joins. The own process needs no check.
        if (pid <= 0 || pid == own_pid())
            return;
        for (auto& p : pids)
            if (p.first == pid)
                return;
        pids.emplace_back(pid, start);
    };
    // Process records go first because the first note for a pid wins, and only these bring a start
    // time.
    for (const auto& p : s.processes)
        note(p.pid, p.start);
    for (const auto& i : s.instances)
        note(i.pid, 0);
    for (const auto& l : s.leases)
        note(l.pid, 0);
    for (const auto& t : s.top_levels)
        note(t.pid, 0);
    for (const auto& v : s.services)
        note(v.pid, 0);
    std::vector<int> dead;
    for (auto& [pid, start] : pids)
        if (!process_alive(pid, start))
            dead.push_back(pid);
    if (dead.empty())
        return;
    auto is_dead = [&](int pid) { return std::find(dead.begin(), dead.end(), pid) != dead.end(); };
    std::erase_if(s.processes, [&](const ProcessRecord& p) { return is_dead(p.pid); });
    std::erase_if(s.instances, [&](const InstanceRecord& i) { return is_dead(i.pid); });
    std::erase_if(s.leases, [&](const LeaseRecord& l) { return is_dead(l.pid); });
    std::erase_if(s.top_levels, [&](const TopLevel& t) { return is_dead(t.pid); });
    std::erase_if(s.services, [&](const ServiceRecord& v) { return is_dead(v.pid); });
    // The active window may have belonged to a program just removed.
    if (std::none_of(s.top_levels.begin(), s.top_levels.end(), [&](const TopLevel& t) { return t.hwnd == s.active; }))
        s.active = 0;
    // An ended program may not have run detach, so its socket and bell files are removed for it,
    // still under the lock.
    for (int pid : dead) {
        ::unlink(socket_path(pid).c_str());
        ::unlink(bell_path(pid).c_str());
    }
}

// A file that cannot be opened gives an empty string, which with_state takes as a new desktop.
std::string read_whole(const std::string& path) {
    std::string bytes;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return bytes;
    char buf[8192];
    ssize_t n;
    while ((n = ::read(fd, buf, sizeof buf)) > 0)
        bytes.append(buf, static_cast<std::size_t>(n));
    ::close(fd);
    return bytes;
}

// The new bytes go to a file beside the old one and are renamed over it,
// so a program that dies while writing leaves the old file whole. Only the
// holder of the file's lock writes, so one name for the new file serves.
void replace_whole(const std::string& path, const std::string& bytes) {
    std::string next = path + ".new";
    // O_TRUNC clears what a writer that died halfway may have left under this name.
    int fd = ::open(next.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return;
    std::size_t done = 0;
    while (done < bytes.size()) {
        // write may take fewer bytes than offered, so the loop goes on from where it stopped.
        ssize_t w = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (w <= 0)
            break;
        done += static_cast<std::size_t>(w);
    }
    bool whole = done == bytes.size();
    ::close(fd);
    // Only a complete file replaces the old one; after a failure the new file is removed and the
    // old state stays in force.
    if (!whole || ::rename(next.c_str(), path.c_str()) != 0)
        ::unlink(next.c_str());
}

// Runs f on the current state while no other program can change it. f must not call with_state:
// the inner call would not block on the same descriptor, would release the lock early, and the
// outer write could undo its changes.
void with_state(const std::function<void(State&)>& f) {
    // Joins the desktop first if need be, so callers do not have to call attach themselves.
    int fd = lock_fd();
    if (fd < 0) {
        // No desktop could be made: the program keeps its records alone.
        static State alone;
        // Without a desktop there is no lock, no file and no clean-up; the records last as long as
        // the process.
        f(alone);
        return;
    }
    ::flock(fd, LOCK_EX);
    const std::string dir = directory();
    std::string bytes = read_whole(dir + "/state");
    State s;
    if (!bytes.empty() && !decode_state(bytes, s))
        s = State {}; // a damaged state file starts the desktop afresh
    // Comes before f, so handles held by ended programs are free again when f looks for one.
    drop_dead(s);
    f(s);
    std::string out = encode_state(s);
    // A call that only looked, with nothing cleaned up, writes no file.
    if (out != bytes)
        replace_whole(dir + "/state", out);
    ::flock(fd, LOCK_UN);
}

// Tries each value of the range once, starting at the cursor, and leaves the cursor behind the one
// it returns, so a freed value comes back only after the others had their turn. For window leases
// the range holds 0x7FF0 / 16 = 2047 values.
WORD next_free(WORD& cursor, WORD first, WORD last, WORD step, const std::function<bool(WORD)>& in_use) {
    std::uint32_t span = (static_cast<std::uint32_t>(last) - first + 1) / step;
    // A cursor outside the range or between two steps starts over. For leases this keeps every
    // base on the grid that lease_base computes.
    if (cursor < first || cursor > last || (cursor - first) % step)
        cursor = first;
    for (std::uint32_t i = 0; i < span; ++i) {
        WORD v = cursor;
        // Worked out in 32 bits so the sum cannot wrap before the comparison. For leases, 0xBFF0 +
        // 16 = 0xC000 is past 0xBFFF, so the cursor goes back to 0x4010.
        std::uint32_t nx = static_cast<std::uint32_t>(cursor) + step;
        cursor = nx > last ? first : static_cast<WORD>(nx);
        if (!in_use(v))
            return v;
    }
    // Everything is in use. The handle ranges start above 0, so callers can take 0 as failure.
    return 0;
}

} // namespace desktop
