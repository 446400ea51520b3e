// An X server of a test's own: Xvfb on a display number it picks itself,
// optionally with openbox as the window manager; both stopped at the end.
#pragma once

#include <sys/types.h>

#include <string>

namespace w16test {

class XvfbServer {
public:
    XvfbServer() = default;
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    // Whether the program is on PATH.
    static bool installed(const std::string& program);

    // Starts Xvfb with one 24-bit screen; false when it does not come up.
    bool start(int width = 1024, int height = 768);
    // Starts openbox on it, its settings under `home`, and waits until it
    // manages the screen.
    bool start_window_manager(const std::string& home);

    const std::string& display_name() const { return m_display_name; }

private:
    pid_t m_server { -1 };
    pid_t m_window_manager { -1 };
    std::string m_display_name;
};

} // namespace w16test
