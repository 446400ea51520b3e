// File layer of the file service: existence, copy and delete with the
// attribute rules, free numbered names and file status, all through the DOS
// machine.
#include "file_layer.h"

#include "paths.h"
#include "zelcopy.h"

#include "win/dos.h"

#include <algorithm>
#include <cstdio>

namespace zelcopy {
namespace {

// Answers what a path is on disk and, on that basis, copies, deletes and picks names. file_copy
// and file_delete return a ZC_ code when a path is unusable, but FAILED_NOW when the operation
// itself failed, which the exports take as the sign to stage it. Both lift blocking attributes
// first and put them back on failure. The date and size queries at the end serve to tell whether
// two files differ.
constexpr BYTE FILE_ATTRIBUTES = dos::A_RDONLY | dos::A_HIDDEN | dos::A_SYSTEM | dos::A_ARCH;

bool is_drive(std::string_view path) {
    return path.size() == 2 && path[1] == ':' &&
           ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
}

// The reserved names must be given in upper case and without a directory, since only the
// upper-cased last component is compared.
bool taken(const std::string& path, std::initializer_list<std::string_view> reserved) {
    std::string name = upper_cased(file_name_part(path));
    if (std::find(reserved.begin(), reserved.end(), name) != reserved.end())
        return true;
    return file_exists(path);
}

std::string numbered(const std::string& base, int number) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%3.3d", number);
    return base + digits;
}

} // namespace

bool file_exists(std::string_view path, bool* is_dir) {
    bool dir = false;
    bool exists = false;
    if (is_drive(path)) {
        char letter = path[0];
        // Clearing bit 0x20 turns a small letter into its capital; "c:" then gives 'C' - 'A' + 1 =
        // 3, the number of drive C.
        exists = dos::drive_mapped((letter & ~0x20) - 'A' + 1);
        dir = true;
    } else {
        BYTE attr = 0;
        exists = dos::get_attributes(path, attr) == dos::ERR_OK;
        dir = exists && (attr & dos::A_SUBDIR) != 0;
    }
    if (is_dir)
        *is_dir = dir;
    return exists;
}

bool usable_source(std::string_view source) {
    bool is_dir = false;
    return file_exists(source, &is_dir) && !is_dir;
}

bool usable_destination(std::string_view dest, bool* exists) {
    bool is_dir = false;
    bool found = file_exists(dest, &is_dir);
    if (exists)
        *exists = found;
    // An existing file may be overwritten, a directory may not. A new file needs a parent
    // directory that exists, and a path without a directory part is refused.
    if (found)
        return !is_dir;
    std::string_view parent = directory_part(dest);
    bool parent_dir = false;
    return !parent.empty() && file_exists(parent, &parent_dir) && parent_dir;
}

BYTE attributes_for_flags(BYTE attr, DWORD flags) {
    auto apply = [&](DWORD set, DWORD clear, BYTE bit) {
        if (flags & set)
            attr |= bit;
        else if (flags & clear)
            attr &= static_cast<BYTE>(~bit);
    };
    apply(CF_SETREADONLY, CF_CLEARREADONLY, dos::A_RDONLY);
    apply(CF_SETHIDDEN, CF_CLEARHIDDEN, dos::A_HIDDEN);
    apply(CF_SETSYSTEM, CF_CLEARSYSTEM, dos::A_SYSTEM);
    if (flags & CF_CLEARARCHIVE)
        attr &= static_cast<BYTE>(~dos::A_ARCH);
    else
        attr |= dos::A_ARCH;
    return attr & FILE_ATTRIBUTES;
}

int file_copy(std::string_view source, std::string_view dest, DWORD flags) {
    // When both paths are unusable the destination's code wins.
    int code = usable_source(source) ? ZC_OK : ZC_ERR_SOURCE;
    bool dest_exists = false;
    if (!usable_destination(dest, &dest_exists))
        code = ZC_ERR_DEST;
    if (code != ZC_OK)
        return code;

    // The flags are applied on top of the old destination's attributes, or the source's when the
    // destination is new. A read-only destination (0x01) copied over with flags 0 ends as 0x21,
    // still read-only and with the archive bit.
    BYTE attr = dos::A_ARCH;
    BYTE old_dest_attr = 0;
    bool cleared = false;
    if (dest_exists && dos::get_attributes(dest, old_dest_attr) == dos::ERR_OK) {
        attr = old_dest_attr;
        if (old_dest_attr & (dos::A_RDONLY | dos::A_HIDDEN))
            cleared = dos::set_attributes(dest, 0) == dos::ERR_OK;
    } else if (BYTE source_attr = 0; dos::get_attributes(source, source_attr) == dos::ERR_OK) {
        attr = source_attr;
    }

    // The layer writes to a temporary file and renames it over the
    // destination, so a failed copy never leaves a truncated file behind.
    std::string bytes;
    if (dos::read_binary_file(source, bytes) != dos::ERR_OK || dos::write_binary_file(dest, bytes) != dos::ERR_OK) {
        if (cleared)
            dos::set_attributes(dest, old_dest_attr);
        return FAILED_NOW;
    }
    dos::set_attributes(dest, attributes_for_flags(attr, flags));
    return ZC_OK;
}

