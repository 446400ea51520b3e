// The kelvan program on a thread of the test, each w16drive command a
// program of its own, each with a scratch directory of its own.
#include "driven_dialog.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace kelvanw_test {

namespace {

std::vector<std::string> fields(const std::string& line) {
    std::vector<std::string> out;
    std::stringstream in(line);
    for (std::string f; std::getline(in, f, '\t');)
        out.push_back(f);
    return out;
}

std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A control's text as w16drive quotes it, unquoted (escapes kept).
std::string unquoted(const std::string& text) {
    return text.size() >= 2 && text.front() == '"' && text.back() == '"' ? text.substr(1, text.size() - 2) : text;
}

} // namespace

DrivenKelvan::DrivenKelvan(const std::string& root) : m_root(root), m_drive_dir(root + "/drive") {
    std::filesystem::create_directories(root + "/run");
    std::filesystem::create_directories(m_drive_dir);
    const std::string program = w16test::built_program("kelvan");
    const std::string out = root + "/run/kelvan.out", err = root + "/run/kelvan.err";
    m_pid = ::fork();
    if (m_pid == 0) {
        ::dup2(::open("/dev/null", O_RDONLY), 0);
        ::dup2(::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), 1);
        ::dup2(::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), 2);
        ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    // The dialog is made hidden and shown when it runs.
    EXPECT_EQ(Drive({ "wait", "Change password", "20" }).status, 0);
    for (int i = 0; i < 200 && (main = Window("Change password")).empty(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(main.empty());
}

DrivenKelvan::~DrivenKelvan() {
    if (m_pid > 0)
        Finish();
}

w16test::ProgramRun DrivenKelvan::Drive(const std::vector<std::string>& args) const {
    return w16test::run_program(w16test::built_program("w16drive"), args, m_drive_dir);
}

std::string DrivenKelvan::Window(const std::string& title) const {
    std::stringstream in(Drive({ "windows" }).out);
    for (std::string line; std::getline(in, line);) {
        const std::vector<std::string> f = fields(line);
        if (f.size() >= 6 && f[1] == "KELVAN.EXE" && f[3] == title && f[5] == "visible")
            return f[0];
    }
    return std::string();
}

std::map<std::string, std::string> DrivenKelvan::Controls(const std::string& window) const {
    std::map<std::string, std::string> out;
    std::stringstream in(Drive({ "controls", window }).out);
    for (std::string line; std::getline(in, line);) {
        const std::vector<std::string> f = fields(line);
        if (f.size() >= 3)
            out[f[1] + " " + f[0]] = unquoted(f[2]);
    }
    return out;
}

w16test::ProgramRun DrivenKelvan::Finish() {
    w16test::ProgramRun run;
    if (m_pid <= 0)
        return run;
    if (!main.empty())
        Drive({ "press", main, "Cancel" });
    int status = 0;
    pid_t ended = 0;
    for (int i = 0; i < 200 && (ended = ::waitpid(m_pid, &status, WNOHANG)) == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (ended == 0) {
        ADD_FAILURE() << "kelvan did not end";
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, &status, 0);
    }
    m_pid = -1;
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = slurp(m_root + "/run/kelvan.out");
    run.err = slurp(m_root + "/run/kelvan.err");
    return run;
}

} // namespace kelvanw_test
