// Retrieval, dispatch, sending and posting of messages. Sends from other
// programs are served at every retrieval point, before anything is taken.
#include "desktop/desktop.h"
#include "user/caret.h"
#include "user/clipboard.h"
#include "user/cursor.h"
#include "user/display_link.h"
#include "user/event_wait.h"
#include "user/input_queue.h"
#include "user/message_queue.h"
#include "user/surfaces.h"
#include "user/system_colors.h"
#include "user/window_dc.h"
#include "user/window_procedure.h"
#include "user/window_manager.h"
#include "win/kernel.h"

namespace {
// Set by each successful peek, even one that leaves the message queued, so GetMessageTime can
// answer for a message that was only looked at.
DWORD g_message_time = 0;
}

// The shared step under PeekMessage, GetMessage and WaitMessage. Events are pumped with a wait of
// 0 before the queue is tried, so what has just arrived can be found in the same call. When
// nothing passes the filter, the caller's MSG stays untouched.
static BOOL peek(LPMSG msg, HWND hwnd, UINT first, UINT last, UINT remove) {
    desktop::mark_ready();
    user::wait_events(0);
    MSG m {};
    if (!user::take_message(m, hwnd, first, last, (remove & PM_REMOVE) != 0))
        return FALSE;
    g_message_time = m.time;
    if (msg)
        *msg = m;
    return TRUE;
}

BOOL PeekMessage(LPMSG msg, HWND hwnd, UINT first, UINT last, UINT remove) {
    return peek(msg, hwnd, first, last, remove);
}

BOOL GetMessage(LPMSG msg, HWND hwnd, UINT first, UINT last) {
    MSG m {};
    // A wake-up does not prove that a message passes the filter, so each wait is followed by
    // another look. The wait is bounded by the next timer.
    while (!peek(&m, hwnd, first, last, PM_REMOVE))
        user::wait_events(user::next_timer_ms());
    if (msg)
        *msg = m;
    // WM_QUIT is copied out like any other message; only the result tells the caller's loop to
    // end.
    return m.message != WM_QUIT;
}

// Peeks without removing, so the message that ends the wait is still there for the next retrieval.
void WaitMessage() {
    while (!peek(nullptr, 0, 0, 0, PM_NOREMOVE))
        user::wait_events(user::next_timer_ms());
}

LONG DispatchMessage(const MSG* msg) {
    if (!msg)
        return 0;
    // Timers come before the window check, so a timer message with no window can still be handled.
    if (user::dispatch_timer(*msg))
        return 0;
    if (msg->hwnd == 0)
        return 0;
    // The window may have been destroyed since the message was retrieved; the message is then
    // dropped with 0.
    user::Window* w = user::WindowManager::get().find_live(msg->hwnd);
    if (!w)
        return 0;
    return user::call_window(*w, msg->message, msg->wParam, msg->lParam,
                             msg->fromPeer ? user::Origin::peer_post : user::Origin::own);
}

BOOL PostMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    MSG m { hwnd, msg, wParam, lParam, GetTickCount(), {} };
    if (hwnd == HWND_BROADCAST) {
        for (const desktop::TopLevel& t : desktop::top_levels()) {
            m.hwnd = t.hwnd;
            if (t.pid == desktop::own_pid())
                user::post_local(m);
            else
                desktop::post_remote(t.pid, t.hwnd, msg, wParam, lParam);
        }
        // TRUE even if a post to another program failed.
        return TRUE;
    }
    if (hwnd == 0 || user::WindowManager::get().find_live(hwnd)) {
        user::post_local(m);
        return TRUE;
    }
    auto pid = desktop::window_owner(hwnd);
    // An own window that is no longer live fails here instead of being posted to.
    if (!pid || *pid == desktop::own_pid())
        return FALSE;
    return desktop::post_remote(*pid, hwnd, msg, wParam, lParam);
}

LRESULT SendMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    user::WindowManager& wm = user::WindowManager::get();
    if (hwnd == HWND_BROADCAST) {
        // Every top-level window of every program, this one's too, has it
        // before the call returns.
        std::vector<std::pair<int, HWND>> remote;
        // Own windows are called during the walk, while others are collected and sent together
        // afterwards: with own A, foreign B and own C, the order is A, C, B. An own window
        // destroyed by an earlier call is skipped.
        for (const desktop::TopLevel& t : desktop::top_levels()) {
            if (user::Window* w = wm.find_live(t.hwnd))
                user::call_local(*w, msg, wParam, lParam);
            else if (t.pid != desktop::own_pid())
                remote.emplace_back(t.pid, t.hwnd);
        }
        desktop::send_remote_all(remote, msg, wParam, lParam);
        return 0;
    }
    if (user::Window* w = wm.find_live(hwnd))
        return user::call_local(*w, msg, wParam, lParam);
    auto pid = desktop::window_owner(hwnd);
    // This 0 looks the same as a window procedure answering 0.
    if (!pid || *pid == desktop::own_pid())
        return 0;
    return desktop::send_remote(*pid, hwnd, msg, wParam, lParam);
}

DWORD GetMessageTime() { return g_message_time; }

UINT RegisterWindowMessage(LPCSTR name) {
    if (!name || !*name)
        return 0;
    return desktop::register_name(name);
}

namespace user {

void reset_windows() {
    WindowManager& wm = WindowManager::get();
    // Top-level windows are withdrawn from the desktop while the table still lists them; clear()
    // would leave nothing to walk.
    for (auto& [h, w] : wm.windows())
        if (!w->parent)
            desktop::withdraw_top_level(h);
    wm.clear();
    reset_focus();
    reset_queue();
    reset_input();
    reset_hooks();
    reset_system_colors();
    reset_window_dcs();
    reset_display_link();
    reset_surfaces();
    reset_caret();
    reset_cursor();
    reset_clipboard();
}

} // namespace user
