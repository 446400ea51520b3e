// WinExec and GetModuleUsage: programs started as child processes, found by
// name in the program directory and then along PATH, never through a shell.
#include "desktop/desktop.h"

#include "desktop/desktop_state.h"
#include "kernel/module_registry.h"
#include "win/dos.h"
#include "win/user.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr UINT EXEC_NO_PROCESS = 0;
constexpr UINT EXEC_FILE_NOT_FOUND = 2;
constexpr UINT EXEC_PATH_NOT_FOUND = 3;
constexpr UINT EXEC_ACCESS_DENIED = 5;
constexpr UINT EXEC_NO_MEMORY = 8;
constexpr UINT EXEC_BAD_FORMAT = 11;

// How long WinExec waits for a started program's first window or first
// wait for input before it hands back the instance anyway, and how long for
// the program to join the desktop at all (a program not written against
// this layer never does).
constexpr auto START_LIMIT = std::chrono::seconds(10);
constexpr auto JOIN_LIMIT = std::chrono::seconds(2);

std::vector<pid_t>& children() {
    static std::vector<pid_t> c;
    return c;
}

void reap() {
    std::erase_if(children(), [](pid_t pid) { return ::waitpid(pid, nullptr, WNOHANG) != 0; });
}

// "FOLIVAR.EXE", "folivar" and "Folivar.exe" all name the host program
// "folivar" (or a file of that name with any case and ".exe").
std::optional<fs::path> find_in(const fs::path& dir, const std::string& name) {
    std::string stem = name;
    auto lower = [](std::string s) {
        for (char& c : s)
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
        return s;
    };
    std::string want = lower(stem);
    std::string want_stem = want.size() > 4 && want.ends_with(".exe") ? want.substr(0, want.size() - 4) : want;
    std::error_code ec;
    std::optional<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        std::string file = lower(entry.path().filename().string());
        if ((file == want || file == want_stem || file == want_stem + ".exe") && entry.is_regular_file(ec) &&
            ::access(entry.path().c_str(), X_OK) == 0) {
            if (!found || entry.path().filename().string() < found->filename().string())
                found = entry.path();
        }
    }
    return found;
}

// The program a command names: a DOS path is resolved on the machine;
// a bare name is looked for in the caller's program directory, then in
// each absolute PATH entry.
std::optional<fs::path> locate(const std::string& program, UINT& error) {
    error = EXEC_FILE_NOT_FOUND;
    if (program.find_first_of("\\/:") != std::string::npos) {
        dos::Resolved r = dos::resolve(program);
        if (r.error == dos::ERR_PATH_NOT_FOUND || r.error == dos::ERR_INVALID_DRIVE) {
            error = EXEC_PATH_NOT_FOUND;
            return std::nullopt;
        }
        if (r.error != dos::ERR_OK)
            return std::nullopt;
        fs::path host(r.host);
        return find_in(host.parent_path(), host.filename().string());
    }
    for (const std::string& dir : kernel::search_directories())
        if (auto p = find_in(dir, program))
            return p;
    return std::nullopt;
}

UINT exec_error(int err) {
    switch (err) {
    case ENOENT: return EXEC_FILE_NOT_FOUND;
    case ENOTDIR: return EXEC_PATH_NOT_FOUND;
    case EACCES:
    case EPERM: return EXEC_ACCESS_DENIED;
    case ENOMEM: return EXEC_NO_MEMORY;
    case ENOEXEC: return EXEC_BAD_FORMAT;
    default: return EXEC_NO_PROCESS;
    }
}

enum class Start { ABSENT, JOINED, READY };

Start child_state(pid_t pid) {
    Start state = Start::ABSENT;
    desktop::with_state([&](desktop::State& s) {
        for (auto& p : s.processes)
            if (p.pid == pid)
                state = p.ready ? Start::READY : Start::JOINED;
    });
    return state;
}

void set_instance_pid(HINSTANCE instance, int pid) {
    desktop::with_state([&](desktop::State& s) {
        if (pid == 0) {
            std::erase_if(s.instances, [&](auto& i) { return i.instance == instance; });
            return;
        }
        for (auto& i : s.instances)
            if (i.instance == instance)
                i.pid = pid;
    });
}

} // namespace

UINT WinExec(LPCSTR cmdLine, UINT cmdShow) {
    if (!cmdLine)
        return EXEC_FILE_NOT_FOUND;
    std::string line(cmdLine);
    std::size_t begin = line.find_first_not_of(" \t");
    if (begin == std::string::npos)
        return EXEC_FILE_NOT_FOUND;
    std::size_t end = line.find_first_of(" \t", begin);
    std::string program = line.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
    std::string tail = end == std::string::npos ? std::string() : line.substr(end + 1);
    UINT error = 0;
    auto file = locate(program, error);
    if (!file)
        return error;

    desktop::attach();
    HINSTANCE instance = desktop::allocate_instance();
    if (!instance)
        return EXEC_NO_MEMORY;
    set_instance_pid(instance, -1);

    int pipe_fds[2];
    if (::pipe2(pipe_fds, O_CLOEXEC) != 0) {
        set_instance_pid(instance, 0);
        return EXEC_NO_PROCESS;
    }
    std::string host = file->string();
    std::string instance_text = std::to_string(instance);
    std::string show_text = std::to_string(cmdShow);
    pid_t pid = ::fork();
    if (pid == 0) {
        ::setenv("W16_HINSTANCE", instance_text.c_str(), 1);
        ::setenv("W16_CMDLINE", tail.c_str(), 1);
        ::setenv("W16_CMDSHOW", show_text.c_str(), 1);
        char* argv[] = { host.data(), nullptr };
        ::execv(host.c_str(), argv);
        int err = errno;
        ssize_t ignored = ::write(pipe_fds[1], &err, sizeof err);
        (void)ignored;
        ::_exit(127);
    }
    ::close(pipe_fds[1]);
    if (pid < 0) {
        ::close(pipe_fds[0]);
        set_instance_pid(instance, 0);
        return EXEC_NO_PROCESS;
    }
    int err = 0;
    ssize_t got = ::read(pipe_fds[0], &err, sizeof err);
    ::close(pipe_fds[0]);
    if (got == static_cast<ssize_t>(sizeof err)) {
        ::waitpid(pid, nullptr, 0);
        set_instance_pid(instance, 0);
        return exec_error(err);
    }
    set_instance_pid(instance, pid);
    children().push_back(pid);
    // The caller goes on once the program has its window or waits for input;
    // sends to the caller are served meanwhile.
    auto started = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() - started < START_LIMIT) {
        Start state = child_state(pid);
        if (state == Start::READY)
            break;
        if (state == Start::ABSENT && std::chrono::steady_clock::now() - started > JOIN_LIMIT)
            break;
        if (::waitpid(pid, nullptr, WNOHANG) == pid) {
            std::erase(children(), pid);
            break;
        }
        desktop::serve(5);
    }
    return instance;
}

int GetModuleUsage(HINSTANCE instance) {
    reap();
    return desktop::instance_running(instance) ? 1 : 0;
}
