// Moving the focus among a dialog's controls as the dialog manager does it:
// the edit's text selected, the default push button following the focus.
#pragma once

#include "win/user.h"

namespace dialogs {

// The control's WM_GETDLGCODE answer (0 for no window).
UINT dialog_code(HWND control, const MSG* msg = nullptr);
// The dialog's own child that is control or holds it; 0 for none.
HWND dialog_child(HWND dialog, HWND control);
// Focuses a control of the dialog: an edit's whole text is selected, and
// the default push button look moves with the focus.
void focus_control(HWND dialog, HWND control);
// After the focus moved to `focus` (by any means): a push button with the
// focus looks like the default one, else the dialog's default button does.
void follow_focus_with_default(HWND dialog, HWND focus);
// DM_SETDEFID: the default id changes and its button takes the look.
void set_default_id(HWND dialog, WORD id);
// Where the focus goes when the dialog gets it back: the control that had
// it, else the first tab stop; 0 when the dialog has no control to take it.
HWND control_to_refocus(HWND dialog);

} // namespace dialogs
