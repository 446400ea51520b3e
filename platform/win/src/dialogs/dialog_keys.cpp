// IsDialogMessage: the keyboard interface of dialogs. Tab and Shift+Tab walk
// the tab stops, arrows a group, Enter presses the focused or the default
// push button, Escape Cancel, and a mnemonic its control; each control's
// WM_GETDLGCODE answer keeps the keys it wants.
#include "dialogs/dialog_focus.h"
#include "dialogs/dialog_state.h"

#include "kernel/ansi_chars.h"
#include "win/kernel.h"

#include <string>
#include <vector>

namespace dialogs {
namespace {

constexpr UINT push_button_codes = DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON;

// A push button pressed from the keyboard: the dialog hears BN_CLICKED from
// it, unless it is disabled. The button is named, since two controls of a
// dialog may share an id.
void press_button(HWND dialog, HWND button, WORD id) {
    if (button && !IsWindowEnabled(button)) {
        MessageBeep(0);
        return;
    }
    SendMessage(dialog, WM_COMMAND, id, MAKELPARAM(button, BN_CLICKED));
}

void press_command(HWND dialog, WORD id) { press_button(dialog, GetDlgItem(dialog, id), id); }

void press_enter(HWND dialog, HWND focus) {
    HWND child = dialog_child(dialog, focus);
    if (child && (dialog_code(child) & push_button_codes)) {
        press_button(dialog, child, static_cast<WORD>(GetDlgCtrlID(child)));
        return;
    }
    DWORD def = static_cast<DWORD>(SendMessage(dialog, DM_GETDEFID, 0, 0));
    press_command(dialog, HIWORD(def) == DC_HASDEFID ? LOWORD(def) : static_cast<WORD>(IDOK));
}

// A check box clicked from the keyboard: Space pressed and let go on it, as
// the control takes Space.
void click_with_space(HWND button) {
    SendMessage(button, WM_KEYDOWN, VK_SPACE, MAKELONG(1, 0x39));
    SendMessage(button, WM_KEYUP, VK_SPACE, static_cast<LPARAM>(MAKELONG(1, 0xC039)));
}

// The character after the single '&' of a text, upper-cased; 0 for none.
unsigned char mnemonic_of(const std::string& text) {
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&')
            continue;
        if (text[i + 1] != '&')
            return kernel::ansi_upper(static_cast<unsigned char>(text[i + 1]));
        ++i;
    }
    return 0;
}

std::string text_of(HWND hwnd) {
    char buffer[256] = {};
    GetWindowText(hwnd, buffer, sizeof buffer);
    return buffer;
}

// Whether a control is named by the mnemonic ch: shown, enabled, and with a
// caption (edits and lists hold text, not captions; SS_NOPREFIX statics none).
bool has_mnemonic(HWND control, unsigned char ch) {
    DWORD style = static_cast<DWORD>(GetWindowLong(control, GWL_STYLE));
    if (!(style & WS_VISIBLE) || (style & WS_DISABLED))
        return false;
    UINT code = dialog_code(control);
    if ((code & (DLGC_WANTCHARS | DLGC_HASSETSEL)) || ((code & DLGC_STATIC) && (style & SS_NOPREFIX)))
        return false;
    return mnemonic_of(text_of(control)) == ch;
}

// The control whose mnemonic is ch, searched from after the focus on so
// that the same mnemonic twice takes turns.
HWND find_mnemonic(HWND dialog, HWND from, unsigned char ch) {
    std::vector<HWND> controls;
    for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
        controls.push_back(c);
    const std::size_t n = controls.size();
    std::size_t after = n - 1;
    if (HWND start = dialog_child(dialog, from))
        for (std::size_t i = 0; i < n; ++i)
            if (controls[i] == start)
                after = i;
    for (std::size_t step = 1; step <= n; ++step)
        if (HWND c = controls[(after + step) % n]; has_mnemonic(c, ch))
            return c;
    return 0;
}

// A mnemonic's control acts: a static gives the focus to the next control
// that can take it, a push button is pressed, a check box focused and
// clicked, anything else focused (a radio button chooses itself then).
bool act_on_mnemonic(HWND dialog, HWND focus, unsigned char ch) {
    HWND c = find_mnemonic(dialog, focus, kernel::ansi_upper(ch));
    if (!c)
        return false;
    UINT code = dialog_code(c);
    if (code & DLGC_STATIC) {
        for (HWND next = GetWindow(c, GW_HWNDNEXT); next; next = GetWindow(next, GW_HWNDNEXT)) {
            DWORD style = static_cast<DWORD>(GetWindowLong(next, GWL_STYLE));
            if (!(dialog_code(next) & DLGC_STATIC) && (style & WS_VISIBLE) && !(style & WS_DISABLED)) {
                focus_control(dialog, next);
                break;
            }
        }
    } else if (code & push_button_codes) {
        press_button(dialog, c, static_cast<WORD>(GetDlgCtrlID(c)));
    } else if ((code & DLGC_BUTTON) && !(code & DLGC_RADIOBUTTON)) {
        focus_control(dialog, c);
        click_with_space(c);
    } else {
        focus_control(dialog, c);
    }
    return true;
}

// Tab into a group of radio buttons goes to the one that is checked, so that
// passing through does not change the choice (the button chooses itself
// when it gets the focus clear).
HWND checked_in_group(HWND dialog, HWND target) {
    if (!(dialog_code(target) & DLGC_RADIOBUTTON) || SendMessage(target, BM_GETCHECK, 0, 0))
        return target;
    for (HWND c = GetNextDlgGroupItem(dialog, target, FALSE); c && c != target; c = GetNextDlgGroupItem(dialog, c, FALSE))
        if ((dialog_code(c) & DLGC_RADIOBUTTON) && SendMessage(c, BM_GETCHECK, 0, 0))
            return c;
    return target;
}

// The dialog keys of a key press; false to leave it to the control.
bool dialog_key(HWND dialog, const MSG& msg, UINT code) {
    HWND focus = GetFocus();
    switch (msg.wParam) {
    case VK_TAB:
        if (code & DLGC_WANTTAB)
            return false;
        if (HWND next = GetNextDlgTabItem(dialog, focus, GetKeyState(VK_SHIFT) < 0))
            focus_control(dialog, checked_in_group(dialog, next));
        return true;
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN: {
        if (code & DLGC_WANTARROWS)
            return false;
        HWND next = GetNextDlgGroupItem(dialog, focus, msg.wParam == VK_LEFT || msg.wParam == VK_UP);
        // A radio button chooses itself when the focus reaches it.
        if (next && next != dialog_child(dialog, focus))
            focus_control(dialog, next);
        return true;
    }
    case VK_RETURN: press_enter(dialog, focus); return true;
    case VK_ESCAPE: press_command(dialog, IDCANCEL); return true;
    default: return false;
    }
}

} // namespace
} // namespace dialogs

