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

Outcome carry_out(const zelcopy::StageLine& line, std::string_view stage) {
    switch (line.command) {
    case zelcopy::StageLine::Copy: {
        // Only copies the library left in the stage are put in place.
        if (!zelcopy::lies_inside(line.staged, stage) || !zelcopy::usable_source(line.staged))
            return Outcome::Refused;
        int copied = zelcopy::file_copy(line.staged, line.dest, zelcopy::flags_from_marks(line.marks));
        if (copied == zelcopy::FAILED_NOW)
            return Outcome::Left;
        if (copied != ZC_OK)
            return Outcome::Refused;
        zelcopy::file_delete(line.staged);
        return Outcome::Done;
    }
    case zelcopy::StageLine::Delete: {
        int deleted = zelcopy::file_delete(line.dest);
        if (deleted == zelcopy::FAILED_NOW)
            return Outcome::Left;
        // A file that is gone already needs nothing more.
        return Outcome::Done;
    }
    case zelcopy::StageLine::Unknown:
        break;
    }
    return Outcome::Refused;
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
        switch (carry_out(zelcopy::parse_stage_line(text), stage)) {
        case Outcome::Done:
            ++result.done;
            break;
        case Outcome::Left:
            ++result.left;
            remaining.lines.push_back(text);
            break;
        case Outcome::Refused:
            ++result.refused;
            std::fprintf(stderr, "zelupdtf: line not carried out: %s", text.c_str());
            break;
        }
    }
    if (zelcopy::save_log(log_path, remaining) != ZC_OK)
        std::fprintf(stderr, "zelupdtf: %s could not be written\n", log_path.c_str());
    if (remaining.lines.empty())
        zelcopy::edit_autoexec_line(std::string(program) + " " + std::string(old_config), old_config, false);
    return result;
}

} // namespace zelupdtf
