// What the updater does at the start of the machine: carries out the lines of
// the stage log in order, keeps the lines that cannot be done yet, and takes
// its own line out of C:\AUTOEXEC.BAT once the log is empty.
#pragma once

#include <string>
#include <string_view>

namespace zelupdtf {

struct RunResult {
    int done { 0 };      // lines carried out
    int left { 0 };      // lines kept for the next start
    int refused { 0 };   // lines that can never be carried out, dropped
    bool failed { false }; // the log or C:\AUTOEXEC.BAT could not be written as they should
};

// program: the updater's own DOS path, as its AUTOEXEC.BAT line names it; the
// stage is its directory. old_config: the updater's argument, the directory
// of the AUTOEXEC.BAT backups.
RunResult run_stage(std::string_view program, std::string_view old_config);

} // namespace zelupdtf
