// kavit: runs one install script without a window. "kavit [/T] SCRIPT":
// script output to standard output, progress and errors to standard error;
// the exit status is the run's exit code (-1 as 255), 2 when the script
// cannot be loaded.
#include "interp/interpreter.h"
#include "return_code_handback.h"

#include "win/user.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int NOT_LOADED = 2;

struct Host {
    bool trace{false};
    bool done{false};
};

// The words of the command line; a word may be quoted to hold blanks.
std::vector<std::string> words(const char* line) {
    std::vector<std::string> out;
    std::string word;
    bool quoted = false;
    bool any = false;
    for (const char* p = line ? line : ""; *p; ++p) {
        if (*p == '"') {
            quoted = !quoted;
            any = true;
        } else if ((*p == ' ' || *p == '\t') && !quoted) {
            if (any)
                out.push_back(word);
            word.clear();
            any = false;
        } else {
            word += *p;
            any = true;
        }
    }
    if (any)
        out.push_back(word);
    return out;
}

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

int usage() {
    std::fputs("usage: kavit [/T] SCRIPT\n", stderr);
    return NOT_LOADED;
}

} // namespace

static int run_kavit(LPSTR cmdLine) {
    Host host;
    std::string script;
    for (const std::string& w : words(cmdLine)) {
        if (w == "/T" || w == "/t" || w == "-T" || w == "-t")
            host.trace = true;
        else if (script.empty())
            script = w;
        else
            return usage();
    }
    if (script.empty())
        return usage();

    Interpreter interp;
    for (WORD c = 0; c < ECAT_NUM; ++c)
        interp.SetHandler(static_cast<ecat_t>(c), &host, on_event);
    const WORD loaded = interp.LoadProgram(script.c_str());
    if (loaded != II_OK) {
        std::fprintf(stderr, "kavit: %s cannot be run (load result %u).\n", script.c_str(), loaded);
        return NOT_LOADED;
    }
    if (interp.RunProgram() != KAV_OK)
        return NOT_LOADED;
    MSG msg;
    while (!host.done && GetMessage(&msg, 0, 0, 0))
        DispatchMessage(&msg);
    std::fflush(stdout);
    return static_cast<int>(interp.GetExitCode() & 0xFF);
}

int PASCAL WinMain(HINSTANCE, HINSTANCE, LPSTR cmdLine, int) { return hand_back_exit_status(run_kavit(cmdLine)); }
