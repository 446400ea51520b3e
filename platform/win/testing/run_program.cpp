// run_program: fork and exec, standard input read from a file, standard
// output and error sent to files that are read back once the program has
// ended.
#include "run_program.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace w16test {

namespace {

// A file that cannot be opened reads as an empty string, the same as an empty file.
std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Names of this test process's own, so that programs started side by side
// in one scratch directory keep their outputs apart.
std::string scratch_name(const std::string& dir, int n, const char* what) {
    // With pid 412, n 3 and "out" the name is "program-412-3.out" in `dir`.
    return dir + "/program-" + std::to_string(::getpid()) + "-" + std::to_string(n) + "." + what;
}

} // namespace

std::string built_program(const std::string& name) {
    // Going through the link to the running executable makes the result independent of the current
    // directory.
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / name).string();
}

StartedProgram::StartedProgram(const std::string& program, const std::vector<std::string>& args,
                               const std::string& scratch_dir, const std::string& input) {
    static std::atomic<int> started{0};
    // The counter is shared by all objects of the process, and the atomic increment gives each its
    // own number even when threads start programs together.
    const int n = ++started;
    m_in = scratch_name(scratch_dir, n, "in");
    m_out = scratch_name(scratch_dir, n, "out");
    m_err = scratch_name(scratch_dir, n, "err");
    // The temporary stream is closed before the fork, so the child finds its input complete.
    std::ofstream(m_in, std::ios::binary) << input;
    m_pid = ::fork();
    if (m_pid == 0) {
        ::dup2(::open(m_in.c_str(), O_RDONLY), 0);
        ::dup2(::open(m_out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), 1);
        ::dup2(::open(m_err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), 2);
        // argv[0] is the program's path, and the strings outlive the array because exec either
        // replaces the process or fails into the exit with 127.
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
}

StartedProgram::~StartedProgram() { kill(); }

ProgramRun StartedProgram::ended(int status) {
    // Must run only after the child has been reaped: the outputs are then complete and are read
    // before their files are removed. Setting m_run also stops later calls from waiting on the
    // same pid again.
    m_run = ProgramRun{WIFEXITED(status) ? WEXITSTATUS(status) : -1, slurp(m_out), slurp(m_err)};
    std::filesystem::remove(m_in);
    std::filesystem::remove(m_out);
    std::filesystem::remove(m_err);
    return *m_run;
}

bool StartedProgram::running() {
    if (m_run || m_pid <= 0)
        return false;
    int status = 0;
    // With WNOHANG, waitpid gives 0 while the child runs and its pid once it has ended, which also
    // reaps it.
    if (::waitpid(m_pid, &status, WNOHANG) != m_pid)
        return true;
    ended(status);
    return false;
}

std::optional<ProgramRun> StartedProgram::wait(int seconds) {
    if (m_run)
        return m_run;
    // A failed fork left no child, so the answer is a default result with status -1.
    if (m_pid <= 0)
        return ProgramRun{};
    int status = 0;
    if (seconds < 0) {
        ::waitpid(m_pid, &status, 0);
        return ended(status);
    }
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    // The state is checked before the time, so wait(0) still notices a program that has already
    // ended.
    while (running()) {
        if (std::chrono::steady_clock::now() >= until)
            return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return m_run;
}

ProgramRun StartedProgram::kill() {
    // A child that ends just after this check stays a zombie until the waitpid below, so its pid
    // cannot pass to another process, and its own exit status is the one recorded.
    if (running()) {
        ::kill(m_pid, SIGKILL);
        int status = 0;
        ::waitpid(m_pid, &status, 0);
        ended(status);
    }
    return m_run ? *m_run : ProgramRun{};
}

ProgramRun run_program(const std::string& program, const std::vector<std::string>& args,
                       const std::string& scratch_dir, const std::string& input) {
    // A negative wait always yields a value, so the dereference holds; the result is taken before
    // the temporary object is destroyed.
    return *StartedProgram(program, args, scratch_dir, input).wait();
}

std::vector<std::string> tab_fields(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in(line);
    // "a\t\tb" gives "a", "" and "b", but a trailing tab adds no empty field and an empty line
    // gives no fields.
    for (std::string f; std::getline(in, f, '\t');)
        out.push_back(f);
    return out;
}

} // namespace w16test
