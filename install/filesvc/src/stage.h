// The stage: the directory "[LOCAL]\ZELSTAGE" with the updater, the staged
// copies and the stage log "ZELSTAGE.LOG", whose lines the updater carries
// out at the next start of the machine.
#pragma once

#include "win/types.h"

#include <string>
#include <string_view>
#include <vector>

namespace zelcopy {

constexpr const char* STAGE_LOG_NAME = "ZELSTAGE.LOG";
constexpr const char* UPDATER_NAME = "ZELUPDTF.EXE";

// The log in memory: one command a line, each line keeping its line feed.
struct LogFile {
    bool changed { false };
    std::vector<std::string> lines;

    void add_line(std::string line);
    void remove_line(std::size_t index);
};

// One log line taken apart.
struct StageLine {
    enum Command { Copy, Delete, Unknown };
    Command command { Unknown };
    std::string staged; // Copy: the staged copy
    std::string dest;   // Copy: the destination; Delete: the file
    std::string marks;  // Copy: "+A*H*R*S"
};
StageLine parse_stage_line(std::string_view line);
std::string copy_line(std::string_view staged, std::string_view dest, DWORD flags);
std::string delete_line(std::string_view path);
// The attribute marks of a copy line ("+A*H*R*S") from the flags, and back.
std::string attribute_marks(DWORD flags);
DWORD flags_from_marks(std::string_view marks);

// Reads a log file (a missing file is an empty log) / writes it back: a log
// with lines replaces the file atomically (7 on failure), an empty log
// deletes it (6 when it is there and cannot be deleted).
WORD read_log(std::string_view log_path, LogFile& log);
WORD save_log(std::string_view log_path, const LogFile& log);

// The expanded stage directory; 2 when it cannot be expanded.
WORD stage_directory(std::string& dir);
// Creates the stage directory and puts a fresh updater into it, once per
// load of the library: 0; 2; 3; 4; 5.
WORD create_stage();
void forget_stage_prepared();
// Copies source into the stage under a free name: 0; 1; 2; 13.
WORD copy_file_to_stage(std::string_view source, std::string& staged);

WORD load_log_file(LogFile& log);
// Writes a changed log back and adds or removes the updater line of
// AUTOEXEC.BAT to match.
WORD write_log_file(LogFile& log);

enum StageCommand { STAGE_COPY = 1, STAGE_DELETE = 2 };
WORD add_to_stage(LogFile& log, StageCommand command, std::string_view source, std::string_view dest, DWORD flags);
// Removes the first line for dest, and its staged copy.
void remove_from_stage(LogFile& log, std::string_view dest);

} // namespace zelcopy
