// What the dialog manager keeps for each dialog window: its procedure, its
// font and base units, the default button's id and how it ended.
#pragma once

#include "win/user.h"

namespace dialogs {

struct DialogState {
    DLGPROC proc { nullptr };
    HFONT font { 0 };           // the template's font, deleted with the dialog
    int base_x { 0 };           // base units: pixels for 4 horizontal and
    int base_y { 0 };           // 8 vertical dialog units
    WORD default_id { 0 };      // 0 when the dialog has no default button
    HWND saved_focus { 0 };     // the control that had the focus when the dialog was deactivated
    bool ended { false };
    int result { 0 };
};

// The state of a dialog window, nullptr for any other window.
DialogState* dialog_state(HWND dialog);
DialogState& attach_dialog(HWND dialog);
// Forgets the dialog and deletes its font.
void detach_dialog(HWND dialog);

} // namespace dialogs
