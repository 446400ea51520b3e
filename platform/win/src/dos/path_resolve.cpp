// DOS paths: parsing against the current drive and directories, lookup of
// host entries ignoring case, containment within the drive, and the DOS
// form of host paths.
#include "dos/machine_state.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cctype>
#include <filesystem>
#include <memory>

namespace fs = std::filesystem;

namespace dos {
namespace detail {

// Turns DOS paths into host paths and back. Parsing works on text alone, using the machine's
// current drive, its drive table and the per-drive current directories. Resolution then tries the
// host path exactly as spelled in a single open, and falls back to a lookup per component that
// ignores case and refuses links leading out of the drive's root. full_path stops after parsing,
// so it never needs the file to exist. The way back picks the drive whose root encloses the host
// path most closely.
static bool valid_name_char(unsigned char c) {
    return c >= 0x20 && c != '"' && c != '<' && c != '>' && c != '|' && c != ':';
}

// Drives count from 1, so "C:" gives 3. A path without a leading separator starts from the current
// directory of its own drive: with C: at \A, "C:B" gives the parts A and B.
DosPath parse_path(std::string_view path) {
    Machine& m = machine();
    DosPath out;
    std::string_view rest = path;
    if (rest.size() >= 2 && rest[1] == ':' && std::isalpha(static_cast<unsigned char>(rest[0]))) {
        out.drive = std::toupper(static_cast<unsigned char>(rest[0])) - 'A' + 1;
        rest.remove_prefix(2);
    } else {
        out.drive = m.current_drive;
    }
    // An empty root marks a drive that is not mapped. This test comes first, so an empty path on
    // an unmapped current drive reports the drive as the error.
    if (m.drives[static_cast<std::size_t>(out.drive)].empty()) {
        out.error = ERR_INVALID_DRIVE;
        return out;
    }
    // Tests the whole path and not the rest: "C:" alone is valid and means the current directory
    // of C:.
    if (path.empty()) {
        out.error = ERR_PATH_NOT_FOUND;
        return out;
    }
    bool absolute = !rest.empty() && (rest.front() == '\\' || rest.front() == '/');
    if (!absolute)
        out.parts = m.cwd[static_cast<std::size_t>(out.drive)];

    while (!rest.empty()) {
        std::size_t sep = rest.find_first_of("\\/");
        std::string_view part = rest.substr(0, sep);
        rest.remove_prefix(sep == std::string_view::npos ? rest.size() : sep + 1);
        if (part.empty() || part == ".")
            continue;
        // At the root ".." has no effect, so "C:\..\A" is C:\A and the parts can't climb above the
        // drive.
        if (part == "..") {
            if (!out.parts.empty())
                out.parts.pop_back();
            continue;
        }
        // "NAME." is NAME without an extension; a name of dots only is invalid.
        while (!part.empty() && part.back() == '.')
            part.remove_suffix(1);
        // Wildcards are for the last component alone.
        const bool last = rest.empty();
        bool invalid = part.empty();
        for (char c : part)
            invalid = invalid || !valid_name_char(static_cast<unsigned char>(c)) || (!last && (c == '*' || c == '?'));
        if (invalid) {
            out.error = ERR_PATH_NOT_FOUND;
            return out;
        }
        out.parts.emplace_back(part);
    }
    return out;
}

// No parts gives the bare root, "C:\" for drive 3. Later parts are joined without a trailing
// separator: A and B give "C:\A\B".
std::string dos_form(int drive, const std::vector<std::string>& parts) {
    std::string out;
    std::size_t length = 3;
    for (const std::string& part : parts)
        length += part.size() + 1;
    out.reserve(length);
    out += static_cast<char>('A' + drive - 1);
    out += ":\\";
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i)
            out += '\\';
        out += parts[i];
    }
    return out;
}

void append_component(std::string& path, std::string_view name) {
    // The root directory already ends in a slash, so "/" plus "A" becomes "/A" and not "//A".
    if (path.empty() || path.back() != '/')
        path += '/';
    path += name;
}

std::string host_join(const std::string& dir, std::string_view name) {
    std::string out;
    out.reserve(dir.size() + 1 + name.size());
    out = dir;
    append_component(out, name);
    return out;
}

