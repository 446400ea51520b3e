// Cross-process message costs on a desktop, beside a plain Unix-socket
// round trip measured in the same run: a send round trip to another
// program, and a broadcast to 20 windows in 5 programs.
#include <benchmark/benchmark.h>

#include "peer_requests.h"
#include "win/testdriver.h"

#include <windows.h>

#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

double g_socket_ns = 0;
double g_send_ns = 0;
double g_broadcast_ns = 0;

void BM_UnixSocketRoundTrip(benchmark::State& state) {
    int fds[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, fds) != 0) {
        state.SkipWithError("socketpair");
        return;
    }
    pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        char buf[16];
        while (::read(fds[1], buf, sizeof buf) == static_cast<ssize_t>(sizeof buf))
            if (::write(fds[1], buf, sizeof buf) != static_cast<ssize_t>(sizeof buf))
                break;
        ::_exit(0);
    }
    ::close(fds[1]);
    char buf[16] = {};
    for (auto _ : state) {
        if (::write(fds[0], buf, sizeof buf) != static_cast<ssize_t>(sizeof buf) ||
            ::read(fds[0], buf, sizeof buf) != static_cast<ssize_t>(sizeof buf)) {
            state.SkipWithError("echo");
            break;
        }
    }
    ::close(fds[0]);
    ::waitpid(child, nullptr, 0);
}

std::vector<HWND> g_peers;

void start_peers() {
    if (!g_peers.empty())
        return;
    for (int i = 0; i < 5; ++i) {
        std::string title = "windows=4 " + std::to_string(i);
        WinExec(("w16peer " + title).c_str(), SW_SHOW);
        g_peers.push_back(FindWindow("W16Peer", title.c_str()));
    }
}

void BM_SendRoundTrip(benchmark::State& state) {
    start_peers();
    HWND peer = g_peers.front();
    for (auto _ : state)
        if (SendMessage(peer, PEER_ECHO, 1, 0) != 3) {
            state.SkipWithError("no answer");
            break;
        }
}

void BM_BroadcastTo20WindowsIn5Programs(benchmark::State& state) {
    start_peers();
    UINT ping = RegisterWindowMessage(PEER_PING_NAME);
    for (auto _ : state)
        SendMessage(HWND_BROADCAST, ping, 1, 0);
}

BENCHMARK(BM_UnixSocketRoundTrip);
BENCHMARK(BM_SendRoundTrip);
BENCHMARK(BM_BroadcastTo20WindowsIn5Programs);

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            double ns = r.GetAdjustedRealTime();
            std::string name = r.benchmark_name();
            if (name.find("UnixSocket") != std::string::npos)
                g_socket_ns = ns;
            else if (name.find("SendRoundTrip") != std::string::npos)
                g_send_ns = ns;
            else if (name.find("Broadcast") != std::string::npos)
                g_broadcast_ns = ns;
        }
    }
};

// The benchmark runs in a process group of its own; the programs it starts
// with WinExec join that group. This process waits for it however it ends
// (normally, crashed or interrupted), then ends the whole group and removes
// the machine root, so no program and no root is left behind.
pid_t g_group = 0;

void forward_interrupt(int) {
    if (g_group > 0)
        ::kill(-g_group, SIGTERM);
}

int run_benchmarks(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (HWND h : g_peers)
        PostMessage(h, PEER_QUIT, 0, 0);
    w16drive::reset_process();
    if (g_socket_ns > 0) {
        std::printf("send round trip / Unix-socket round trip = %.2f (goal: at most 3)\n", g_send_ns / g_socket_ns);
        std::printf("broadcast to 20 windows in 5 programs / Unix-socket round trip = %.2f\n",
                    g_broadcast_ns / g_socket_ns);
    }
    std::fflush(stdout);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    std::string root = (std::filesystem::temp_directory_path() / "w16bench-XXXXXX").string();
    if (!::mkdtemp(root.data()))
        return 1;
    ::setenv("W16_MACHINE", root.c_str(), 1);
    pid_t child = ::fork();
    if (child == 0) {
        ::setpgid(0, 0);
        ::_exit(run_benchmarks(argc, argv));
    }
    int status = 1;
    if (child > 0) {
        ::setpgid(child, child); // also here, so the group exists before any signal is forwarded
        g_group = child;
        struct sigaction sa {};
        sa.sa_handler = forward_interrupt;
        ::sigaction(SIGINT, &sa, nullptr);
        ::sigaction(SIGTERM, &sa, nullptr);
        ::sigaction(SIGHUP, &sa, nullptr);
        while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
        ::kill(-child, SIGKILL); // the programs it started, if any is left
    }
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}
