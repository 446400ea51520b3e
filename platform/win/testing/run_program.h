// Runs one of the built programs from a test and keeps its standard output,
// its standard error and its exit status.
#pragma once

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

// Runs the program with the arguments (no shell) and waits for it; `input`
// is its whole standard input, and its output goes through files in
// `scratch_dir`.
ProgramRun run_program(const std::string& program, const std::vector<std::string>& args,
                       const std::string& scratch_dir, const std::string& input = "");

} // namespace w16test
