// Icons: the system icons and icon resources, drawn with their masks.
#pragma once

#include "win/user_windows.h"

#define IDI_APPLICATION MAKEINTRESOURCE(32512)
#define IDI_HAND MAKEINTRESOURCE(32513)
#define IDI_QUESTION MAKEINTRESOURCE(32514)
#define IDI_EXCLAMATION MAKEINTRESOURCE(32515)
#define IDI_ASTERISK MAKEINTRESOURCE(32516)

// An icon resource of the module (its 32x32 image, or the nearest size),
// or with instance 0 a system icon by IDI_ name; the same handle each time
// for the same icon; 0 when there is none or its bytes are damaged.
HICON LoadIcon(HINSTANCE instance, LPCSTR name);
// Draws the icon with its top left at x, y (logical units of the DC); the
// pixels its mask leaves clear keep what was there.
BOOL DrawIcon(HDC hdc, int x, int y, HICON icon);
// Icons loaded from resources live as long as the process; this forgets
// nothing and answers whether the handle is an icon.
BOOL DestroyIcon(HICON icon);
