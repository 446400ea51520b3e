// The posted-message queue, the quit request and the timers.
#include "user/message_queue.h"

#include "user/input_queue.h"

#include "user/paint_state.h"
#include "user/window_manager.h"
#include "win/kernel.h"

#include <algorithm>
#include <chrono>
#include <deque>
#include <vector>

namespace user {
namespace {

using Clock = std::chrono::steady_clock;

// Picks the next message for this process from several sources held or reached through one Queue,
// a static inside queue(). Only posted messages are stored here; WM_QUIT, WM_PAINT and WM_TIMER
// are made up on the spot by take_message from the quit flag, the windows' update state and the
// timers' due times. PostQuitMessage, SetTimer and KillTimer only change that shared state, and
// the next take_message call sees the result. A timer with a procedure is looked up once more by
// dispatch_timer when its message is dispatched.
struct Timer {
    HWND hwnd;
    UINT id;
    UINT elapse;
    TIMERPROC proc;
    Clock::time_point due;
};

struct Queue {
    std::deque<MSG> posted;
    bool quit { false };
    int quit_code { 0 };
    std::vector<Timer> timers;
    UINT next_timer_id { 1 };
};

Queue& queue() {
    static Queue q;
    return q;
}

DWORD now_ms() { return GetTickCount(); }

// Both bounds zero means no filter; otherwise both ends are included, so first and last both
// WM_TIMER lets just WM_TIMER through.
bool in_range(UINT msg, UINT first, UINT last) {
    return (first == 0 && last == 0) || (msg >= first && msg <= last);
}

// A filter window matches its own messages and those of its descendants.
bool window_matches(HWND filter, HWND hwnd) { return !filter || in_tree(filter, hwnd); }

bool window_alive(HWND hwnd) { return hwnd == 0 || WindowManager::get().find_live(hwnd) != nullptr; }

// A timer with a procedure is marked in lParam; DispatchMessage runs it.
LPARAM timer_token(const Timer& t) { return t.proc ? 1 : 0; }

} // namespace

void post_local(const MSG& msg) { queue().posted.push_back(msg); }

bool take_message(MSG& out, HWND hwnd, UINT first, UINT last, bool remove) {
    Queue& q = queue();
    for (auto it = q.posted.begin(); it != q.posted.end();) {
        if (!window_alive(it->hwnd)) {
            // Messages of windows that are gone are dropped here whatever the filter, and even
            // when remove is false.
            it = q.posted.erase(it);
            continue;
        }
        // Messages without a window are returned only when no filter window is given.
        if (window_matches(hwnd, it->hwnd) && in_range(it->message, first, last) && (hwnd == 0 || it->hwnd != 0)) {
            out = *it;
            if (remove)
                q.posted.erase(it);
            return true;
        }
        ++it;
    }
    if (take_input(out, hwnd, first, last, remove))
        return true;
    // Quit is a flag and not a queue entry, so it waits behind posted messages and input that pass
    // the filter. It ignores the filter window, and two PostQuitMessage calls yield one WM_QUIT
    // with the later code.
    if (q.quit && in_range(WM_QUIT, first, last)) {
        out = MSG { 0, WM_QUIT, static_cast<WPARAM>(q.quit_code), 0, now_ms(), {} };
        if (remove)
            q.quit = false;
        return true;
    }
    // The remove flag has no effect here: the request comes back until the window's update region
    // and frame mark are cleared, as BeginPaint does.
    if (in_range(WM_PAINT, first, last)) {
        if (HWND p = window_needing_paint(hwnd)) {
            out = MSG { p, WM_PAINT, 0, 0, now_ms(), {} };
            return true;
        }
    }
    if (!q.timers.empty() && in_range(WM_TIMER, first, last)) {
        auto now = Clock::now();
        for (Timer& t : q.timers) {
            if (t.due > now || !window_matches(hwnd, t.hwnd) || (hwnd && !t.hwnd))
                continue;
            out = MSG { t.hwnd, WM_TIMER, static_cast<WPARAM>(t.id), timer_token(t), now_ms(), {} };
            // The next due time counts from now, so missed ticks merge: with elapse 100, a timer
            // due at 1000 but taken at 1350 is next due at 1450.
            if (remove)
                t.due = now + std::chrono::milliseconds(t.elapse);
            return true;
        }
    }
    return false;
}

int next_timer_ms() {
    const Queue& q = queue();
    if (q.timers.empty())
        return -1;
    auto now = Clock::now();
    auto soonest = std::min_element(q.timers.begin(), q.timers.end(),
                                    [](const Timer& a, const Timer& b) { return a.due < b.due; })->due;
    if (soonest <= now)
        return 0;
    // Rounded up, so that 0.4 ms left gives 1; rounding down would give 0 and wake the waiter
    // before the timer is due.
    return static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(soonest - now).count());
}

bool queue_idle() {
    MSG m;
    return !take_message(m, 0, 0, 0, false);
}

bool dispatch_timer(const MSG& msg) {
    if (msg.message != WM_TIMER || msg.lParam == 0)
        return false;
    for (const Timer& t : queue().timers)
        if (t.hwnd == msg.hwnd && t.id == msg.wParam && t.proc) {
            // The procedure comes from the timer list and never from lParam, so a timer killed in
            // the meantime runs nothing. The loop must end right after the call, since the
            // procedure may add or kill timers and so invalidate the iteration.
            t.proc(msg.hwnd, WM_TIMER, t.id, msg.time);
            return true;
        }
    return false;
}

void forget_window_messages(HWND hwnd) {
    Queue& q = queue();
    std::erase_if(q.posted, [hwnd](const MSG& m) { return m.hwnd == hwnd; });
    std::erase_if(q.timers, [hwnd](const Timer& t) { return t.hwnd == hwnd; });
}

void reset_queue() { queue() = Queue {}; }

} // namespace user

void PostQuitMessage(int exitCode) {
    auto& q = user::queue();
    q.quit = true;
    q.quit_code = exitCode;
}

UINT SetTimer(HWND hwnd, UINT id, UINT elapse, TIMERPROC proc) {
    auto& q = user::queue();
    if (hwnd && !user::WindowManager::get().find_live(hwnd))
        return 0;
    if (!hwnd) {
        // A timer without a window gets an id of its own.
        id = q.next_timer_id++;
        // When the counter wraps, 0 is skipped, because SetTimer returns 0 for failure.
        if (q.next_timer_id == 0)
            q.next_timer_id = 1;
    }
    auto due = user::Clock::now() + std::chrono::milliseconds(elapse);
    for (auto& t : q.timers)
        if (t.hwnd == hwnd && t.id == id) {
            // Setting an existing window and id pair again restarts that timer in place, so the
            // list holds no duplicates.
            t.elapse = elapse;
            t.proc = proc;
            t.due = due;
            return hwnd ? (id ? id : 1) : id;
        }
    q.timers.push_back(user::Timer { hwnd, id, elapse, proc, due });
    return hwnd ? (id ? id : 1) : id;
}

BOOL KillTimer(HWND hwnd, UINT id) {
    auto& timers = user::queue().timers;
    auto n = std::erase_if(timers, [&](const user::Timer& t) { return t.hwnd == hwnd && t.id == id; });
    return n ? TRUE : FALSE;
}
