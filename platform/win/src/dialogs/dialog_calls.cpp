// CreateDialog, DialogBox and EndDialog over the templates of a module's
// resources.
#include "dialogs/dialog_builder.h"
#include "dialogs/dialog_state.h"
#include "dialogs/modal_loop.h"
#include "msgbox/answerer.h"
#include "user/window_manager.h"

namespace {

// Each creating call looks its template up in the module's resources and hands it to
// create_dialog, directly for a modeless dialog or through dialog_box, which then runs the modal
// loop. EndDialog destroys nothing itself: it records the end and the result in the DialogState. A
// name with no template gives 0 from the Create calls and -1 from the Box calls.
const res::Dialog* find_template(HINSTANCE instance, LPCSTR name) {
    return name ? res::find_dialog(instance, res::id_from(name)) : nullptr;
}

// The top-level window a modal dialog disables: the one above the parent.
HWND owner_of(HWND parent) {
    user::WindowManager& wm = user::WindowManager::get();
    user::Window* w = wm.find_live(parent);
    // Climbs the parent links to a window that has none, so a dialog opened from a child control
    // gets the whole top-level window as owner. A handle that is not live at any step gives 0, no
    // owner.
    while (w && w->parent)
        w = wm.find_live(w->parent);
    return w ? w->hwnd : HWND { 0 };
}

} // namespace

namespace dialogs {

int dialog_box(HINSTANCE instance, const res::Dialog& dialog, HWND parent, DLGPROC proc, LPARAM param) {
    HWND made = create_dialog(instance, dialog, parent, proc, param);
    // The answerer hears of the dialog and its template id before the loop starts, as the loop may
    // ask it for an answer.
    if (made)
        msgbox::modal_dialog_made(made, dialog.id);
    return made ? run_modal(made, owner_of(parent)) : -1;
}

} // namespace dialogs

HWND CreateDialog(HINSTANCE instance, LPCSTR templateName, HWND parent, DLGPROC proc) {
    return CreateDialogParam(instance, templateName, parent, proc, 0);
}

HWND CreateDialogParam(HINSTANCE instance, LPCSTR templateName, HWND parent, DLGPROC proc, LPARAM param) {
    const res::Dialog* t = find_template(instance, templateName);
    return t ? dialogs::create_dialog(instance, *t, parent, proc, param) : HWND { 0 };
}

int DialogBox(HINSTANCE instance, LPCSTR templateName, HWND parent, DLGPROC proc) {
    return DialogBoxParam(instance, templateName, parent, proc, 0);
}

int DialogBoxParam(HINSTANCE instance, LPCSTR templateName, HWND parent, DLGPROC proc, LPARAM param) {
    const res::Dialog* t = find_template(instance, templateName);
    return t ? dialogs::dialog_box(instance, *t, parent, proc, param) : -1;
}

BOOL EndDialog(HWND dialog, int result) {
    dialogs::DialogState* s = dialogs::dialog_state(dialog);
    if (!s)
        return FALSE;
    s->ended = true;
    s->result = result;
    PostMessage(dialog, WM_NULL, 0, 0); // wakes the modal loop if a send from another program ended it
    return TRUE;
}
