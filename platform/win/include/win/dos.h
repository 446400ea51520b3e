// The DOS machine: drives mapped to host directories under one machine root,
// DOS path resolution, current drive and directories, attributes, stamps,
// find-first/next and DOS text files. Everything a program does with a file
// goes through here; the process's own working directory is never used.
#pragma once

#include "win/types.h"

#include <cstddef>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dos {

// DOS error codes as the programs see them.
enum Error : WORD {
    ERR_OK = 0,
    ERR_FILE_NOT_FOUND = 2,
    ERR_PATH_NOT_FOUND = 3,
    ERR_TOO_MANY_OPEN = 4,
    ERR_ACCESS_DENIED = 5,
    ERR_INVALID_HANDLE = 6,
    ERR_INVALID_DRIVE = 15,
    ERR_CURRENT_DIRECTORY = 16,
    ERR_NOT_SAME_DEVICE = 17,
    ERR_NO_MORE_FILES = 18,
    ERR_SHARING_VIOLATION = 32,
    ERR_LOCK_VIOLATION = 33,
    ERR_FILE_EXISTS = 80,
};

// File attribute bits.
enum Attr : BYTE {
    A_NORMAL = 0x00,
    A_RDONLY = 0x01,
    A_HIDDEN = 0x02,
    A_SYSTEM = 0x04,
    A_VOLID = 0x08,
    A_SUBDIR = 0x10,
    A_ARCH = 0x20,
};

constexpr std::size_t MAX_PATH_LENGTH = 80; // fully qualified DOS form

// ---- the machine -------------------------------------------------------
// The machine root is the host directory named by W16_MACHINE, else a
// per-user default; it is created with drive C: (C:\WINDOWS\WIN.INI) and Z:
// (the host's /) on first use. The text stays valid until the machine is
// reset.
const std::string& machine_root();
// Why the machine root cannot be used (it is a file, it or its drive C:
// cannot be made), empty when it can. Programs say this instead of failing
// on every file later.
std::string machine_problem();
// Forget the machine state (drive map, current drive and directories) so the
// next call re-reads W16_MACHINE. For tests that switch machine roots.
void reset_machine();
// Counts the resets, so that a caller that checks the machine on every call
// (the desktop, at every message retrieval) compares a number, not the root.
unsigned machine_generation();
// Host directory of drive 1..26 (A = 1), empty when the drive is unmapped.
std::string drive_root(int drive);
bool drive_mapped(int drive);
// A machine setting from the root's settings file (section, key), or the
// default. Used for the OEM code page and the install group's named settings.
std::string machine_setting(std::string_view section, std::string_view key, std::string_view def);
// The machine's clock: the host's time, or, when the settings file gives
// [machine] clock=YYYY-MM-DD HH:MM:SS, that local time for ever, so that the
// dates a program writes can be compared byte for byte. A malformed setting
// is ignored.
std::time_t machine_time();

// ---- paths ------------------------------------------------------------
struct Resolved {
    WORD error { ERR_OK };
    int drive { 0 };      // 1 = A
    std::string dos;      // fully qualified, "C:\DIR\FILE.TXT"
    std::string host;     // host path of the same object
};
// Resolves a DOS path (drive letters, "\" and "/", "X:rel", "\abs", "." and
// ".." clamped at the drive root) against the current drive and directories.
// Existing components are matched case-insensitively (deterministic pick); a
// missing last component is allowed and keeps the case given; a missing inner
// component gives ERR_PATH_NOT_FOUND; an unmapped drive ERR_INVALID_DRIVE; a
// link pointing outside its drive ERR_ACCESS_DENIED.
Resolved resolve(std::string_view path);
// Resolves the path as resolve() does and opens the host object for reading:
// its descriptor (the caller closes it), or -1 with the DOS error in r.error,
// or with r.error ERR_OK and errno set when the host would not open it.
int open_for_reading(std::string_view path, Resolved& r);
// The fully qualified DOS form, or nothing (error in *err) when it cannot be
// formed (an unmapped drive, an invalid name, more than MAX_PATH_LENGTH
// characters). Lexical: the host is not consulted.
std::optional<std::string> full_path(std::string_view path, WORD* err = nullptr);
// A host path (as a Linux program receives it; a relative one is taken from
// the process's working directory) in its DOS form: the mapped drive with the
// longest root that holds it, else empty.
std::string dos_from_host(std::string_view host_path);
// Splits "C:\DIR\NAME.EXT" into the directory part (with trailing "\") and the
// name part.
std::pair<std::string, std::string> split_dir(std::string_view dos_path);

