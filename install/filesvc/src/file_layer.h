// The file service's small file layer over the DOS machine: existence, copy
// with the flags' attribute rules, delete, free numbered names and the
// status (last-write date and size) of a file.
#pragma once

#include "win/types.h"

#include <initializer_list>
#include <string>
#include <string_view>

namespace zelcopy {

// Result of a copy or delete that failed at the moment it was tried; the
// callers stage the work instead.
constexpr int FAILED_NOW = -1;

// True when the file, directory or drive ("C:") exists; is_dir tells which.
bool file_exists(std::string_view path, bool* is_dir = nullptr);
// A source is usable when it exists and is not a directory; a destination
// when it is not a directory and, when it does not exist yet, the part before
// its last backslash is an existing directory or a drive.
bool usable_source(std::string_view source);
bool usable_destination(std::string_view dest, bool* exists = nullptr);
// 0; 20 bad source; 21 bad destination; FAILED_NOW. The copy gets the time of
// the copy and the attributes the flags ask for; a failed copy leaves the
// destination as it was, attributes included.
int file_copy(std::string_view source, std::string_view dest, DWORD flags);
// 0; 21 missing or a directory; FAILED_NOW (attributes restored).
int file_delete(std::string_view path);
// The attribute byte a copy gets: attr changed as the flags ask.
BYTE attributes_for_flags(BYTE attr, DWORD flags);
// Makes path name a free file by replacing the extension of its last
// component with 001, 002, ... Without rotation (max_names 0): 13 when 998 is
// taken. With rotation: at most max_names names are used, the oldest being
// dropped and the others moved down. Names in reserved (file-name parts,
// upper case) count as taken.
WORD find_unused_file_name(std::string& path, int max_names, std::initializer_list<std::string_view> reserved = {});

struct FDATE {
    WORD day { 0 };
    WORD month { 0 };
    WORD year { 0 }; // since 1980
};
FDATE unpack_fdate(WORD packed);

struct FILESTATUS {
    FDATE fdateLastWrite;
    WORD ftimeLastWrite { 0 };
    DWORD cbFile { 0 };
};
// 0, or 3 when the file cannot be found.
WORD dos_q_path_info(std::string_view path, FILESTATUS& status);
// True when both statuses can be read and the files differ in last-write
// day, month or year, or in size (the time of day is not compared).
bool readable_and_different(std::string_view a, std::string_view b);

} // namespace zelcopy
