// Hard fails and the default cleanup handler.
#include "kit/hard_fail.h"

#include "kit/drive_path.h"

#include "win/dos.h"

#include <cstdio>
#include <cstdlib>
#include <string>

// Ends the program on a broken assumption: RAISEHARDFAIL calls the current cleanup handler and
// then exits with 99, even if the handler returns. The handler sits in a function's static, so it
// is ready for a fail during start-up. The default one writes to a log file and to stderr.
static PFPOSTFAIL& cleanup_handler() {
    static PFPOSTFAIL handler = TrivialHardFailCleanup;
    return handler;
}

void RAISEHARDFAIL(const char* file, WORD line, const char* message) {
    // Null becomes an empty string because the default handler builds a std::string from both.
    cleanup_handler()(file ? file : "", line, message ? message : "");
    std::exit(99);
}

PFPOSTFAIL SETHARDFAILCLEANUPHANDLER(PFPOSTFAIL handler) {
    PFPOSTFAIL old = cleanup_handler();
    cleanup_handler() = handler;
    return old;
}

PFPOSTFAIL GETHARDFAILCLEANUPHANDLER() { return cleanup_handler(); }

void TrivialHardFailCleanup(const char* file, WORD line, const char* message) {
    const std::string text = "\nHardFail: " + std::string(message) + "\n(" + file + ", line " + std::to_string(line) + ")\n";
    const WORD log_error = dos::write_text_file("C:\\ASSERT.LOG", text);
    std::fputs(text.c_str(), stderr);
    std::fflush(stderr);
    BEEP(BEEP_WARN);
    if (log_error != dos::ERR_OK)
        std::fprintf(stderr, "(C:\\ASSERT.LOG could not be written: DOS error %u)\n", log_error);
}
