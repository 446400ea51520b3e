// Icons from a module's resources: loading by name or number and drawing
// through their mask (transparent, inverting and coloured pixels).
#pragma once

#include "win/user_windows.h"

// The icon resource `name` (MAKEINTRESOURCE(n), "#n" or a name) of the
// module; the same handle each time it is loaded; 0 when the module has no
// such icon or its file cannot be read.
HICON LoadIcon(HINSTANCE instance, LPCSTR name);
// Draws the icon with its top left at (x, y); FALSE for an unknown icon.
BOOL DrawIcon(HDC hdc, int x, int y, HICON icon);
