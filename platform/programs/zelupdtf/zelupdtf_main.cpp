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

int main(int argc, char** argv) {
    std::string program = argc > 0 ? argv[0] : "";
    int arg = 1;
    if (argc > 2 && std::string_view(argv[1]) == "--stage") {
        program = std::string(argv[2]) + "\\" + zelcopy::UPDATER_NAME;
        arg = 3;
    }
    if (argc - arg != 1 || program.size() < 2 || program[1] != ':') {
        std::fprintf(stderr, "usage: ZELUPDTF.EXE [--stage DIR] OLDCONFIG-directory\n");
        return 2;
    }
    zelupdtf::RunResult result = zelupdtf::run_stage(program, argv[arg]);
    std::printf("zelupdtf: %d done, %d left for the next start, %d refused\n", result.done, result.left,
                result.refused);
    return result.left == 0 && result.refused == 0 ? 0 : 1;
}
