// The order of a dialog's controls (their Z order, the template's order),
// Tab and group walks over it, and the focus and default button moving.
#include "dialogs/dialog_focus.h"

#include "dialogs/dialog_state.h"

#include <vector>

namespace dialogs {
namespace {

// The walks list the dialog's child windows afresh in Z order and choose by style bits, while the
// default look is decided by each control's WM_GETDLGCODE answer. focus_control moves the real
// focus and then calls follow_focus_with_default, which takes the default look off other buttons
// and gives it to one; set_default_id ends in the same step after storing the id. The id lives in
// the DialogState and the look in the buttons, so the two differ while another push button has the
// focus.
std::vector<HWND> controls_of(HWND dialog) {
    std::vector<HWND> out;
    for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
        out.push_back(c);
    return out;
}

DWORD style_of(HWND hwnd) { return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)); }

// Shown and enabled by its own style: a dialog still hidden (during
// WM_INITDIALOG) has controls that can take the focus.
bool can_take_focus(HWND control) {
    DWORD style = style_of(control);
    return (style & WS_VISIBLE) && !(style & WS_DISABLED);
}

// Gives the list's size when the control is not in it; callers test for that value.
std::size_t index_of(const std::vector<HWND>& controls, HWND control) {
    for (std::size_t i = 0; i < controls.size(); ++i)
        if (controls[i] == control)
            return i;
    return controls.size();
}

constexpr UINT push_button_codes = DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON;

void set_button_look(HWND button, WPARAM style) { SendMessage(button, BM_SETSTYLE, style, TRUE); }

} // namespace

UINT dialog_code(HWND control, const MSG* msg) {
    if (!control)
        return 0;
    return static_cast<UINT>(SendMessage(control, WM_GETDLGCODE, msg ? msg->wParam : 0, msg ? FarPtr(msg) : 0));
}

HWND dialog_child(HWND dialog, HWND control) {
    // Climbs from a nested window to the direct child holding it. The IsChild test ends the climb
    // with 0 for the dialog itself or a window outside it.
    while (control && GetParent(control) != dialog) {
        if (!IsChild(dialog, control))
            return 0;
        control = GetParent(control);
    }
    return control;
}

void focus_control(HWND dialog, HWND control) {
    if (!control)
        return;
    SetFocus(control);
    // SetFocus runs message handlers that can send the focus elsewhere; the selection and default
    // look are then left alone.
    if (GetFocus() != control)
        return;
    // Start 0 and end 0xFFFF are packed into lParam, the 16-bit form of EM_SETSEL.
    if (dialog_code(control) & DLGC_HASSETSEL)
        SendMessage(control, EM_SETSEL, 0, MAKELONG(0, 0xFFFF));
    follow_focus_with_default(dialog, control);
}

void follow_focus_with_default(HWND dialog, HWND focus) {
    HWND child = dialog_child(dialog, focus);
    HWND looks_default = 0;
    if (child && (dialog_code(child) & push_button_codes)) {
        looks_default = child;
    } else if (DialogState* s = dialog_state(dialog); s && s->default_id) {
        // An id that names no control gives 0 here, and then no button keeps the default look.
        looks_default = GetDlgItem(dialog, s->default_id);
    }
    for (HWND c : controls_of(dialog)) {
        UINT code = dialog_code(c);
        // Only buttons whose look is wrong get BM_SETSTYLE, which spares the others a redraw.
        if (c != looks_default && (code & DLGC_DEFPUSHBUTTON))
            set_button_look(c, BS_PUSHBUTTON);
    }
    if (looks_default && (dialog_code(looks_default) & DLGC_UNDEFPUSHBUTTON))
        set_button_look(looks_default, BS_DEFPUSHBUTTON);
}

void set_default_id(HWND dialog, WORD id) {
    DialogState* s = dialog_state(dialog);
    if (!s)
        return;
    s->default_id = id;
    // A push button with the focus keeps the look until the focus leaves it.
    follow_focus_with_default(dialog, GetFocus());
}

HWND control_to_refocus(HWND dialog) {
    // The saved control may have been destroyed, hidden or disabled since, so it is tested again
    // before use.
    if (DialogState* s = dialog_state(dialog))
        if (s->saved_focus && IsChild(dialog, s->saved_focus) && can_take_focus(s->saved_focus))
            return s->saved_focus;
    HWND first = GetNextDlgTabItem(dialog, 0, FALSE);
    return first && can_take_focus(first) ? first : HWND { 0 };
}

} // namespace dialogs

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
    std::vector<HWND> controls = dialogs::controls_of(dialog);
    const std::size_t n = controls.size();
    if (n == 0)
        return 0;
    HWND child = control ? dialogs::dialog_child(dialog, control) : HWND { 0 };
    std::size_t at = child ? dialogs::index_of(controls, child) : n;
    // With 4 controls, going on starts at 3 so that step 1 lands on 0, and going back starts at 0
    // so that step 1 lands on 3.
    if (at == n) // from before the first control going on, from past the last going back
        at = previous ? 0 : n - 1;
    for (std::size_t step = 1; step <= n; ++step) {
        // Adding n keeps the unsigned subtraction from wrapping: from 1 of 4, two steps back is (1
        // + 4 - 2) % 4 = 3. Step n comes back to the start, so a lone tab stop finds itself.
        std::size_t i = previous ? (at + n - step % n) % n : (at + step) % n;
        HWND c = controls[i];
        if ((dialogs::style_of(c) & WS_TABSTOP) && dialogs::can_take_focus(c))
            return c;
    }
    return child;
}

HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous) {
    std::vector<HWND> controls = dialogs::controls_of(dialog);
    HWND child = dialogs::dialog_child(dialog, control);
    std::size_t at = dialogs::index_of(controls, child);
    if (!child || at == controls.size())
        return 0;
    // A group runs from a WS_GROUP control up to the next one.
    std::size_t first = at;
    while (first > 0 && !(dialogs::style_of(controls[first]) & WS_GROUP))
        --first;
    // Starts past the control itself, whose own WS_GROUP must not end its group.
    std::size_t end = at + 1;
    while (end < controls.size() && !(dialogs::style_of(controls[end]) & WS_GROUP))
        ++end;
    const std::size_t size = end - first;
    for (std::size_t step = 1; step < size; ++step) {
        std::size_t offset = at - first;
        // Wraps inside the group: for controls 3 to 5, going on from 5 gives 3 + (2 + 1) % 3 = 3,
        // and going back from 3 gives 3 + (0 + 3 - 1) % 3 = 5.
        std::size_t i = first + (previous ? (offset + size - step) % size : (offset + step) % size);
        if (dialogs::can_take_focus(controls[i]))
            return controls[i];
    }
    return child;
}
