// Driving programs from a test: find windows, send them messages, and wait
// until a program's queue is idle, in this process or across processes.
#pragma once

#include "win/user.h"

namespace w16drive {

// Forgets this process's windows, classes, queue and timers and leaves the
// desktop, so the next test starts clean (in its own machine root).
void reset_process();

// Dispatches this process's messages until none is left (paint requests
// served, timers not waited for); returns how many were dispatched.
int pump();

// A top-level window of any program by class and title (either may be
// null), waiting up to timeout_ms for it to appear.
HWND find_window(LPCSTR className, LPCSTR title, int timeout_ms = 5000);

// Puts input into the input queue of the program that owns hwnd, as the
// display would: a mouse message (WM_MOUSEMOVE .. WM_MBUTTONDBLCLK) at a
// screen point, or a key message (WM_KEYDOWN, WM_KEYUP, WM_SYSKEYDOWN,
// WM_SYSKEYUP) with its virtual key and key data. The program routes it when
// it retrieves it (capture, hit test, focus). False when no program has hwnd.
bool inject_mouse(HWND hwnd, UINT msg, POINT screen);
bool inject_key(HWND hwnd, UINT msg, WPARAM vk, LPARAM data = 1);

// Waits until the queue of the program that owns hwnd is idle; this
// process's own queue is pumped while waiting. False on time-out or when the
// program is gone.
bool wait_idle(HWND hwnd, int timeout_ms = 5000);

} // namespace w16drive