// ---- current drive and directories --------------------------------------
int get_drive();                          // 1 = A
WORD set_drive(int drive);                // ERR_INVALID_DRIVE when unmapped
std::string get_cwd(int drive = 0);       // "C:\WINDOWS"; 0 = current drive
WORD change_dir(std::string_view path);   // changes the directory of the path's drive

// ---- directories and files --------------------------------------------
// Names these create are stored in upper case, as DOS stores them.
WORD make_dir(std::string_view path);
WORD remove_dir(std::string_view path);
WORD remove_file(std::string_view path);
WORD rename_file(std::string_view from, std::string_view to);
WORD get_attributes(std::string_view path, BYTE& attr);
WORD set_attributes(std::string_view path, BYTE attr);

// DOS packed date (bits 15-9 year-1980, 8-5 month, 4-0 day) and time (15-11
// hour, 10-5 minute, 4-0 seconds/2), in local time.
struct Stamp {
    WORD date { 0 };
    WORD time { 0 };
};
WORD get_stamp(std::string_view path, Stamp& stamp);
WORD set_stamp(std::string_view path, Stamp stamp);

struct DiskFree {
    DWORD total_clusters { 0 };
    DWORD avail_clusters { 0 };
    DWORD sectors_per_cluster { 0 };
    DWORD bytes_per_sector { 0 };
};
WORD disk_free(int drive, DiskFree& out); // 0 = current drive

// ---- find-first / find-next -------------------------------------------
struct FindData {
    BYTE attrib { 0 };
    WORD time { 0 };
    WORD date { 0 };
    DWORD size { 0 };
    std::string name;             // as found (8.3 for the project's fixtures)
    // The search's own state.
    std::vector<std::string> pending;
    std::string dir_host;
    int drive { 0 };
    BYTE mask { 0 };
};
// Finds entries matching the wildcard in the last component, by DOS rules,
// sorted by name. The mask works as DOS's: normal files always, hidden,
// system and directories only when asked for. ERR_NO_MORE_FILES (18) when
// nothing (more) matches, ERR_PATH_NOT_FOUND for a missing directory.
WORD find_first(std::string_view pattern, BYTE mask, FindData& data);
WORD find_next(FindData& data);
// The names find_first and find_next give for the pattern and mask, in their
// order, for callers that want nothing else of the entries: a plain file
// costs the read of its stored attribute bits alone (no stat), where the
// host's directory tells its type. ERR_NO_MORE_FILES when none.
WORD find_names(std::string_view pattern, BYTE mask, std::vector<std::string>& names);
// The DOS wildcard rule on one name ("*", "?", "*.*", names without an
// extension).
bool wildcard_match(std::string_view pattern, std::string_view name);

// ---- files in use -----------------------------------------------------
// Marks a file as held open by another program: opening it for writing,
// deleting or replacing it then fails with ERR_SHARING_VIOLATION.
WORD set_in_use(std::string_view path, bool in_use);
bool is_in_use(std::string_view path);

// ---- whole-file helpers ------------------------------------------------
// Reads a text file: CR LF or LF ends a line (LF in the result), Ctrl-Z ends
// the text.
WORD read_text_file(std::string_view path, std::string& text);
// Writes a text file as DOS text mode does (every LF becomes CR LF),
// atomically (temporary file, then rename), keeping the old file when any
// step fails. A read-only target is refused (5), one in use too (32).
WORD write_text_file(std::string_view path, std::string_view text);
WORD read_binary_file(std::string_view path, std::string& bytes);
WORD write_binary_file(std::string_view path, std::string_view bytes);

} // namespace dos
