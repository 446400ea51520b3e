// The dialog class's window procedure: the dialog procedure first, its
// result through DWL_MSGRESULT, then the dialog's default handling (its
// background, font, focus on activation, Close as Cancel, the default id).
#include "dialogs/dialog_focus.h"
#include "dialogs/dialog_state.h"

#include "controls/control_common.h"
#include "win/gdi.h"

namespace dialogs {
namespace {

// Messages whose answer is the dialog procedure's return value itself: the
// focus rule, a brush, an order of two items.
bool answered_directly(UINT msg) { return msg == WM_INITDIALOG || msg == WM_CTLCOLOR || msg == WM_COMPAREITEM; }

// Calls the dialog procedure with DWL_MSGRESULT cleared, and gives back
// what it was before, so that a message the procedure sends to its own
// dialog meanwhile keeps its own result apart.
bool call_dialog_procedure(DLGPROC proc, HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    LONG outer = GetWindowLong(dialog, DWL_MSGRESULT);
    SetWindowLong(dialog, DWL_MSGRESULT, 0);
    BOOL handled = proc(dialog, msg, wParam, lParam);
    if (answered_directly(msg)) {
        result = handled;
    } else {
        result = GetWindowLong(dialog, DWL_MSGRESULT);
    }
    SetWindowLong(dialog, DWL_MSGRESULT, outer);
    return handled != 0 || msg == WM_INITDIALOG;
}

// The dialog's background: the brush its WM_CTLCOLOR (CTLCOLOR_DLG) gives.
LRESULT erase_dialog(HWND dialog, HDC hdc) {
    auto brush = static_cast<HBRUSH>(SendMessage(dialog, WM_CTLCOLOR, hdc, MAKELPARAM(dialog, CTLCOLOR_DLG)));
    if (!brush)
        return DefWindowProc(dialog, WM_ERASEBKGND, hdc, 0);
    RECT area;
    GetClientRect(dialog, &area);
    FillRect(hdc, &area, brush);
    return 1;
}

void activate_dialog(HWND dialog, WPARAM state, LPARAM lParam) {
    DialogState* s = dialog_state(dialog);
    if (!s)
        return;
    HWND focus = GetFocus();
    if (LOWORD(static_cast<DWORD>(state)) == WA_INACTIVE) {
        if (focus && IsChild(dialog, focus))
            s->saved_focus = focus;
        return;
    }
    if (HIWORD(static_cast<DWORD>(lParam)) || (focus && IsChild(dialog, focus)))
        return; // minimised, or the focus is already on one of its controls
    if (HWND control = control_to_refocus(dialog))
        focus_control(dialog, control);
    else
        SetFocus(dialog);
}

// WM_NEXTDLGCTL: lParam nonzero gives the control in wParam, else wParam
// says back (nonzero) or on from the focus.
void next_control(HWND dialog, WPARAM wParam, LPARAM lParam) {
    HWND target = LOWORD(static_cast<DWORD>(lParam)) ? static_cast<HWND>(wParam)
                                                     : GetNextDlgTabItem(dialog, GetFocus(), wParam != 0);
    if (target && IsChild(dialog, target))
        focus_control(dialog, target);
}

void close_as_cancel(HWND dialog) {
    HWND cancel = GetDlgItem(dialog, IDCANCEL);
    if (!cancel || IsWindowEnabled(cancel))
        PostMessage(dialog, WM_COMMAND, IDCANCEL, MAKELPARAM(cancel, BN_CLICKED));
}

LRESULT default_handling(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (!dialog_state(dialog)) // a window of the class made without a template
        return DefWindowProc(dialog, msg, wParam, lParam);
    switch (msg) {
    case WM_INITDIALOG: return TRUE;
    case WM_ERASEBKGND: return erase_dialog(dialog, static_cast<HDC>(wParam));
    case WM_SETFONT: controls::set_control_font(dialog, static_cast<HFONT>(wParam)); return 0;
    case WM_GETFONT: return controls::control_font(dialog);
    case WM_ACTIVATE: activate_dialog(dialog, wParam, lParam); return 0;
    case WM_SETFOCUS:
        if (HWND control = control_to_refocus(dialog))
            focus_control(dialog, control);
        return 0;
    case WM_CLOSE: close_as_cancel(dialog); return 0;
    case DM_GETDEFID: {
        DialogState* s = dialog_state(dialog);
        return s && s->default_id ? MAKELONG(s->default_id, DC_HASDEFID) : 0;
    }
    case DM_SETDEFID: set_default_id(dialog, static_cast<WORD>(wParam)); return TRUE;
    case WM_NEXTDLGCTL: next_control(dialog, wParam, lParam); return 0;
    case WM_NCDESTROY: {
        LRESULT r = DefWindowProc(dialog, msg, wParam, lParam);
        detach_dialog(dialog);
        return r;
    }
    default: return DefWindowProc(dialog, msg, wParam, lParam);
    }
}

} // namespace
} // namespace dialogs

LRESULT DefDlgProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
    dialogs::DialogState* s = dialogs::dialog_state(dialog);
    if (s && s->proc) {
        LRESULT result = 0;
        if (dialogs::call_dialog_procedure(s->proc, dialog, msg, wParam, lParam, result))
            return result;
        if (!dialogs::dialog_state(dialog))
            return 0; // the procedure destroyed its dialog
    }
    return dialogs::default_handling(dialog, msg, wParam, lParam);
}
