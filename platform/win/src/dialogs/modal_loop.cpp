// The one modal loop of the dialog manager. A modal window waits for the
// user in `wait_for_user`; whatever answers dialogs in place of a user
// (a test's answerer) comes in there.
#include "dialogs/modal_loop.h"

#include "dialogs/dialog_state.h"
#include "msgbox/answerer.h"

namespace dialogs {
namespace {

// The queue is empty and the modal window is shown: it waits for the user.
void wait_for_user(HWND modal_window) {
    if (!msgbox::answer_waiting(modal_window))
        WaitMessage();
}

bool has_ended(HWND dialog) {
    DialogState* s = dialog_state(dialog);
    return !s || s->ended;
}

} // namespace

int run_modal_kept(HWND dialog, HWND owner) {
    bool owner_disabled = owner && IsWindow(owner) && !EnableWindow(owner, FALSE);
    int result = IDCANCEL;
    bool shown = false;
    MSG msg {};
    while (!has_ended(dialog)) {
        if (!PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
            // A dialog made hidden shows once everything before it is done.
            if (!shown && !IsWindowVisible(dialog))
                ShowWindow(dialog, SW_SHOWNORMAL);
            else
                wait_for_user(dialog);
            shown = true;
            continue;
        }
        if (msg.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(msg.wParam)); // for the loop that waits for it
            break;
        }
        if (!IsDialogMessage(dialog, &msg)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }
    if (DialogState* s = dialog_state(dialog); s && s->ended)
        result = s->result;
    msgbox::modal_ended(dialog, result);
    bool was_active = GetActiveWindow() == dialog;
    if (owner_disabled && IsWindow(owner))
        EnableWindow(owner, TRUE);
    if (IsWindow(dialog)) {
        if (was_active && IsWindow(owner))
            SetActiveWindow(owner);
        ShowWindow(dialog, SW_HIDE);
    }
    return result;
}

int run_modal(HWND dialog, HWND owner) {
    int result = run_modal_kept(dialog, owner);
    if (IsWindow(dialog))
        DestroyWindow(dialog);
    return result;
}

} // namespace dialogs

int RunDialogModal(HWND dialog, HWND owner) { return IsWindow(dialog) ? dialogs::run_modal_kept(dialog, owner) : -1; }
