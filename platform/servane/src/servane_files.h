// Where the maintenance library keeps its files (fix directory, status
// profile, logs, return-code file) and how it writes a dated log line.
#pragma once

#include "win/types.h"

#include <optional>
#include <string>
#include <string_view>

namespace servane {

std::string fix_directory();     // [servane] FixDir, default C:\TENDRO
std::string status_profile();    // [servane] Profile, default C:\WINDOWS\SERVANE.INI
std::string action_log();        // [servane] Log, default C:\WINDOWS\TENDRO.LOG
std::string temp_log();          // TENDROTMP.LOG in the TEMP directory
// TENDRORC.TMP in the TEMP directory; nothing when TEMP is not known.
std::optional<std::string> return_code_file();

// Makes the directory that holds a DOS path when it is missing (one level).
void make_directory_of(const std::string& dos_path);

// Appends "YYYY-MM-DD HH:MM:SS text" (local time, CR LF) to a DOS text file,
// making its directory when missing; control characters of the text become
// blanks, so a text cannot add lines. Answers 0 or a DOS error code.
WORD append_log_line(const std::string& dos_path, std::string_view text);

// The profile sections.
inline constexpr const char* STATUS_SECTION = "Status";
inline constexpr const char* OPTIONS_SECTION = "Options";
inline constexpr const char* MACHINE_SECTION = "Machine";

} // namespace servane