BOOL IsDialogMessage(HWND dialog, LPMSG msg) {
    if (!msg || !dialogs::dialog_state(dialog) || (msg->hwnd != dialog && !IsChild(dialog, msg->hwnd)))
        return FALSE;
    if (CallMsgFilter(msg, MSGF_DIALOGBOX))
        return TRUE;
    bool keyboard = msg->message == WM_KEYDOWN || msg->message == WM_CHAR || msg->message == WM_SYSCHAR;
    UINT code = keyboard ? dialogs::dialog_code(msg->hwnd, msg) : 0;
    if (keyboard && !(code & DLGC_WANTMESSAGE)) {
        if (msg->message == WM_KEYDOWN && dialogs::dialog_key(dialog, *msg, code))
            return TRUE;
        bool mnemonic = msg->message == WM_SYSCHAR || (msg->message == WM_CHAR && !(code & DLGC_WANTCHARS));
        if (mnemonic && dialogs::act_on_mnemonic(dialog, GetFocus(), static_cast<unsigned char>(msg->wParam)))
            return TRUE;
    }
    HWND focus = GetFocus();
    TranslateMessage(msg);
    DispatchMessage(msg);
    // A click (or anything else) that moved the focus moves the default look.
    if (HWND now = GetFocus(); now != focus && IsChild(dialog, now) && dialogs::dialog_state(dialog))
        dialogs::follow_focus_with_default(dialog, now);
    return TRUE;
}
