// Carrying out the stage log: staged copies are moved into place with their
// attribute marks, staged deletes done, and the log emptied.
#include "stage_run.h"

#include "autoexec.h"
#include "file_layer.h"
#include "paths.h"
#include "service_lock.h"
#include "stage.h"
#include "zelcopy.h"

#include <cstdio>

namespace zelupdtf {
namespace {

enum class Outcome { Done, Left, Refused };

struct LineResult {
    Outcome outcome;
    std::string why; // for a refused line
};

LineResult carry_out(const zelcopy::StageLine& line, std::string_view stage) {
    switch (line.command) {
    case zelcopy::StageLine::Copy: {
        // Only copies the library left in the stage are put in place.
        if (!zelcopy::lies_inside(line.staged, stage))
            return {Outcome::Refused, "the staged copy " + line.staged + " lies outside the stage"};
        if (!zelcopy::usable_source(line.staged))
            return {Outcome::Refused, "the staged copy " + line.staged + " is missing"};
        int copied = zelcopy::file_copy(line.staged, line.dest, zelcopy::flags_from_marks(line.marks));
        if (copied == zelcopy::FAILED_NOW)
            return {Outcome::Left, {}};
        if (copied != ZC_OK)
            return {Outcome::Refused, line.dest + " cannot be written (" + std::to_string(copied) + ")"};
        zelcopy::file_delete(line.staged);
        return {Outcome::Done, {}};
    }
    case zelcopy::StageLine::Delete: {
        int deleted = zelcopy::file_delete(line.dest);
        if (deleted == zelcopy::FAILED_NOW)
            return {Outcome::Left, {}};
        // A file that is gone already needs nothing more.
        return {Outcome::Done, {}};
    }
    case zelcopy::StageLine::Unknown:
        break;
    }
    return {Outcome::Refused, "not a command of the stage log"};
}

constexpr WORD AUTOEXEC_REPLACE_FAILED = 24;
constexpr WORD AUTOEXEC_BACKUP_FAILED = 25;

// Takes the updater's own line out of C:\AUTOEXEC.BAT once its work is done;
// false when that did not happen as it should, which is said. A line left
// there would start the updater at every start with nothing to do, so when
// no backup can be made it is taken out without one.
bool take_out_own_line(const std::string& line, std::string_view old_config) {
    WORD r = zelcopy::edit_autoexec_line(line, old_config, false);
    if (r == 0)
        return true;
    if (r == AUTOEXEC_BACKUP_FAILED) {
        r = zelcopy::remove_autoexec_line_unbacked(line);
        if (r == 0) {
            std::fprintf(stderr,
                         "zelupdtf: no backup of C:\\AUTOEXEC.BAT could be made in %.*s; the updater line was "
                         "taken out without one\n",
                         static_cast<int>(old_config.size()), old_config.data());
            return false;
        }
    }
    std::fprintf(stderr, "zelupdtf: C:\\AUTOEXEC.BAT %s; the updater line stays in it\n",
                 r == AUTOEXEC_REPLACE_FAILED ? "could not be replaced" : "cannot be read");
    return false;
}

} // namespace

RunResult run_stage(std::string_view program, std::string_view old_config) {
    zelcopy::ServiceLock lock;
    std::string stage(zelcopy::directory_part(program));
    std::string log_path = stage + "\\" + zelcopy::STAGE_LOG_NAME;
    zelcopy::LogFile log;
    zelcopy::read_log(log_path, log);

    RunResult result;
    zelcopy::LogFile remaining;
    for (const std::string& text : log.lines) {
        const LineResult done = carry_out(zelcopy::parse_stage_line(text), stage);
        switch (done.outcome) {
        case Outcome::Done:
            ++result.done;
            break;
        case Outcome::Left:
            ++result.left;
            remaining.lines.push_back(text);
            break;
        case Outcome::Refused: {
            ++result.refused;
            std::string shown = text;
            while (!shown.empty() && (shown.back() == '\n' || shown.back() == '\r'))
                shown.pop_back();
            std::fprintf(stderr, "zelupdtf: line not carried out: %s: %s\n", shown.c_str(), done.why.c_str());
            break;
        }
        }
    }
    if (zelcopy::save_log(log_path, remaining) != ZC_OK) {
        std::fprintf(stderr, "zelupdtf: %s could not be written\n", log_path.c_str());
        result.failed = true;
    }
    if (remaining.lines.empty() && !take_out_own_line(std::string(program) + " " + std::string(old_config), old_config))
        result.failed = true;
    return result;
}

} // namespace zelupdtf
