// The spin-button control: two halves with arrows; a press on one tells the
// parent at once, again after a pause and then at the repeat rate while the
// button stays down on it.
#include "starview/spin_button.h"

#include "control_classes.h"

#include <algorithm>
#include <map>
#include "win/gdi.h"

namespace {

// Implements the spin button as a window procedure that paints two halves and reports presses,
// plus the SpinButton side that turns the reports into Up and Down. The pressed half is kept per
// window in states(). A press sets it, takes the mouse capture, starts the timer and tells the
// parent; each timer tick tells the parent again until release or WM_CANCELMODE clears the state.
constexpr UINT REPEAT_TIMER = 1;
// Held for one second, a button nominally reports at 0, 400, 480 and so on up to 960 ms, which
// makes nine reports.
constexpr UINT FIRST_DELAY_MS = 400;
constexpr UINT REPEAT_MS = 80;

struct SpinState {
    WORD pressed { 0 }; // SPIN_NOTIFY_UP, SPIN_NOTIFY_DOWN or 0
};

// Looking up a window with operator[] creates an unpressed entry, so no separate setup is needed;
// WM_NCDESTROY removes it.
std::map<HWND, SpinState>& states() {
    static std::map<HWND, SpinState> map;
    return map;
}

RECT half(HWND hwnd, WORD which) {
    RECT r {};
    GetClientRect(hwnd, &r);
    // The halves share the middle line without overlapping: a height of 21 gives rows 0 to 9 to
    // the upper half and 10 to 20 to the lower.
    int middle = (r.top + r.bottom) / 2;
    if (which == SPIN_NOTIFY_UP)
        r.bottom = middle;
    else
        r.top = middle;
    return r;
}

void tell_parent(HWND hwnd, WORD code) {
    SendMessage(GetParent(hwnd), WM_COMMAND, static_cast<WPARAM>(GetDlgCtrlID(hwnd)), MAKELPARAM(hwnd, code));
}

// A button face with its 3-D edge and a solid arrow pointing up or down.
void paint_half(HDC hdc, const RECT& r, bool up, bool pressed, bool enabled) {
    HBRUSH face = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
    FillRect(hdc, &r, face);
    DeleteObject(face);
    HPEN frame = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_WINDOWFRAME));
    HPEN light = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNHIGHLIGHT));
    HPEN dark = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
    HGDIOBJ old = SelectObject(hdc, frame);
    Rectangle(hdc, r.left, r.top, r.right, r.bottom);
    // Swapping the light and dark edges makes the pressed face look sunken; the arrow also shifts
    // by one pixel.
    SelectObject(hdc, pressed ? dark : light);
    MoveTo(hdc, r.left + 1, r.bottom - 2);
    LineTo(hdc, r.left + 1, r.top + 1);
    LineTo(hdc, r.right - 1, r.top + 1);
    SelectObject(hdc, pressed ? light : dark);
    MoveTo(hdc, r.right - 2, r.top + 2);
    LineTo(hdc, r.right - 2, r.bottom - 2);
    LineTo(hdc, r.left + 1, r.bottom - 2);
    HPEN arrow = CreatePen(PS_SOLID, 1, GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    SelectObject(hdc, arrow);
    int cx = (r.left + r.right) / 2 + (pressed ? 1 : 0);
    // The arrow takes a third of the smaller side, at least one row. A half 20 wide and 12 high
    // gets 4 rows.
    int rows = std::max(1L, std::min<long>((r.bottom - r.top) / 3, (r.right - r.left) / 3));
    int top = (r.top + r.bottom) / 2 - rows / 2 + (pressed ? 1 : 0);
    for (int i = 0; i < rows; ++i) {
        int y = up ? top + i : top + rows - 1 - i;
        MoveTo(hdc, cx - i, y);
        // LineTo leaves out its end point, hence the + 1: the rows are 1, 3, 5 and 7 pixels wide
        // from the tip.
        LineTo(hdc, cx + i + 1, y);
    }
    // A pen still selected into a context must not be deleted, so the old one goes back first.
    SelectObject(hdc, old);
    DeleteObject(frame);
    DeleteObject(light);
    DeleteObject(dark);
    DeleteObject(arrow);
}

} // namespace

LRESULT CALLBACK SpinButtonProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_PAINT: {
        PAINTSTRUCT ps {};
        HDC hdc = BeginPaint(hwnd, &ps);
        WORD pressed = states()[hwnd].pressed;
        bool enabled = IsWindowEnabled(hwnd);
        paint_half(hdc, half(hwnd, SPIN_NOTIFY_UP), true, pressed == SPIN_NOTIFY_UP, enabled);
        paint_half(hdc, half(hwnd, SPIN_NOTIFY_DOWN), false, pressed == SPIN_NOTIFY_DOWN, enabled);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_LBUTTONDOWN:
    // The second of two quick clicks arrives as a double click and has to count as a press too.
    case WM_LBUTTONDBLCLK: {
        POINT p { static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)) };
        RECT up = half(hwnd, SPIN_NOTIFY_UP);
        WORD which = PtInRect(&up, p) ? SPIN_NOTIFY_UP : SPIN_NOTIFY_DOWN;
        states()[hwnd].pressed = which;
        SetCapture(hwnd);
        InvalidateRect(hwnd, nullptr, FALSE);
        SetTimer(hwnd, REPEAT_TIMER, FIRST_DELAY_MS, nullptr);
        // The parent is told last, so that a release or cancel handled during this call finds the
        // state and the timer in place to undo.
        tell_parent(hwnd, which);
        return 0;
    }
    case WM_TIMER:
        // A tick already queued when the button was released finds no pressed half and is ignored.
        if (wParam == REPEAT_TIMER && states()[hwnd].pressed) {
            // Setting the same timer again replaces the first long delay with the repeat rate.
            SetTimer(hwnd, REPEAT_TIMER, REPEAT_MS, nullptr);
            tell_parent(hwnd, states()[hwnd].pressed);
        }
        return 0;
    case WM_LBUTTONUP:
    case WM_CANCELMODE:
        if (states()[hwnd].pressed) {
            states()[hwnd].pressed = 0;
            KillTimer(hwnd, REPEAT_TIMER);
            if (GetCapture() == hwnd)
                ReleaseCapture();
            InvalidateRect(hwnd, nullptr, FALSE);
        }
        return 0;
    case WM_ENABLE:
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case WM_NCDESTROY:
        // This is the last message a window gets, so no later one brings the entry back.
        states().erase(hwnd);
        break;
    default:
        break;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

void SpinButton::Notify(WORD code) {
    if (code == SPIN_NOTIFY_UP)
        Up();
    else if (code == SPIN_NOTIFY_DOWN)
        Down();
}
