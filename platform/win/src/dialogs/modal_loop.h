// The modal loop of dialogs: it runs until the dialog ends, with its owner
// disabled, serving every message of the program and sends from others.
#pragma once

#include "win/user.h"

namespace dialogs {

// Runs the made dialog modally and destroys it; the EndDialog result, or
// IDCANCEL when the dialog went away (its owner destroyed) or WM_QUIT came
// before it ended.
int run_modal(HWND dialog, HWND owner);
// The same, leaving the ended dialog hidden for its maker to destroy.
int run_modal_kept(HWND dialog, HWND owner);

} // namespace dialogs
