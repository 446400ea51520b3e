// Find-first/find-next with the DOS wildcard rule and attribute masks; the
// host has no directory order, so entries come sorted by name.
#include "dos/machine_state.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <utility>

namespace dos {

using namespace detail;

static char fold(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// One part (name or extension): "*" takes the rest of the part and ends it,
// "?" takes one character or nothing at the end of the part.
static bool part_match(std::string_view pattern, std::string_view part) {
    std::size_t i = 0;
    for (char p : pattern) {
        if (p == '*')
            return true;
        if (p == '?') {
            if (i < part.size())
                ++i;
            continue;
        }
        if (i >= part.size() || fold(p) != fold(part[i]))
            return false;
        ++i;
    }
    return i == part.size();
}

// "." and ".." are names without an extension.
static std::pair<std::string_view, std::string_view> split_ext(std::string_view name) {
    if (name == "." || name == "..")
        return { name, {} };
    std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos)
        return { name, {} };
    return { name.substr(0, dot), name.substr(dot + 1) };
}

bool wildcard_match(std::string_view pattern, std::string_view name) {
    auto [pbase, pext] = split_ext(pattern);
    auto [nbase, next] = split_ext(name);
    return part_match(pbase, nbase) && part_match(pext, next);
}

// Upper case first, then the spelling; each name's upper case made once.
static void sort_last_first(std::vector<std::string>& names) {
    std::vector<std::pair<std::string, std::string>> keyed;
    keyed.reserve(names.size());
    for (std::string& name : names)
        keyed.emplace_back(upper_name(name), std::move(name));
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return b < a; });
    for (std::size_t i = 0; i < keyed.size(); ++i)
        names[i] = std::move(keyed[i].second);
}

// Fills `data` with the next pending entry that still exists and passes the
// mask.
static WORD next_entry(FindData& data) {
    constexpr BYTE SPECIAL = A_HIDDEN | A_SYSTEM | A_SUBDIR;
    while (!data.pending.empty()) {
        std::string name = std::move(data.pending.back());
        data.pending.pop_back();
        std::string host = host_join(data.dir_host, name);
        // Only a link needs the stat of what it leads to.
        struct stat st {};
        if (::lstat(host.c_str(), &st) != 0)
            continue;
        const bool link = S_ISLNK(st.st_mode);
        if (link && ::stat(host.c_str(), &st) != 0)
            continue;
        if (!(S_ISREG(st.st_mode) || S_ISDIR(st.st_mode)))
            continue;
        BYTE attr = host_attributes(host, st);
        if (name == "." || name == "..")
            attr = A_SUBDIR;
        if (attr & SPECIAL & ~data.mask)
            continue;
        if (link && !link_stays_inside(host, drive_root(data.drive)))
            continue; // a link out of the drive is not there for DOS
        Stamp s = stamp_of(st.st_mtime);
        data.attrib = attr;
        data.date = s.date;
        data.time = s.time;
        data.size = S_ISDIR(st.st_mode)
                        ? 0
                        : static_cast<DWORD>(std::min<unsigned long long>(
                              static_cast<unsigned long long>(st.st_size), std::numeric_limits<DWORD>::max()));
        data.name = name;
        return ERR_OK;
    }
    return ERR_NO_MORE_FILES;
}

WORD find_first(std::string_view pattern, BYTE mask, FindData& data) {
    auto [dir, wild] = split_dir(pattern);
    if (dir.empty() || dir.back() == ':')
        dir += '.';
    Resolved r = resolve(dir);
    if (r.error)
        return r.error;
    struct stat st {};
    if (::stat(r.host.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return ERR_PATH_NOT_FOUND;
    data = FindData {};
    data.dir_host = r.host;
    data.drive = r.drive;
    data.mask = mask;
    if (wild.empty() || (mask & A_VOLID))
        return ERR_NO_MORE_FILES; // no volume labels on this machine
    std::unique_ptr<DIR, int (*)(DIR*)> d(::opendir(r.host.c_str()), ::closedir);
    if (!d)
        return ERR_PATH_NOT_FOUND;
    bool at_root = split_dir(r.dos).second.empty();
    while (const dirent* e = ::readdir(d.get())) {
        std::string name = e->d_name;
        if ((name == "." || name == "..") && (at_root || !(mask & A_SUBDIR)))
            continue;
        if (name.rfind(".w16-", 0) == 0)
            continue; // a file being written by this layer
        if (wildcard_match(wild, name))
            data.pending.push_back(std::move(name));
    }
    // Sorted last-first: find_next takes from the back.
    sort_last_first(data.pending);
    return next_entry(data);
}

WORD find_next(FindData& data) { return next_entry(data); }

} // namespace dos
