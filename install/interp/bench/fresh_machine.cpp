// interp_bench: runs interp_bench_run (beside it) in a fresh machine root of
// its own and removes that root when the run has ended, however it ended.
// A program of its own because the kit joins the desktop of the machine root
// it finds as soon as it is loaded, before main runs: a process that loads
// it would already have joined the default root under the home folder.
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

int main(int, char** argv) {
    const std::filesystem::path run = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "interp_bench_run";
    std::string root = (std::filesystem::temp_directory_path() / "interp-bench-XXXXXX").string();
    if (::mkdtemp(root.data()) == nullptr)
        return 1;
    const pid_t child = ::fork();
    if (child == 0) {
        ::setenv("W16_MACHINE", root.c_str(), 1);
        argv[0] = const_cast<char*>(run.c_str());
        ::execv(run.c_str(), argv);
        ::_exit(127);
    }
    int status = 1;
    ::signal(SIGINT, SIG_IGN);
    ::signal(SIGTERM, SIG_IGN);
    if (child > 0)
        while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
    std::filesystem::remove_all(root);
    return child > 0 && WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}
