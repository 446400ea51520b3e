// Until the button controls are built: a BUTTON and STATIC class of the test
// program answering the dialog codes, check states and styles, and Space.
#include "stand_in_buttons.h"

#include <map>

namespace w16test {
namespace {

std::map<HWND, UINT>& checks() {
    static std::map<HWND, UINT> m;
    return m;
}

// The button type is the low four bits of the style; the bits above them are other window styles.
UINT kind(HWND hwnd) { return static_cast<UINT>(GetWindowLong(hwnd, GWL_STYLE)) & 0xF; }

LRESULT button_proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_GETDLGCODE:
        switch (kind(hwnd)) {
        case 0: return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
        case 1: return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
        case 4: case 9: return DLGC_BUTTON | DLGC_RADIOBUTTON;
        case 7: return DLGC_STATIC;
        default: return DLGC_BUTTON;
        }
    case WM_USER + 0: return checks()[hwnd];
    case WM_USER + 1: checks()[hwnd] = wParam; return 0;
    case WM_USER + 4:
        // Swaps only the four type bits: a style of 0x50010000 with wParam 1 becomes 0x50010001.
        SetWindowLong(hwnd, GWL_STYLE, static_cast<LONG>((static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)) & ~0xFu) | (wParam & 0xF)));
        return 0;
    case WM_KEYUP:
        if (wParam != VK_SPACE)
            return 0;
        if (kind(hwnd) == 3)
            checks()[hwnd] = !checks()[hwnd];
        if (kind(hwnd) == 9) {
            HWND parent = GetParent(hwnd);
            // The group walk wraps round, so coming back to hwnd ends it; a null result ends it
            // too.
            for (HWND c = GetNextDlgGroupItem(parent, hwnd, FALSE); c && c != hwnd; c = GetNextDlgGroupItem(parent, c, FALSE))
                checks()[c] = 0;
            checks()[hwnd] = 1;
        }
        // The low word carries the control's handle and the high word the notification code, here
        // 0 (BN_CLICKED).
        SendMessage(GetParent(hwnd), WM_COMMAND, GetDlgCtrlID(hwnd), MAKELPARAM(hwnd, 0));
        return 0;
    default: return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

LRESULT static_proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return msg == WM_GETDLGCODE ? DLGC_STATIC : DefWindowProc(hwnd, msg, wParam, lParam);
}

} // namespace

void register_stand_in_buttons() {
    // Cleared before the early return, so a reused handle can't bring a check state over from an
    // earlier test.
    checks().clear();
    WNDCLASS wc {};
    if (GetClassInfo(0, "BUTTON", &wc))
        return;
    wc.lpfnWndProc = button_proc;
    wc.lpszClassName = "BUTTON";
    RegisterClass(&wc);
    wc.lpfnWndProc = static_proc;
    wc.lpszClassName = "STATIC";
    RegisterClass(&wc);
}

} // namespace w16test
