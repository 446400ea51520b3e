// The updater: "ZELUPDTF.EXE OLDCONFIG-directory", started from the first
// line of C:\AUTOEXEC.BAT at the start of the machine. Its own DOS path (the
// program name it was started as) names the stage directory; "--stage DIR"
// names it when the updater is run by hand.
#include "stage_run.h"

#include "stage.h"

#include "win/dos.h"

#include <cstdio>
#include <string>
#include <string_view>

namespace {

const char* const USAGE =
    "usage: ZELUPDTF.EXE [--stage DIR] OLDCONFIG-directory\n"
    "Carries out the stage log ZELSTAGE.LOG that the file service left for the\n"
    "next start: staged copies are put in place and staged deletes done; once\n"
    "no line is left, the updater's own line is taken out of C:\\AUTOEXEC.BAT,\n"
    "backed up into OLDCONFIG-directory first. The stage is the directory of the\n"
    "program's DOS path, as AUTOEXEC.BAT starts it (dosboot does), or DIR.\n"
    "By hand: W16_MACHINE=ROOT zelupdtf --stage C:\\ZEL\\ZELSTAGE C:\\ZELOLD\n";

} // namespace

int main(int argc, char** argv) {
    if (argc == 2 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h")) {
        std::fputs(USAGE, stdout);
        return 0;
    }
    std::string program = argc > 0 ? argv[0] : "";
    int arg = 1;
    if (argc > 2 && std::string_view(argv[1]) == "--stage") {
        program = std::string(argv[2]) + "\\" + zelcopy::UPDATER_NAME;
        arg = 3;
    }
    if (argc - arg != 1 || program.size() < 2 || program[1] != ':') {
        std::fputs(USAGE, stderr);
        return 2;
    }
    if (const std::string problem = dos::machine_problem(); !problem.empty()) {
        std::fprintf(stderr, "zelupdtf: the machine root %s cannot be used: %s.\n", dos::machine_root().c_str(),
                     problem.c_str());
        return 2;
    }
    zelupdtf::RunResult result = zelupdtf::run_stage(program, argv[arg]);
    std::printf("zelupdtf: %d done, %d left for the next start, %d refused\n", result.done, result.left,
                result.refused);
    return result.left == 0 && result.refused == 0 && !result.failed ? 0 : 1;
}