// Returns the name as it is spelled on the host. The exact spelling wins without a directory scan.
// `found` may be null; otherwise it describes the entry itself, a link and not its target, which
// the caller needs to notice links.
std::optional<std::string> lookup_entry(const std::string& dir, std::string_view name, struct stat* found) {
    struct stat st {};
    struct stat& entry = found ? *found : st;
    std::string exact = host_join(dir, name);
    if (::lstat(exact.c_str(), &entry) == 0)
        return std::string(name);
    std::unique_ptr<DIR, int (*)(DIR*)> d(::opendir(dir.c_str()), ::closedir);
    if (!d)
        return std::nullopt;
    std::string want = upper_name(name);
    std::optional<std::string> best;
    while (const dirent* e = ::readdir(d.get())) {
        std::string_view n = e->d_name;
        if (n == "." || n == ".." || upper_name(n) != want)
            continue;
        // Several entries can differ only in case. The lowest in byte order is taken, so the
        // answer doesn't depend on the order readdir gives: for "readme", "README" is chosen over
        // "Readme".
        if (!best || n < *best)
            best = std::string(n);
    }
    // The scan filled in no status for the match. If the entry has gone by now, mode 0 makes it
    // neither a link nor a directory for the caller.
    if (best && found && ::lstat(host_join(dir, *best).c_str(), found) != 0)
        found->st_mode = 0;
    return best;
}

// The host path of the components spelled as given, when every one of them
// exists in that spelling and nothing on the way (the drive's own host path
// included) is a link: what the lookup of each component would give, found by
// one walk of the host path instead of a lookup per component.
// With `opened`, the object is opened for reading and its descriptor left
// there.
static std::optional<std::string> exact_host_path(const std::string& root, const std::vector<std::string>& parts,
                                                  int* opened) {
    std::size_t length = root.size();
    for (const std::string& part : parts)
        length += part.size() + 1;
    std::string host;
    host.reserve(length);
    host = root;
    for (const std::string& part : parts)
        append_component(host, part);
    open_how how {};
    // Without O_NOFOLLOW: with O_PATH it would open a last component that is a
    // link instead of refusing it.
    how.flags = (opened ? O_RDONLY : O_PATH) | O_CLOEXEC;
    // Any link on the way makes the open fail, which sends the path to the slower lookup where the
    // link's target is checked against the root.
    how.resolve = RESOLVE_NO_SYMLINKS;
    const long fd = ::syscall(SYS_openat2, AT_FDCWD, host.c_str(), &how, sizeof how);
    // A failure here is not yet an error: the name may be missing, differ in case or pass through
    // a link, or the kernel may not offer the call. The caller then looks up each component.
    if (fd < 0)
        return std::nullopt;
    if (opened)
        *opened = static_cast<int>(fd);
    else
        ::close(static_cast<int>(fd));
    return host;
}

static bool within(const std::string& host, const std::string& root) {
    if (root == "/")
        return true;
    // The slash after the root keeps siblings apart: with root "/srv/a", "/srv/ab/x" is outside
    // and "/srv/a/x" inside. Except for "/" itself, a root must not end in a slash.
    return host == root || (host.size() > root.size() && host.compare(0, root.size(), root) == 0 &&
                            host[root.size()] == '/');
}

// The comparison is between texts, so the root has to be in canonical form too. An error while
// resolving counts as outside.
bool link_stays_inside(const std::string& link, const std::string& root) {
    std::error_code ec;
    fs::path target = fs::weakly_canonical(link, ec);
    return !ec && within(target.string(), root);
}

static bool is_device(std::string_view name, bool& is_nul) {
    static constexpr std::array<std::string_view, 13> devices { "NUL",  "CON",  "PRN",  "AUX",  "COM1",
                                                                "COM2", "COM3", "COM4", "LPT1", "LPT2",
                                                                "LPT3", "CLOCK$", "CONFIG$" };
    // Only the part before the first dot counts, in any case: "nul.txt" is NUL as well.
    std::string base = upper_name(name.substr(0, name.find('.')));
    is_nul = base == "NUL";
    for (std::string_view d : devices)
        if (base == d)
            return true;
    return false;
}

} // namespace detail

using namespace detail;

