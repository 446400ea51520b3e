// The test driver over the window manager and the desktop.
#include "win/testdriver.h"

#include "desktop/desktop.h"
#include "user/input_queue.h"
#include "user/message_queue.h"
#include "user/window_manager.h"

#include <chrono>

namespace w16drive {

using Clock = std::chrono::steady_clock;

void reset_process() {
    user::reset_windows();
    desktop::detach();
}

int pump() {
    int n = 0;
    MSG msg;
    while (n < 100000 && PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT)
            break;
        TranslateMessage(&msg);
        DispatchMessage(&msg);
        ++n;
        if (msg.message == WM_TIMER && user::queue_idle())
            break;
    }
    return n;
}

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
    auto owner = desktop::window_owner(hwnd);
    if (!owner)
        return false;
    if (*owner != desktop::own_pid())
        return desktop::inject_input(*owner, msg, vk, data, screen);
    if (msg >= WM_MOUSEFIRST && msg <= WM_MOUSELAST)
        user::push_mouse(msg, screen);
    else
        user::push_key(msg, vk, data);
    return true;
}

bool inject_mouse(HWND hwnd, UINT msg, POINT screen) { return inject(hwnd, msg, 0, 0, screen); }

bool inject_key(HWND hwnd, UINT msg, WPARAM vk, LPARAM data) { return inject(hwnd, msg, vk, data, {}); }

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
            continue;
        }
        auto idle = desktop::query_idle(*owner);
        if (!idle)
            return false;
        if (*idle)
            return true;
        desktop::serve(5);
    } while (Clock::now() < deadline);
    return false;
}

} // namespace w16drive
