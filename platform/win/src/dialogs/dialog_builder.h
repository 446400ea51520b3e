// Making a dialog window and its controls from a template, for the dialog
// calls and for the layer's own boxes that build their templates in code.
#pragma once

#include "win/resources.h"
#include "win/user.h"

namespace dialogs {

// The dialog window with its controls, WM_INITDIALOG handled and shown when
// the template says WS_VISIBLE; 0 when the dialog or any control cannot be
// made (nothing of it is left then).
HWND create_dialog(HINSTANCE instance, const res::Dialog& dialog, HWND parent, DLGPROC proc, LPARAM param);
// The same dialog run modally (dialogs/modal_loop.h) with the top-level
// window above the parent as its owner; -1 when it cannot be made.
int dialog_box(HINSTANCE instance, const res::Dialog& dialog, HWND parent, DLGPROC proc, LPARAM param);

} // namespace dialogs
