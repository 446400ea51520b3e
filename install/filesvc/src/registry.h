// The application-file registry: for every application its files (source,
// destination, flags) as one binary value of the registry profile, in
// section "LocalUpdate" (the files) or "LocalBackup" (the backups that
// ZELUPDATEAPP made), and the change flag "@SomethingNew".
#pragma once

#include "win/types.h"

#include <string>
#include <string_view>
#include <vector>

namespace zelcopy {

constexpr const char* UPDATE_SECTION = "LocalUpdate";
constexpr const char* BACKUP_SECTION = "LocalBackup";
constexpr const char* CHANGE_FLAG_KEY = "@SomethingNew";
// One application's packed list stays below this many bytes.
constexpr std::size_t MAX_PACKED_LIST = 65536;

struct SRCDEST {
    std::string szSource; // upper-cased, unexpanded
    std::string szDest;
    DWORD lFlags { 0 };
};

// A list read from the profile keeps the stored order; new records go to the
// head.
struct APPFILES {
    std::string szApp;
    std::vector<SRCDEST> sdFiles;
};

// The value's bytes: per record the source and destination, each
// NUL-terminated, and the flags as four bytes, low byte first.
std::string pack_records(const std::vector<SRCDEST>& records);
// 0, or 18 when the bytes are not a whole run of records of paths below 256
// characters.
WORD unpack_records(std::string_view bytes, std::vector<SRCDEST>& records);

// An application without a key has an empty list. 0; 16; 17; 18.
WORD read_application_files(std::string_view app, APPFILES& af, bool backup);
// An empty list deletes the key; "LocalUpdate" saves set the change flag.
// 0; 16; 17; 19.
WORD save_application_files(const APPFILES& af, bool backup);
// Every registered application's list. 0 or the code of the failing read.
WORD read_all_app_files(std::vector<APPFILES>& all);
// The key list of "LocalUpdate" without the change flag; reported_size is
// what the profile reports (the change flag still counted). buffer null: the
// size only. 0; 16 (or GETINFO's own code); 17; 18; 50 when the buffer is
// too small (reported_size: the size needed).
WORD query_app_names(char* buffer, DWORD buffer_size, DWORD& reported_size);

// Index of the first record whose destination expands to the same file as
// expanded_dest, or -1; code receives an expansion failure met before it.
long find_destination(const std::vector<SRCDEST>& records, std::string_view expanded_dest, WORD& code);

} // namespace zelcopy
