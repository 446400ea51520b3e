// Input: keyboard focus, mouse capture, activation, hit testing and the
// key state of the input queue.
#pragma once

#include "win/user_windows.h"

// ---- hit testing, mouse keys, virtual keys ---------------------------------
// WM_NCHITTEST answers
#define HTERROR (-2)
#define HTTRANSPARENT (-1)
#define HTNOWHERE 0
#define HTCLIENT 1
#define HTCAPTION 2
#define HTSYSMENU 3
#define HTGROWBOX 4
#define HTSIZE HTGROWBOX
#define HTMENU 5
#define HTHSCROLL 6
#define HTVSCROLL 7
#define HTMINBUTTON 8
#define HTREDUCE HTMINBUTTON
#define HTMAXBUTTON 9
#define HTZOOM HTMAXBUTTON
#define HTLEFT 10
#define HTRIGHT 11
#define HTTOP 12
#define HTTOPLEFT 13
#define HTTOPRIGHT 14
#define HTBOTTOM 15
#define HTBOTTOMLEFT 16
#define HTBOTTOMRIGHT 17
#define HTBORDER 18
// Mouse-message key flags
#define MK_LBUTTON 0x0001
#define MK_RBUTTON 0x0002
#define MK_SHIFT 0x0004
#define MK_CONTROL 0x0008
#define MK_MBUTTON 0x0010
// Virtual keys that are not their character
#define VK_LBUTTON 0x01
#define VK_RBUTTON 0x02
#define VK_MBUTTON 0x04
#define VK_SHIFT 0x10
#define VK_CONTROL 0x11
#define VK_MENU 0x12

// ---- focus, capture, activation and the input state ------------------------
HWND SetFocus(HWND hwnd);
HWND GetFocus();
HWND SetCapture(HWND hwnd);
void ReleaseCapture();
HWND GetCapture();
BOOL EnableWindow(HWND hwnd, BOOL enable); // TRUE when it was disabled
BOOL IsWindowEnabled(HWND hwnd);
HWND GetActiveWindow();
// The input queue's state as of the last message taken from it.
int GetKeyState(int vk);        // < 0 while down; bit 0 toggles with each press
void GetCursorPos(LPPOINT pt);
HWND WindowFromPoint(POINT pt);  // this program's deepest shown, enabled window there
HWND SetActiveWindow(HWND hwnd);
