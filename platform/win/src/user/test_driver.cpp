// The test driver over the window manager and the desktop.
#include "win/testdriver.h"

#include "desktop/desktop.h"
#include "menus/menu_frame.h"
#include "user/input_queue.h"
#include "user/message_queue.h"
#include "user/window_manager.h"
#include "user/window_shot.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <fstream>
#include <sstream>

namespace w16drive {

using Clock = std::chrono::steady_clock;

// Windows and menus are torn down while the process is still attached to the desktop; detaching
// comes last.
void reset_process() {
    user::reset_windows();
    menus::reset_all();
    desktop::detach();
}

// Returns how many messages were dispatched. WM_QUIT is taken off the queue and ends the loop, but
// is neither dispatched nor counted.
int pump() {
    int n = 0;
    MSG msg;
    // The cap ends the loop even when handlers keep posting new messages.
    while (n < 100000 && PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT)
            break;
        TranslateMessage(&msg);
        DispatchMessage(&msg);
        ++n;
        // A running timer can fall due again and again, so once a timer message leaves the queue
        // idle the pump stops instead of waiting on the next one.
        if (msg.message == WM_TIMER && user::queue_idle())
            break;
    }
    return n;
}

// Looks at least once, even with a timeout of 0, and serves the desktop between tries. The
// deadline is tested only after a failed try.
HWND find_window(LPCSTR className, LPCSTR title, int timeout_ms) {
    auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
    do {
        if (HWND h = FindWindow(className, title))
            return h;
        desktop::serve(10);
    } while (Clock::now() < deadline);
    return 0;
}

// Input for a window of this program goes into its own queue; for another
// program's, over the channel.
static bool inject(HWND hwnd, UINT msg, WPARAM vk, LPARAM data, POINT screen) {
    // The window handle serves only to find the owning process; it is not passed on with the
    // input, so the receiving side picks the target itself.
    auto owner = desktop::window_owner(hwnd);
    if (!owner)
        return false;
    if (*owner != desktop::own_pid())
        return desktop::inject_input(*owner, msg, vk, data, screen);
    // A mouse message carries just its screen position into the queue, a key message just its key
    // and data.
    if (msg >= WM_MOUSEFIRST && msg <= WM_MOUSELAST)
        user::push_mouse(msg, screen);
    else
        user::push_key(msg, vk, data);
    return true;
}

bool inject_mouse(HWND hwnd, UINT msg, POINT screen) { return inject(hwnd, msg, 0, 0, screen); }

bool inject_key(HWND hwnd, UINT msg, WPARAM vk, LPARAM data) { return inject(hwnd, msg, vk, data, {}); }

// Pumps this program's own messages on every round, also while waiting for another program. At
// least one round runs, whatever the timeout.
bool wait_idle(HWND hwnd, int timeout_ms) {
    auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
    auto owner = desktop::window_owner(hwnd);
    if (!owner)
        return false;
    do {
        pump();
        if (*owner == desktop::own_pid()) {
            if (user::queue_idle())
                return true;
            // In a do-while loop this jumps to the deadline test, so the wait still ends on time.
            continue;
        }
        // No answer from the owner ends the wait at once with false; only an answer of "busy"
        // leads to another round.
        auto idle = desktop::query_idle(*owner);
        if (!idle)
            return false;
        if (*idle)
            return true;
        desktop::serve(5);
    } while (Clock::now() < deadline);
    return false;
}

static bool window_enabled(HWND hwnd) {
    // An answer through the desktop wins; without one the window is looked up in this process.
    if (auto remote = desktop::window_call(hwnd, desktop::CALL_IS_ENABLED))
        return *remote != 0;
    return IsWindowEnabled(hwnd) != 0;
}

std::vector<TopWindow> top_windows() {
    std::vector<TopWindow> list;
    for (const desktop::TopLevel& t : desktop::top_levels()) {
        auto owner = desktop::window_owner(t.hwnd);
        // A window whose owner can't be found is still listed, with an empty module name.
        list.push_back({ t.hwnd, owner ? desktop::module_of(*owner) : std::string(), t.class_name, t.text, t.rect,
                         t.visible, window_enabled(t.hwnd) });
    }
    return list;
}

bool client_rect(HWND hwnd, RECT& screen) {
    auto owner = desktop::window_owner(hwnd);
    if (!owner)
        return false;
    POINT origin {};
    SIZE size {};
    if (*owner == desktop::own_pid()) {
        RECT r {};
        GetClientRect(hwnd, &r);
        ClientToScreen(hwnd, &origin);
        size = { r.right, r.bottom };
    } else {
        // Another program answers with two 16-bit halves packed in one result, so origin and size
        // take a call each, and both must succeed.
        auto o = desktop::window_call(hwnd, desktop::CALL_CLIENT_ORIGIN);
        auto s = desktop::window_call(hwnd, desktop::CALL_CLIENT_SIZE);
        if (!o || !s)
            return false;
        auto word = [](LRESULT v, bool high) {
            // The cast to short restores the sign, since a window may lie left of or above the
            // screen: a half of 0xFFF6 is -10.
            return static_cast<short>(high ? HIWORD(static_cast<DWORD>(v)) : LOWORD(static_cast<DWORD>(v)));
        };
        origin = { word(*o, false), word(*o, true) };
        size = { word(*s, false), word(*s, true) };
    }
    // From corner and size to edges: origin (-10, 40) and size 200 by 100 give -10, 40, 190, 140.
    screen = { origin.x, origin.y, origin.x + size.cx, origin.y + size.cy };
    return true;
}

// The owner writes into the desktop directory under this program's number;
// the picture is then copied to where this program's user asked.
bool save_shot(HWND top, const std::string& host_path) {
    auto owner = desktop::window_owner(top);
    if (!owner)
        return false;
    // An earlier picture under this name is removed first, so that what is read below can only
    // come from this request.
    const std::string handover = desktop::shot_path(desktop::own_pid());
    ::unlink(handover.c_str());
    // Another program reports success with 1; no answer at all counts as 0, a failure.
    bool saved = *owner == desktop::own_pid() ? user::save_window_shot(top, handover)
                                              : desktop::window_call(top, desktop::CALL_SAVE_SHOT, desktop::own_pid()).value_or(0) == 1;
    if (!saved)
        return false;
    std::ostringstream png;
    png << std::ifstream(handover, std::ios::binary).rdbuf();
    ::unlink(handover.c_str());
    const std::string bytes = png.str();
    // An old file at the target is replaced; that there was none (ENOENT) is no error.
    if (::unlink(host_path.c_str()) != 0 && errno != ENOENT)
        return false;
    // O_EXCL demands that the file be created here: if something has taken the name since the
    // unlink, even a symbolic link, the open fails.
    int fd = ::open(host_path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    // An empty picture or a short write counts as failure.
    bool written = !bytes.empty() && ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    // The close stands first in the condition so that it runs even after a failed write.
    written = ::close(fd) == 0 && written;
    return written;
}

} // namespace w16drive
