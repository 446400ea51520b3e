// Painting requests: update regions, WM_PAINT and the paint bracket
// (the drawing layer hands out the device context).
#pragma once

#include "win/user_windows.h"

// hdc draws into the window's client area, clipped to the update region.
struct PAINTSTRUCT {
    HDC hdc;
    BOOL fErase;
    RECT rcPaint;
    BOOL fRestore;
    BOOL fIncUpdate;
    BYTE rgbReserved[16];
};
using LPPAINTSTRUCT = PAINTSTRUCT*;

// ---- painting requests ----------------------------------------------------
void InvalidateRect(HWND hwnd, LPCRECT rect, BOOL erase);
void InvalidateRgn(HWND hwnd, HRGN rgn, BOOL erase);
void ValidateRect(HWND hwnd, LPCRECT rect);
void ValidateRgn(HWND hwnd, HRGN rgn);
BOOL GetUpdateRect(HWND hwnd, LPRECT rect, BOOL erase);
int GetUpdateRgn(HWND hwnd, HRGN rgn, BOOL erase); // NULLREGION, SIMPLEREGION, COMPLEXREGION, ERROR
void UpdateWindow(HWND hwnd);

#define RDW_INVALIDATE 0x0001
#define RDW_INTERNALPAINT 0x0002
#define RDW_ERASE 0x0004
#define RDW_VALIDATE 0x0008
#define RDW_NOINTERNALPAINT 0x0010
#define RDW_NOERASE 0x0020
#define RDW_NOCHILDREN 0x0040
#define RDW_ALLCHILDREN 0x0080
#define RDW_UPDATENOW 0x0100
#define RDW_ERASENOW 0x0200
#define RDW_FRAME 0x0400
#define RDW_NOFRAME 0x0800
BOOL RedrawWindow(HWND hwnd, LPCRECT rect, HRGN rgn, UINT flags);

// ---- the paint bracket and window DCs -------------------------------------
HDC BeginPaint(HWND hwnd, LPPAINTSTRUCT ps);
void EndPaint(HWND hwnd, const PAINTSTRUCT* ps);
// GetDC(0) gives an information DC of the screen.
HDC GetDC(HWND hwnd);
HDC GetWindowDC(HWND hwnd);
int ReleaseDC(HWND hwnd, HDC hdc);
// Moves the client area's pixels (all of it, or rect) by dx, dy within clip
// and invalidates what is uncovered; without rect the children move too.
void ScrollWindow(HWND hwnd, int dx, int dy, LPCRECT rect, LPCRECT clip);
