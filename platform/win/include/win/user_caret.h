// The caret (one per program, blinking while shown) and the mouse cursor
// (the system IDC_ cursors, the class cursor, SetCursor).
#pragma once

#include "win/user_windows.h"
#include "win/resources.h"

// bitmap 0: a solid caret, 1: a grey one; a width or height of 0 is the
// border width or height. The caret starts hidden.
void CreateCaret(HWND hwnd, HBITMAP bitmap, int width, int height);
void DestroyCaret();
void SetCaretPos(int x, int y); // client coordinates of the caret's window
void GetCaretPos(LPPOINT pt);
void ShowCaret(HWND hwnd);      // each HideCaret needs a ShowCaret
void HideCaret(HWND hwnd);
void SetCaretBlinkTime(UINT ms);
UINT GetCaretBlinkTime();       // WIN.INI [windows] CursorBlinkRate, 530 by default

#define IDC_ARROW MAKEINTRESOURCE(32512)
#define IDC_IBEAM MAKEINTRESOURCE(32513)
#define IDC_WAIT MAKEINTRESOURCE(32514)
#define IDC_CROSS MAKEINTRESOURCE(32515)
#define IDC_UPARROW MAKEINTRESOURCE(32516)
#define IDC_SIZE MAKEINTRESOURCE(32640)
#define IDC_ICON MAKEINTRESOURCE(32641)
#define IDC_SIZENWSE MAKEINTRESOURCE(32642)
#define IDC_SIZENESW MAKEINTRESOURCE(32643)
#define IDC_SIZEWE MAKEINTRESOURCE(32644)
#define IDC_SIZENS MAKEINTRESOURCE(32645)

// The system cursors by IDC_ name (instance 0); 0 for anything else.
HCURSOR LoadCursor(HINSTANCE instance, LPCSTR name);
HCURSOR SetCursor(HCURSOR cursor); // the previous one
HCURSOR GetCursor();
