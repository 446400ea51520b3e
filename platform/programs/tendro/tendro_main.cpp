// tendro: the maintenance daemon. One per desktop, in the background (its
// window is never shown); it applies due fixes at its start and then, in
// continuous mode, after every sleep interval, until it is closed.
#include "daemon_pass.h"

#include "servane.h"

#include "win/dos.h"
#include "win/user.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <string>

namespace {

constexpr UINT TICK_TIMER = 1;
constexpr UINT PASS_NOW = WM_USER + 1;

struct Daemon {
    tendro::DaemonPass pass { tendro::DaemonPass::Clock::now() };
    tendro::DaemonPass::Clock::time_point next_pass {};
    bool passes_left { true };
    bool in_pass { false };
    bool close_asked { false };
};

Daemon& state() {
    static Daemon d;
    return d;
}

void run_pass(HWND hwnd) {
    Daemon& d = state();
    if (d.in_pass) // a pass serves messages while a fix runs
        return;
    d.in_pass = true;
    long next = d.pass.run();
    d.in_pass = false;
    d.passes_left = next > 0;
    d.next_pass = tendro::DaemonPass::Clock::now() + std::chrono::seconds(next);
    if (d.close_asked)
        DestroyWindow(hwnd);
}

LRESULT CALLBACK daemon_proc(HWND hwnd, UINT msg, WPARAM w, LPARAM l) {
    switch (msg) {
    case PASS_NOW:
        run_pass(hwnd);
        return 0;
    case WM_TIMER:
        if (state().passes_left && tendro::DaemonPass::Clock::now() >= state().next_pass)
            run_pass(hwnd);
        return 0;
    case WM_CLOSE:
        // Closing during a fix run ends the daemon once the run is over.
        if (state().in_pass)
            state().close_asked = true;
        else
            DestroyWindow(hwnd);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProc(hwnd, msg, w, l);
    }
}

// One daemon per desktop: the first to hold this lock (per user and machine
// root, like the desktop) runs, a second one ends at once. The lock goes
// with the process, also when it dies.
bool take_daemon_lock() {
    std::string path = dos::machine_root() + "/tendro-" + std::to_string(::getuid()) + ".lock";
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    return fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0; // kept open for the process's life
}

} // namespace

int PASCAL WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    if (!take_daemon_lock())
        return 0;
    WNDCLASS wc {};
    wc.lpfnWndProc = daemon_proc;
    wc.hInstance = instance;
    wc.lpszClassName = SERVANE_DAEMON_CLASS;
    if (!RegisterClass(&wc))
        return 1;
    HWND hwnd = CreateWindow(SERVANE_DAEMON_CLASS, "Maintenance", WS_OVERLAPPED, 0, 0, 0, 0, 0, 0, instance, nullptr);
    if (!hwnd)
        return 1;
    SetTimer(hwnd, TICK_TIMER, 1000, nullptr);
    PostMessage(hwnd, PASS_NOW, 0, 0);
    MSG msg;
    while (GetMessage(&msg, 0, 0, 0))
        DispatchMessage(&msg);
    return 0;
}
