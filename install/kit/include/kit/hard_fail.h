// Hard fails: a broken precondition runs the cleanup handler once and ends
// the program with exit code 99.
#pragma once

#include "win/types.h"

using PFPOSTFAIL = void (*)(const char* file, WORD line, const char* message);

extern "C" {
[[noreturn]] void RAISEHARDFAIL(const char* file, WORD line, const char* message);
PFPOSTFAIL SETHARDFAILCLEANUPHANDLER(PFPOSTFAIL handler);
PFPOSTFAIL GETHARDFAILCLEANUPHANDLER();
// Writes the fail to C:\ASSERT.LOG (replacing it) and to standard error,
// then beeps.
void TrivialHardFailCleanup(const char* file, WORD line, const char* message);
}

// A precondition of the kit: a hard fail with `message` unless `ok`.
inline void KitRequire(bool ok, const char* file, WORD line, const char* message) {
    if (!ok)
        RAISEHARDFAIL(file, line, message);
}
