// Driving programs from a test: find windows, send them messages, and wait
// until a program's queue is idle, in this process or across processes.
#pragma once

#include "win/user.h"

#include <string>
#include <vector>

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

// The key that gives a character on the keyboard layout: the virtual key,
// plus 0x100 when Shift is held; -1 for a character no key gives.
int key_scan(char ch);

// A top-level window of any program on the desktop: the module name of the
// program that owns it (empty when unknown), its class and title, its window
// rectangle on the screen, and whether it shows and takes input.
struct TopWindow {
    HWND hwnd { 0 };
    std::string program;
    std::string class_name;
    std::string title;
    RECT rect {};
    bool visible { false };
    bool enabled { false };
};
// Every top-level window, topmost first.
std::vector<TopWindow> top_windows();
// The client area of a window of any program in screen coordinates; false
// when no program has it.
bool client_rect(HWND hwnd, RECT& screen);

// Asks the program that owns a top-level window for its pixels, frame
// included, and writes them as PNG to a new file at host_path (an existing
// file there is replaced, a link there is not followed). False when the
// window or the file cannot be had.
bool save_shot(HWND top, const std::string& host_path);

} // namespace w16drive
