// What the desktop channel hands to the window layer: posts, sends and
// window calls of other programs, installed when the library loads, so the
// channel never calls into the window layer's internals itself.
#include "desktop/desktop.h"
#include "menus/menu_driver.h"
#include "msgbox/answerer.h"
#include "msgbox/control_requests.h"
#include "shell/drop_target.h"
#include "user/input_queue.h"
#include "user/message_queue.h"
#include "user/window_manager.h"
#include "user/window_procedure.h"
#include "user/window_shot.h"
#include "win/kernel.h"

namespace {

// Connects the desktop channel to this process's windows by filling a table of handlers and
// registering it while static objects are initialised. Posts go into the local message queue,
// sends call the window procedure directly and return its result, and window calls are mapped onto
// the ordinary API functions or the menu, message box and shell helpers. Posts and sends first
// check that the window is a live one of this process.
user::Window* own(HWND hwnd) { return user::WindowManager::get().find_live(hwnd); }

// The meaning of v depends on the call, and the caller must supply enough values:
// CALL_SET_WINDOW_POS reads five. An unknown call gives nullopt, which stays distinct from a call
// that returned 0.
std::optional<LRESULT> window_call(desktop::WindowCall call, HWND hwnd, const int* v, UINT flags) {
    switch (call) {
    case desktop::CALL_SHOW_WINDOW: return ShowWindow(hwnd, v[0]);
    case desktop::CALL_SET_WINDOW_POS: return SetWindowPos(hwnd, static_cast<HWND>(v[0]), v[1], v[2], v[3], v[4], flags);
    case desktop::CALL_ENABLE_WINDOW: return EnableWindow(hwnd, v[0]);
    case desktop::CALL_SET_ACTIVE: return SetActiveWindow(hwnd);
    case desktop::CALL_DEACTIVATE:
        user::deactivate_for_peer(hwnd, static_cast<HWND>(v[0]), static_cast<HINSTANCE>(v[1]));
        return 0;
    case desktop::CALL_SAVE_SHOT: return user::save_window_shot(hwnd, desktop::shot_path(v[0])) ? 1 : 0;
    case desktop::CALL_IS_ENABLED: return IsWindowEnabled(hwnd);
    case desktop::CALL_CHOOSE_MENU: return menus::choose_for_peer(hwnd, static_cast<ATOM>(v[0]));
    case desktop::CALL_DESCRIBE_CONTROLS: return msgbox::describe_for_peer(hwnd, v[0]);
    case desktop::CALL_CONTROL_ACTION: return msgbox::act_for_peer(hwnd, v[0]);
    case desktop::CALL_WAITS_FOR_USER: return msgbox::waits_for_user(hwnd) ? 1 : 0;
    case desktop::CALL_DROP_FILES: return shell::drop_for_peer(hwnd, v[0], v[1], static_cast<HGLOBAL>(v[2]));
    case desktop::CALL_CLIENT_ORIGIN:
    case desktop::CALL_CLIENT_SIZE: {
        RECT r {};
        GetClientRect(hwnd, &r);
        POINT origin {};
        ClientToScreen(hwnd, &origin);
        POINT p = call == desktop::CALL_CLIENT_SIZE ? POINT { r.right, r.bottom } : origin;
        // Packs x into the low word and y into the high word: a 640 by 480 client area gives 480 *
        // 65536 + 640 = 31457920. Each part keeps only 16 bits, so a negative origin must be
        // sign-extended by the reader.
        return static_cast<LRESULT>(MAKELONG(static_cast<WORD>(p.x), static_cast<WORD>(p.y)));
    }
    default: return std::nullopt;
    }
}

// The value is there so that its initialiser runs the registration.
const bool g_installed = [] {
    desktop::MessageHandlers h;
    h.post = [](HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
        // The final true marks the message as a peer's, and the mark stays with it in the queue.
        // Posts to a window that is not alive here are dropped.
        if (own(hwnd))
            user::post_local(MSG { hwnd, msg, wParam, lParam, GetTickCount(), {}, true });
    };
    h.send = [](HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, bool& delivered) -> LRESULT {
        user::Window* w = own(hwnd);
        // Lets the caller tell a 0 returned by the window procedure from a window that was not
        // found.
        delivered = w != nullptr;
        return w ? user::call_window(*w, msg, wParam, lParam, user::Origin::peer_send) : 0;
    };
    h.own_window = [](HWND hwnd) { return own(hwnd) != nullptr; };
    h.window_call = window_call;
    h.queue_idle = user::queue_idle;
    h.input = [](UINT msg, WPARAM vk, LPARAM data, POINT screen) {
        // Mouse input uses only the screen point, and key input only the key and its data.
        if (msg >= WM_MOUSEFIRST && msg <= WM_MOUSELAST)
            user::push_mouse(msg, screen);
        else
            user::push_key(msg, vk, data);
    };
    desktop::set_message_handlers(std::move(h));
    return true;
}();

} // namespace