// resolve(), and with `opened` the object opened for reading when it is there
// as spelled.
static Resolved resolve_path(std::string_view path, int* opened) {
    Resolved r;
    DosPath p = parse_path(path);
    r.drive = p.drive;
    if (p.error) {
        r.error = p.error;
        return r;
    }
    r.dos = dos_form(p.drive, p.parts);
    // Device names belong to the machine's own drives; on Z:, the host's
    // files, "nul.kvs" is the host's file of that name.
    bool nul = false;
    // Only the last component is tested. For NUL no descriptor is opened here; open_for_reading
    // does that from the host path.
    if (p.drive != HOST_DRIVE && !p.parts.empty() && is_device(p.parts.back(), nul)) {
        if (nul)
            r.host = "/dev/null";
        else
            r.error = ERR_ACCESS_DENIED;
        return r;
    }
    const std::string& root = machine().drives[static_cast<std::size_t>(p.drive)];
    // With no links on the way there is nothing to check against the root, so the joined path is
    // the answer.
    if (std::optional<std::string> exact = exact_host_path(root, p.parts, opened)) {
        r.host = std::move(*exact);
        return r;
    }
    std::string host = root;
    for (std::size_t i = 0; i < p.parts.size(); ++i) {
        bool last = i + 1 == p.parts.size();
        struct stat st {};
        std::optional<std::string> found = lookup_entry(host, p.parts[i], &st);
        // A missing last component is no error: the host path ends in the name as given, so that
        // callers can create it. A missing directory before it ends the search.
        if (!found) {
            if (!last) {
                r.error = ERR_PATH_NOT_FOUND;
                return r;
            }
            host = host_join(host, p.parts[i]);
            break;
        }
        host = host_join(host, *found);
        if (S_ISLNK(st.st_mode)) {
            if (!link_stays_inside(host, root)) {
                r.error = ERR_ACCESS_DENIED;
                return r;
            }
            // The status so far is the link's own. Inside the path the target's is needed, or a
            // link to a directory would fail the directory test below. A link without a target
            // gets mode 0 and fails it.
            if (!last && ::stat(host.c_str(), &st) != 0)
                st.st_mode = 0;
        }
        if (!last && !S_ISDIR(st.st_mode)) {
            r.error = ERR_PATH_NOT_FOUND;
            return r;
        }
    }
    r.host = host;
    return r;
}

Resolved resolve(std::string_view path) { return resolve_path(path, nullptr); }

// The caller owns the descriptor. -1 with r.error set means the path was refused; -1 without it
// means the host's open failed.
int open_for_reading(std::string_view path, Resolved& r) {
    int fd = -1;
    r = resolve_path(path, &fd);
    // Needed when the path was found by the slower lookup or is NUL, since neither fills in the
    // descriptor.
    if (fd < 0 && r.error == ERR_OK)
        fd = ::open(r.host.c_str(), O_RDONLY | O_CLOEXEC);
    return fd;
}

WORD detail::resolve_existing(std::string_view path, Resolved& r, struct stat& st) {
    r = resolve(path);
    if (r.error)
        return r.error;
    // stat follows links, so `st` describes the target, and /dev/null for NUL.
    if (::stat(r.host.c_str(), &st) != 0)
        return error_from_errno(errno, ERR_FILE_NOT_FOUND);
    return ERR_OK;
}

std::optional<std::string> full_path(std::string_view path, WORD* err) {
    DosPath p = parse_path(path);
    // The limit applies to the finished form, so a short relative path can still be too long once
    // the current directory is added.
    if (!p.error && dos_form(p.drive, p.parts).size() > MAX_PATH_LENGTH)
        p.error = ERR_PATH_NOT_FOUND;
    if (err)
        *err = p.error;
    if (p.error)
        return std::nullopt;
    return dos_form(p.drive, p.parts);
}

std::string dos_from_host(std::string_view host_path) {
    if (host_path.empty())
        return "";
    std::error_code ec;
    fs::path p = fs::absolute(fs::path(host_path), ec);
    if (ec)
        return "";
    p = fs::weakly_canonical(p, ec).lexically_normal();
    if (ec)
        return "";
    std::string host = p.string();
    // The containment test expects no trailing slash, which a path given as "/srv/a/" would keep.
    if (host.size() > 1 && host.back() == '/')
        host.pop_back();

    const Machine& m = machine();
    int best = 0;
    for (int d = 1; d <= DRIVE_COUNT; ++d) {
        const std::string& root = m.drives[static_cast<std::size_t>(d)];
        // The longest root wins: with "/" as Z: and "/srv/c" as C:, the file "/srv/c/A" becomes
        // C:\A and not Z:\srv\c\A. Between equal roots the lower drive stays.
        if (!root.empty() && within(host, root) &&
            (!best || root.size() > m.drives[static_cast<std::size_t>(best)].size()))
            best = d;
    }
    if (!best)
        return "";
    const std::string& root = m.drives[static_cast<std::size_t>(best)];
    // When the path is the root itself, the cut would lie one past its end and substr would throw;
    // the minimum gives an empty rest and so "C:\".
    std::string rest = root == "/" ? host.substr(1) : host.substr(std::min(host.size(), root.size() + 1));
    std::string out;
    out += static_cast<char>('A' + best - 1);
    out += ":\\";
    for (char c : rest)
        out += c == '/' ? '\\' : c;
    return out;
}

std::pair<std::string, std::string> split_dir(std::string_view dos_path) {
    // The separator stays with the directory, because "C:" and "C:\" mean different places: "C:\B"
    // splits into "C:\" and "B", "C:B" into "C:" and "B".
    std::size_t cut = dos_path.find_last_of("\\/:");
    if (cut == std::string_view::npos)
        return { "", std::string(dos_path) };
    return { std::string(dos_path.substr(0, cut + 1)), std::string(dos_path.substr(cut + 1)) };
}

} // namespace dos
