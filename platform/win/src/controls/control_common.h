// What every control does alike: telling its parent (WM_COMMAND
// notifications, WM_CTLCOLOR) and keeping the font WM_SETFONT gave it.
#pragma once

#include "win/gdi.h"
#include "win/user.h"

#include <string>

namespace controls {

// WM_COMMAND to the control's parent: wParam the control's id,
// lParam MAKELPARAM(control, code). Nothing without a parent.
void notify_parent(HWND control, WORD code);

// Asks the parent for the colours of a control of kind CTLCOLOR_x drawing
// into hdc; the brush to fill with (never 0: DefWindowProc's answer when
// the parent gives none or the control has no parent).
HBRUSH control_brush(HWND control, HDC hdc, int kind);

// The font of a control: the one WM_SETFONT gave (0 for the system font),
// kept with the window so every control answers WM_GETFONT alike.
HFONT control_font(HWND control);
void set_control_font(HWND control, HFONT font);
// Selects the control's font into hdc; the font that was there.
HFONT select_control_font(HWND control, HDC hdc);

// The control's window text (empty for a window that is gone).
std::string control_text(HWND control);

} // namespace controls
