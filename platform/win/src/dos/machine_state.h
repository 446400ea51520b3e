// The DOS machine's process-wide state (drive map, current drive and
// directories, settings) and the helpers the DOS services share.
#pragma once

#include "win/dos.h"
#include "profile/ini_document.h"

#include <sys/stat.h>

#include <array>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dos::detail {

constexpr int DRIVE_COUNT = 26;
constexpr int HOST_DRIVE = 26; // Z:, the host's files

struct Machine {
    std::string root;                                // host directory
    std::array<std::string, DRIVE_COUNT + 1> drives; // [1..26] host dirs, empty = unmapped
    int current_drive { 3 };
    std::array<std::vector<std::string>, DRIVE_COUNT + 1> cwd; // components below the root
    bool attribute_table { false };                  // hidden/system/archive kept in a side table
    std::string problem;                             // why drive C: is missing, empty when it is there
    profile::IniDocument settings;
};

// The machine, laid out and loaded on first use.
Machine& machine();

// A DOS path broken into its drive and components, ".." and "." applied.
struct DosPath {
    WORD error { ERR_OK };
    int drive { 0 };
    std::vector<std::string> parts;
};
DosPath parse_path(std::string_view path);
std::string dos_form(int drive, const std::vector<std::string>& parts);
// The entry of host directory `dir` named `name` ignoring case: the exact
// spelling when present, else the first in byte order; its lstat in *found
// (st_mode 0 when it could not be read).
std::optional<std::string> lookup_entry(const std::string& dir, std::string_view name,
                                        struct stat* found = nullptr);
std::string host_join(const std::string& dir, std::string_view name);
// `path` + "/" (when it does not end with one) + `name`, in place.
void append_component(std::string& path, std::string_view name);
// Whether the link `link` leads to a place inside the drive rooted at `root`.
bool link_stays_inside(const std::string& link, const std::string& root);

// Resolves a path that must name an existing object and stats it (links
// followed): ERR_FILE_NOT_FOUND when it is missing.
WORD resolve_existing(std::string_view path, Resolved& r, struct stat& st);

// The DOS stamp of a host time.
Stamp stamp_of(std::time_t t);

// The DOS error for a failed host call.
WORD error_from_errno(int err, WORD not_found);

// ASCII upper case, the case DOS gives the names it creates.
std::string upper_name(std::string_view name);
bool has_wildcard(std::string_view name);

// Checks that a write may replace or create the resolved file: not a
// directory, not read-only, not in use.
WORD check_writable(const Resolved& r);

// Stored hidden/system/archive bits of a host file, if any; with `gone`, set
// when the host object is not there.
std::optional<BYTE> stored_bits(const std::string& host, bool* gone = nullptr);
// All attribute bits of an existing host object.
BYTE host_attributes(const std::string& host, const struct stat& st);
// The attribute bits of a plain host file but read-only (which takes a stat),
// at the cost of reading its stored bits alone; nothing when it is gone.
std::optional<BYTE> plain_file_attributes(const std::string& host);
WORD store_bits(const std::string& host, BYTE bits);
// Drops what is kept about a host file by its identity (side-table bits,
// in-use mark) before the file goes away.
void forget_host_file(const std::string& host);
void forget_identity(unsigned long long dev, unsigned long long ino);

// Host path for creating the resolved object: a missing last component is
// given the upper case DOS gives the names it creates.
std::string creation_host(const Resolved& r);

// Whole host files. replace_file writes a new file beside `host` and renames
// it over `host`, keeping the old file's mode and attributes (archive added);
// create_if_absent never replaces what is there.
WORD read_host_file(const std::string& host, std::string& bytes);
WORD replace_file(const std::string& host, std::string_view bytes);
bool create_if_absent(const std::string& host, std::string_view bytes);

// In-use marks of host files.
bool host_in_use(const std::string& host);
void forget_in_use(unsigned long long dev, unsigned long long ino);

} // namespace dos::detail
