// Icons from a module's resources and the system icons: loading by name or
// number and drawing through their mask (transparent, inverting and
// coloured pixels).
#pragma once

#include "win/user_windows.h"

#define IDI_APPLICATION MAKEINTRESOURCE(32512)
#define IDI_HAND MAKEINTRESOURCE(32513)
#define IDI_QUESTION MAKEINTRESOURCE(32514)
#define IDI_EXCLAMATION MAKEINTRESOURCE(32515)
#define IDI_ASTERISK MAKEINTRESOURCE(32516)

// The icon resource `name` (MAKEINTRESOURCE(n), "#n" or a name) of the
// module (0: the program), or with instance 0 and an IDI_ number the system
// icon; the same handle each time it is loaded; 0 when there is no such
// icon or its file cannot be read.
HICON LoadIcon(HINSTANCE instance, LPCSTR name);
// Draws the icon with its top left at (x, y); FALSE for an unknown icon.
BOOL DrawIcon(HDC hdc, int x, int y, HICON icon);
// Icons live as long as the process: this forgets nothing and answers
// whether the handle is an icon.
BOOL DestroyIcon(HICON icon);
