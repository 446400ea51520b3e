// Find-first/find-next and the search for names alone, with the DOS wildcard
// rule and attribute masks; the host has no order, so entries come by name.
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

// An entry of a searched directory, with the type the directory gives for it
// (DT_UNKNOWN where the file system gives none).
struct Candidate {
    std::string name;
    unsigned char type { DT_UNKNOWN };
};

// The directory a search looks in and the entries its wildcard matches.
struct Listing {
    std::string dir_host;
    int drive { 0 };
    std::vector<Candidate> entries; // sorted last-first: searches take from the back
};

// Upper case first, then the spelling; each name's upper case made once.
static void sort_last_first(std::vector<Candidate>& entries) {
    std::vector<std::pair<std::string, Candidate>> keyed;
    keyed.reserve(entries.size());
    for (Candidate& entry : entries)
        keyed.emplace_back(upper_name(entry.name), std::move(entry));
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        return b.first < a.first || (b.first == a.first && b.second.name < a.second.name);
    });
    for (std::size_t i = 0; i < keyed.size(); ++i)
        entries[i] = std::move(keyed[i].second);
}

// The entries of the pattern's directory that its wildcard matches; no match
// is ERR_NO_MORE_FILES with the directory still filled in.
static WORD list_matching(std::string_view pattern, BYTE mask, Listing& listing) {
    auto [dir, wild] = split_dir(pattern);
    if (dir.empty() || dir.back() == ':')
        dir += '.';
    Resolved r = resolve(dir);
    if (r.error)
        return r.error;
    struct stat st {};
    if (::stat(r.host.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return ERR_PATH_NOT_FOUND;
    listing.dir_host = r.host;
    listing.drive = r.drive;
    if (wild.empty() || (mask & A_VOLID))
        return ERR_NO_MORE_FILES; // no volume labels on this machine
    std::unique_ptr<DIR, int (*)(DIR*)> d(::opendir(r.host.c_str()), ::closedir);
    if (!d)
        return ERR_PATH_NOT_FOUND;
    bool at_root = split_dir(r.dos).second.empty();
    while (const dirent* e = ::readdir(d.get())) {
        const std::string_view name = e->d_name;
        if ((name == "." || name == "..") && (at_root || !(mask & A_SUBDIR)))
            continue;
        if (name.substr(0, 5) == ".w16-")
            continue; // a file being written by this layer
        if (wildcard_match(wild, name))
            listing.entries.push_back({ std::string(name), e->d_type });
    }
    sort_last_first(listing.entries);
    return ERR_OK;
}

// Whether the entry is there for DOS under the mask, with what the host says
// of it (links followed) and its attributes.
static bool passes(const std::string& dir_host, int drive, BYTE mask, const std::string& name, struct stat& st,
                   BYTE& attr) {
    constexpr BYTE SPECIAL = A_HIDDEN | A_SYSTEM | A_SUBDIR;
    std::string host = host_join(dir_host, name);
    // Only a link needs the stat of what it leads to.
    if (::lstat(host.c_str(), &st) != 0)
        return false;
    const bool link = S_ISLNK(st.st_mode);
    if (link && ::stat(host.c_str(), &st) != 0)
        return false;
    if (!(S_ISREG(st.st_mode) || S_ISDIR(st.st_mode)))
        return false;
    attr = host_attributes(host, st);
    if (name == "." || name == "..")
        attr = A_SUBDIR;
    if (attr & SPECIAL & ~mask)
        return false;
    // A link out of the drive is not there for DOS.
    return !link || link_stays_inside(host, drive_root(drive));
}

// Whether the entry is there for DOS under the mask, asking the host no more
// than the mask needs where the directory gave the entry's type: nothing for
// a directory the mask leaves out, only the stored bits for a plain file.
// Links, entries of unknown type and the side table take the whole check.
static bool passes_by_type(const Listing& listing, BYTE mask, const Candidate& entry) {
    struct stat st {};
    BYTE attr = 0;
    if (entry.type == DT_DIR && !(mask & A_SUBDIR))
        return false;
    if (entry.type != DT_REG || machine().attribute_table)
        return passes(listing.dir_host, listing.drive, mask, entry.name, st, attr);
    const std::optional<BYTE> bits = plain_file_attributes(host_join(listing.dir_host, entry.name));
    return bits && (*bits & (A_HIDDEN | A_SYSTEM) & ~mask) == 0;
}

// Fills `data` with the next pending entry that still exists and passes the
// mask.
static WORD next_entry(FindData& data) {
    while (!data.pending.empty()) {
        std::string name = std::move(data.pending.back());
        data.pending.pop_back();
        struct stat st {};
        BYTE attr = 0;
        if (!passes(data.dir_host, data.drive, data.mask, name, st, attr))
            continue;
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
    Listing listing;
    const WORD error = list_matching(pattern, mask, listing);
    if (listing.dir_host.empty())
        return error; // the search in `data` is left as it was
    data = FindData {};
    data.mask = mask;
    data.dir_host = std::move(listing.dir_host);
    data.drive = listing.drive;
    if (error)
        return error;
    data.pending.reserve(listing.entries.size());
    for (Candidate& entry : listing.entries)
        data.pending.push_back(std::move(entry.name));
    return next_entry(data);
}

WORD find_names(std::string_view pattern, BYTE mask, std::vector<std::string>& names) {
    names.clear();
    Listing listing;
    if (const WORD error = list_matching(pattern, mask, listing))
        return error;
    for (auto entry = listing.entries.rbegin(); entry != listing.entries.rend(); ++entry)
        if (passes_by_type(listing, mask, *entry))
            names.push_back(std::move(entry->name));
    return names.empty() ? ERR_NO_MORE_FILES : ERR_OK;
}

WORD find_next(FindData& data) { return next_entry(data); }

} // namespace dos
