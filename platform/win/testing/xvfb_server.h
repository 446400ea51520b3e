// An X server of a test's own: Xvfb on a display number it picks itself,
// optionally with openbox as the window manager; both stopped at the end.
#pragma once

#include <sys/types.h>

#include <optional>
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
    // Makes this server the display of the window layer (DISPLAY set, the
    // W16_DISPLAY choice of headless dropped) until the server is stopped,
    // when the DISPLAY there was before comes back.
    void use_for_windows();

private:
    pid_t m_server { -1 };
    pid_t m_window_manager { -1 };
    std::string m_display_name;
    bool m_used_for_windows { false };
    std::optional<std::string> m_saved_display;
};

} // namespace w16test
