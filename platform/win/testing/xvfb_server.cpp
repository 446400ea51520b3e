// Starting and stopping a private Xvfb (the display number read back
// through -displayfd) and an openbox on it, for the X11 tests and benchmark.
#include "xvfb_server.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <thread>
#include <vector>

namespace w16test {

namespace {

void stop(pid_t& pid) {
    // Guards kill as well as waitpid: a pid of 0 or -1 would signal a whole group of processes.
    // Resetting the pid to -1 below makes a second call do nothing.
    if (pid <= 0)
        return;
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    pid = -1;
}

// Runs `argv` with its output silenced and `env` added to its environment;
// the child inherits the descriptors not marked close-on-exec.
pid_t spawn(const std::vector<std::string>& argv, const std::vector<std::pair<std::string, std::string>>& env) {
    pid_t pid = fork();
    if (pid != 0)
        return pid;
    // From here on only the child runs, and it leaves through exec or _exit, never by returning
    // into the caller's code.
    int null_fd = open("/dev/null", O_RDWR);
    dup2(null_fd, 0);
    dup2(null_fd, 1);
    dup2(null_fd, 2);
    for (const auto& [name, value] : env)
        setenv(name.c_str(), value.c_str(), 1);
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    _exit(127);
}

bool managed(const std::string& display_name) {
    Display* display = XOpenDisplay(display_name.c_str());
    if (!display)
        return false;
    Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    // One item is requested from the root window. If the property is absent the count is 0, so the
    // display counts as not managed yet.
    XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type, &format, &count,
                       &after, &data);
    bool found = data && count == 1;
    if (data)
        XFree(data);
    XCloseDisplay(display);
    return found;
}

// The window manager announces itself before it handles windows, and a
// window mapped while it starts may be left alone: a probe window, mapped
// again until the manager puts it in a frame of its own, shows it has started.
bool takes_windows(const std::string& display_name, std::chrono::steady_clock::time_point deadline) {
    Display* display = XOpenDisplay(display_name.c_str());
    if (!display)
        return false;
    Window probe = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 10, 10, 0, 0, 0);
    // ReparentNotify reaches this connection only with this mask selected, and it is the sign of
    // being framed.
    XSelectInput(display, probe, StructureNotifyMask);
    bool framed = false;
    while (!framed && std::chrono::steady_clock::now() < deadline) {
        // Mapping a window that is already mapped has no effect, so it is unmapped first to give
        // the manager a fresh request each round.
        XUnmapWindow(display, probe);
        XMapWindow(display, probe);
        XFlush(display);
        // Ten looks 25 ms apart give the manager about a quarter of a second per mapping before
        // the next try.
        for (int tries = 0; tries < 10 && !framed; ++tries) {
            XEvent event;
            framed = XCheckTypedWindowEvent(display, probe, ReparentNotify, &event);
            if (!framed)
                std::this_thread::sleep_for(std::chrono::milliseconds(25));
        }
    }
    XDestroyWindow(display, probe);
    XCloseDisplay(display);
    return framed;
}

} // namespace

XvfbServer::~XvfbServer() {
    if (m_used_for_windows) {
        if (m_saved_display)
            ::setenv("DISPLAY", m_saved_display->c_str(), 1);
        else
            ::unsetenv("DISPLAY");
    }
    // The window manager is a client of the server, so it is stopped while its display still
    // exists.
    stop(m_window_manager);
    stop(m_server);
}

void XvfbServer::use_for_windows() {
    // Only the first call saves DISPLAY; a second one would otherwise save this server's own name
    // and the destructor would restore that. When the variable was unset nothing is saved, and the
    // destructor unsets it again.
    if (!m_used_for_windows)
        if (const char* d = std::getenv("DISPLAY"))
            m_saved_display = d;
    m_used_for_windows = true;
    ::setenv("DISPLAY", m_display_name.c_str(), 1);
    ::unsetenv("W16_DISPLAY");
}

bool XvfbServer::installed(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::istringstream dirs(path ? path : "");
    // Empty PATH entries are skipped, and an unset PATH finds nothing.
    std::string dir;
    while (std::getline(dirs, dir, ':'))
        if (!dir.empty() && access((std::filesystem::path(dir) / program).c_str(), X_OK) == 0)
            return true;
    return false;
}

bool XvfbServer::start(int width, int height) {
    int pipe_fds[2];
    if (pipe(pipe_fds) != 0)
        return false;
    std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    // The write end of the pipe is left inheritable on purpose, as its number is passed to Xvfb on
    // the command line. A width of 800 and a height of 600 give the screen "800x600x24".
    m_server = spawn({ "Xvfb", "-displayfd", std::to_string(pipe_fds[1]), "-screen", "0", screen, "-nolisten", "tcp",
                       "-noreset" },
                     {});
    // With the parent's copy closed, a server that exits early shows up as end of file on the read
    // end rather than as a wait for the full 20 seconds.
    close(pipe_fds[1]);
    // Xvfb writes the display number it took once it accepts connections.
    std::string number;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd p { pipe_fds[0], POLLIN, 0 };
        // The 200 ms limit brings the loop back to its deadline check while the server is silent.
        if (poll(&p, 1, 200) <= 0)
            continue;
        char c = 0;
        if (read(pipe_fds[0], &c, 1) != 1)
            break;
        // The newline ends the number: the bytes "99" and a newline lead to the display name
        // ":99".
        if (c == '\n')
            break;
        number += c;
    }
    close(pipe_fds[0]);
    if (number.empty()) {
        stop(m_server);
        return false;
    }
    m_display_name = ":" + number;
    return true;
}

bool XvfbServer::start_window_manager(const std::string& home) {
    // Needs the display name that start sets. HOME and the XDG directories all point below `home`,
    // so the user's own openbox settings there are not picked up.
    m_window_manager = spawn({ "openbox", "--sm-disable" },
                             { { "DISPLAY", m_display_name },
                               { "HOME", home },
                               { "XDG_CONFIG_HOME", home + "/.config" },
                               { "XDG_CACHE_HOME", home + "/.cache" },
                               { "XDG_DATA_HOME", home + "/.local/share" } });
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
        // Two stages share one deadline: first the announcement on the root window, then the probe
        // window with whatever is left of the 20 seconds. After a failure the process stays in
        // m_window_manager for the destructor to stop.
        if (managed(m_display_name))
            return takes_windows(m_display_name, deadline);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

} // namespace w16test