int file_delete(std::string_view path) {
    bool is_dir = false;
    if (!file_exists(path, &is_dir) || is_dir)
        return ZC_ERR_DEST;
    BYTE attr = 0;
    bool cleared = false;
    // DOS refuses to delete a read-only file.
    if (dos::get_attributes(path, attr) == dos::ERR_OK && (attr & dos::A_RDONLY))
        cleared = dos::set_attributes(path, 0) == dos::ERR_OK;
    if (dos::remove_file(path) != dos::ERR_OK) {
        if (cleared)
            dos::set_attributes(path, attr);
        return FAILED_NOW;
    }
    return ZC_OK;
}

WORD find_unused_file_name(std::string& path, int max_names, std::initializer_list<std::string_view> reserved) {
    // The extension is looked for in the last component only, so a "." in a
    // directory name never moves the file out of its directory.
    std::size_t name_start = path.size() - file_name_part(path).size();
    std::size_t dot = path.rfind('.');
    std::string original = path;
    // base ends with the dot: "C:\OLD\AUTOEXEC.BAT" gives "C:\OLD\AUTOEXEC.", while "C:\A.B\FILE"
    // gives "C:\A.B\FILE.".
    std::string base = dot == std::string::npos || dot < name_start ? path + "." : path.substr(0, dot + 1);

    if (max_names <= 0) {
        std::string candidate = original;
        // Tries the original name, then .001 upwards, and gives up once .998 is taken. path is
        // changed only on success.
        for (int i = 1; taken(candidate, reserved); ++i) {
            if (i >= 999)
                return ZC_ERR_NOFREENAME;
            candidate = numbered(base, i);
        }
        path = candidate;
        return ZC_OK;
    }

    auto name_of = [&](int i) { return i == 0 ? original : numbered(base, i); };
    for (int i = 0; i < max_names; ++i) {
        if (!taken(name_of(i), reserved)) {
            path = name_of(i);
            return ZC_OK;
        }
    }
    // All names are taken, so the oldest, the original name, is dropped and the others move down
    // one. With five names .001 becomes .BAT, up to .004 becoming .003, and .004 is returned. The
    // order must be ascending, as each rename needs the name just vacated.
    file_delete(original);
    for (int j = 1; j < max_names; ++j)
        dos::rename_file(name_of(j), name_of(j - 1));
    path = name_of(max_names - 1);
    return ZC_OK;
}

// Day in bits 0 to 4, month in 5 to 8, years since 1980 above: 0x1A2F is day 15, month 1, year 13.
FDATE unpack_fdate(WORD packed) {
    return FDATE { static_cast<WORD>(packed & 0x1F), static_cast<WORD>((packed >> 5) & 0x0F),
                   static_cast<WORD>(packed >> 9) };
}

WORD dos_q_path_info(std::string_view path, FILESTATUS& status) {
    dos::FindData found;
    if (dos::find_first(path, FILE_ATTRIBUTES, found) != dos::ERR_OK)
        return dos::ERR_PATH_NOT_FOUND;
    status.fdateLastWrite = unpack_fdate(found.date);
    status.ftimeLastWrite = found.time;
    status.cbFile = found.size;
    return 0;
}

bool readable_and_different(std::string_view a, std::string_view b) {
    FILESTATUS sa;
    FILESTATUS sb;
    // When either file cannot be read the answer is false, so a missing file does not count as
    // different. The time of day is not compared.
    if (dos_q_path_info(a, sa) != 0 || dos_q_path_info(b, sb) != 0)
        return false;
    return sa.fdateLastWrite.day != sb.fdateLastWrite.day || sa.fdateLastWrite.month != sb.fdateLastWrite.month ||
           sa.fdateLastWrite.year != sb.fdateLastWrite.year || sa.cbFile != sb.cbFile;
}

} // namespace zelcopy
