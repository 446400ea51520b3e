// One fix run, shared by the maintenance dialog and the daemon: the command
// built from the fix record, the program found beside the fix file, the wait.
#pragma once

#include "servane.h"

#include <chrono>
#include <string>

namespace servane {

// The fix's name: its file's identifier, a hyphen and its number.
std::string fix_name(const FIXINFO& file, const FIXDATA& fix);

// What a fix record asks to run.
struct FixCommand {
    std::string word;      // the program word as the record gives it
    std::string program;   // the program file found; empty when none is
    std::string arguments; // every further word, each followed by one blank
    bool interpreter_run{false}; // the program is a fix list (".KVQ"), run through kavit
    // The command line handed to WinExec: "[KAVIT ]PROGRAM ARGUMENTS".
    std::string line() const;
};

// Splits szFixProg at blanks and looks for the program word in the fix
// file's directory, as it is and then with ".BAT", ".KVS", ".EXE", ".COM".
// A word with a drive, a leading "\" or "/", or a ".." component finds no
// program: it would leave the fix file's directory.
FixCommand fix_command(const FIXINFO& file, const FIXDATA& fix);

// What a fix run needs of the program that carries it out.
class FixRunHost {
public:
    using Clock = std::chrono::steady_clock;
    virtual ~FixRunHost() = default;
    // One turn of the caller's message loop while the fix program runs.
    virtual void pump() = 0;
    // The monotonic clock the time limit is measured on.
    virtual Clock::time_point now() { return Clock::now(); }
    // The pause between two turns of the wait.
    virtual void pause();
    // A failure to show: its message number and inserts (the logs are
    // written by the run itself).
    virtual void report(WORD /*number*/, const std::string& /*insert1*/, const std::string& /*insert2*/) {}
};

// Carries out the fix: the program is started hidden with WinExec (a
// command it cannot start counts as not started), waited for while
// `host` pumps messages, at most fix_time_limit_seconds(), and its outcome
// recorded in sStatus and sLastError and in the logs. The caller writes the
// record back. True when the fix was applied.
bool run_fix(const FIXINFO& file, FIXDATA& fix, FixRunHost& host);

} // namespace servane
