// kavit: runs one install script without a window. "kavit [/T] SCRIPT [ARG...]":
// script output to standard output, progress and errors to standard error;
// the exit status is the run's exit code (255 when it does not fit), 2 when
// the script cannot be loaded.
#include "interp/interpreter.h"
#include "return_code_handback.h"

#include "win/command_line.h"
#include "win/dos.h"
#include "win/user.h"

#include <sys/stat.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int NOT_LOADED = 2;
constexpr int CODE_DOES_NOT_FIT = 255;
constexpr const char* VERSION = "kavit 1.0";
// The largest script kavit loads: far beyond any real one, and small enough
// that a wrong file is refused before it fills the memory.
constexpr off_t MAX_SCRIPT_BYTES = 16 * 1024 * 1024;

struct Host {
    bool trace{false};
    bool done{false};
};

bool is_trace_line(const char* text) {
    const std::string t = text;
    return t.rfind("> ", 0) == 0 || t.rfind("   R(", 0) == 0;
}

WORD on_event(void* owner, ecat_t category, WORD component, emedia_t media, WORD, const void* data, DWORD) {
    auto* host = static_cast<Host*>(owner);
    if (category == ECAT_NOTIFY) {
        host->done = true;
        PostQuitMessage(0);
        return 1;
    }
    if (media != EMEDIA_TEXT || !data)
        return 1;
    const char* text = static_cast<const char*>(data);
    switch (category) {
    case ECAT_PROGRAM:
        std::fputs(text, stdout);
        break;
    case ECAT_PROGRESS:
        // Without /T only the interpreter's own notices: loaded, begin, done.
        if (host->trace || (component == kb_Interpreter && !is_trace_line(text)))
            std::fputs(text, stderr);
        break;
    case ECAT_ERROR:
    case ECAT_FATAL:
        std::fputs(text, stderr);
        break;
    default:
        break;
    }
    return 1;
}

const char* const USAGE = "usage: kavit [/T] SCRIPT [ARG...]\n"
                          "       kavit --help | --version\n"
                          "Runs the install script SCRIPT (a DOS path, or a Linux path reached\n"
                          "through the machine's drives). /T traces every statement.\n"
                          "The words after SCRIPT are its arguments; scripts take none, so\n"
                          "they are accepted and left unused.\n";

int usage() {
    std::fputs(USAGE, stderr);
    return NOT_LOADED;
}

// What a load result means, for the message of a script that cannot run.
const char* load_result_text(WORD result) {
    switch (result) {
    case II_PROGRAM_NOT_FOUND:
        return "it was not found";
    case II_PROGRAM_UNREADABLE:
        return "it cannot be read";
    case II_EMPTY_PROGRAM:
        return "it holds no statement";
    case II_ILLEGAL_PROGRAM:
        return "a statement could not be made";
    default:
        return "a statement is called incorrectly";
    }
}

// Refuses what is not a script file before the interpreter reads it: a
// device or a pipe never ends, and a huge file only fills the memory.
bool is_loadable_file(const std::string& script) {
    const dos::Resolved where = dos::resolve(script);
    struct stat st {};
    if (where.error != dos::ERR_OK || where.host == "/dev/null" || ::stat(where.host.c_str(), &st) != 0)
        return true; // the interpreter reports what is missing
    if (!S_ISREG(st.st_mode)) {
        std::fprintf(stderr, "kavit: %s cannot be run: it is not a regular file.\n", script.c_str());
        return false;
    }
    if (st.st_size > MAX_SCRIPT_BYTES) {
        std::fprintf(stderr, "kavit: %s cannot be run: it is larger than %lld bytes.\n", script.c_str(),
                     static_cast<long long>(MAX_SCRIPT_BYTES));
        return false;
    }
    return true;
}

// The exit status of a run's code. A code outside 0-255 would be cut to
// its low byte (EXIT 256 would look like success): it gives 255 instead,
// and the code itself is said.
int exit_status(LONG code) {
    if (code >= 0 && code <= 255)
        return static_cast<int>(code);
    if (code != -1)
        std::fprintf(stderr, "kavit: exit code %ld does not fit an exit status; status %d.\n",
                     static_cast<long>(code), CODE_DOES_NOT_FIT);
    return CODE_DOES_NOT_FIT;
}

} // namespace

static int run_kavit(LPSTR cmdLine) {
    Host host;
    std::string script;
    for (const std::string& w : dos::split_command_line(cmdLine)) {
        // Every word after the script is the script's own, options included
        // (a fix list runs as "KAVIT PATH ARGUMENTS"); scripts take none.
        if (!script.empty())
            continue;
        if (w == "--help" || w == "-h" || w == "/?") {
            std::fputs(USAGE, stdout);
            return 0;
        }
        if (w == "--version") {
            std::printf("%s\n", VERSION);
            return 0;
        }
        if (w == "/T" || w == "/t" || w == "-T" || w == "-t")
            host.trace = true;
        else
            script = w;
    }
    if (const std::string problem = dos::machine_problem(); !problem.empty()) {
        std::fprintf(stderr, "kavit: the machine root %s cannot be used: %s.\n", dos::machine_root().c_str(),
                     problem.c_str());
        return NOT_LOADED;
    }
    if (script.empty())
        return usage();
    if (!is_loadable_file(script))
        return NOT_LOADED;

    Interpreter interp;
    for (WORD c = 0; c < ECAT_NUM; ++c)
        interp.SetHandler(static_cast<ecat_t>(c), &host, on_event);
    const WORD loaded = interp.LoadProgram(script.c_str());
    if (loaded != II_OK) {
        std::fprintf(stderr, "kavit: %s cannot be run: %s (load result %u).\n", script.c_str(),
                     load_result_text(loaded), loaded);
        return NOT_LOADED;
    }
    if (interp.RunProgram() != KAV_OK)
        return NOT_LOADED;
    MSG msg;
    while (!host.done && GetMessage(&msg, 0, 0, 0))
        DispatchMessage(&msg);
    std::fflush(stdout);
    return exit_status(interp.GetExitCode());
}

int PASCAL WinMain(HINSTANCE, HINSTANCE, LPSTR cmdLine, int) { return hand_back_exit_status(run_kavit(cmdLine)); }
