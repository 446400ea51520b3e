// The window classes of the library's own controls (spin buttons, status
// bars), registered before the first window that may hold one is made.
#pragma once

#include "win/user.h"

// Notification codes of a spin button (WM_COMMAND to its parent).
constexpr WORD SPIN_NOTIFY_UP = 1;
constexpr WORD SPIN_NOTIFY_DOWN = 2;

void RegisterControlClasses();

LRESULT CALLBACK SpinButtonProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK StatusBarProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
constexpr const char* STATUS_BAR_CLASS = "SVStatusBar";
