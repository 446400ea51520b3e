// Runs one of the built programs from a test and keeps its standard output,
// its standard error and its exit status; also starts one that runs beside
// the test, and splits the lines programs print into their fields.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace w16test {

struct ProgramRun {
    int status{-1}; // the exit status, -1 when it did not exit normally
    std::string out;
    std::string err;
};

// The path of a program built beside the running test binary.
std::string built_program(const std::string& name);

// A program started beside the test (no shell): `input` is its whole
// standard input, its output goes through files of its own in
// `scratch_dir`. It is killed when the object goes while it still runs.
class StartedProgram {
public:
    StartedProgram(const std::string& program, const std::vector<std::string>& args, const std::string& scratch_dir,
                   const std::string& input = "");
    ~StartedProgram();
    StartedProgram(const StartedProgram&) = delete;
    StartedProgram& operator=(const StartedProgram&) = delete;

    bool running();
    // Its end (what it wrote, its exit status), waiting up to `seconds`
    // (for ever when negative); nothing when it still runs by then.
    std::optional<ProgramRun> wait(int seconds = -1);
    // Kills it if it still runs and answers what it wrote (status -1 when
    // it was killed).
    ProgramRun kill();

private:
    ProgramRun ended(int status);

    pid_t m_pid{-1};
    std::string m_in, m_out, m_err;
    std::optional<ProgramRun> m_run;
};

// Runs the program as above and waits for it.
ProgramRun run_program(const std::string& program, const std::vector<std::string>& args,
                       const std::string& scratch_dir, const std::string& input = "");

// The fields of a line that a program prints split by tabs (w16drive's
// listings).
std::vector<std::string> tab_fields(const std::string& line);

} // namespace w16test
