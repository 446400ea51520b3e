// The BUTTON class's window procedure: check and push state, the BM_
// messages, presses by the mouse and the space bar, auto check boxes and
// auto radio groups, and the notifications to the parent.
#include "controls/button.h"

#include "controls/button_painter.h"
#include "controls/control_common.h"

#include <algorithm>
#include <map>

namespace controls {
namespace {

// A press in progress: by the mouse (the button holds the capture) or by
// the space bar.
enum class Press { none, mouse, key };

struct Button {
    ButtonState shown;
    Press press { Press::none };
};

std::map<HWND, Button>& buttons() {
    static std::map<HWND, Button> all;
    return all;
}

Button& button_of(HWND hwnd) { return buttons()[hwnd]; }

DWORD style_of(HWND hwnd) { return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)); }

int type_of(HWND hwnd) { return static_cast<int>(style_of(hwnd) & 0x0F); }

bool is_radio(int type) { return type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON; }

// The highest check state a kind keeps: check boxes and radio buttons 1,
// three-state boxes 2, the others none.
int max_check(int type) {
    switch (type) {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON: return 1;
    case BS_3STATE:
    case BS_AUTO3STATE: return 2;
    default: return 0;
    }
}

void redraw_now(HWND hwnd, UINT action) {
    if (!IsWindowVisible(hwnd))
        return;
    HDC dc = GetDC(hwnd);
    if (!dc)
        return;
    paint_button(hwnd, dc, button_of(hwnd).shown, action);
    ReleaseDC(hwnd, dc);
}

void set_check(HWND hwnd, WPARAM value) {
    int type = type_of(hwnd);
    // A value beyond what the kind keeps is the kind's highest state.
    int check = std::min<int>(value, max_check(type));
    if (is_radio(type)) {
        // The checked button of a radio group is the one Tab reaches.
        DWORD style = style_of(hwnd);
        SetWindowLong(hwnd, GWL_STYLE, static_cast<LONG>(check ? (style | WS_TABSTOP) : (style & ~WS_TABSTOP)));
    }
    Button& b = button_of(hwnd);
    if (b.shown.check == check)
        return;
    b.shown.check = check;
    redraw_now(hwnd, ODA_SELECT);
}

void set_pushed(HWND hwnd, bool pushed) {
    Button& b = button_of(hwnd);
    if (b.shown.pushed == pushed)
        return;
    b.shown.pushed = pushed;
    redraw_now(hwnd, ODA_SELECT);
}

// The first window of the group hwnd lies in: back to the nearest sibling
// with WS_GROUP (or the first sibling).
HWND group_start(HWND hwnd) {
    for (HWND at = hwnd; at; at = GetWindow(at, GW_HWNDPREV))
        if ((style_of(at) & WS_GROUP) || !GetWindow(at, GW_HWNDPREV))
            return at;
    return hwnd;
}

// An auto radio button checks itself and clears every other radio button
// of its group.
void check_in_group(HWND hwnd) {
    HWND start = group_start(hwnd);
    for (HWND at = start; at; at = GetWindow(at, GW_HWNDNEXT)) {
        if (at != start && (style_of(at) & WS_GROUP))
            break;
        if (at != hwnd && (SendMessage(at, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON))
            SendMessage(at, BM_SETCHECK, 0, 0);
    }
    SendMessage(hwnd, BM_SETCHECK, 1, 0);
}

// A press ended over the button: the auto kinds change their check state,
// then the parent hears of the click.
void click(HWND hwnd) {
    switch (type_of(hwnd)) {
    case BS_AUTOCHECKBOX: SendMessage(hwnd, BM_SETCHECK, button_of(hwnd).shown.check ? 0 : 1, 0); break;
    case BS_AUTO3STATE: SendMessage(hwnd, BM_SETCHECK, static_cast<WPARAM>((button_of(hwnd).shown.check + 1) % 3), 0); break;
    case BS_AUTORADIOBUTTON: check_in_group(hwnd); break;
    default: break;
    }
    notify_parent(hwnd, BN_CLICKED);
}

void start_press(HWND hwnd, Press how) {
    Button& b = button_of(hwnd);
    b.press = how;
    set_pushed(hwnd, true);
}

// Ends a press; the click happens only when it ended over the button.
void end_press(HWND hwnd, bool clicked) {
    Button& b = button_of(hwnd);
    Press how = b.press;
    if (how == Press::none)
        return;
    b.press = Press::none;
    if (how == Press::mouse && GetCapture() == hwnd)
        ReleaseCapture();
    set_pushed(hwnd, false);
    if (clicked)
        click(hwnd);
}

bool inside(HWND hwnd, LPARAM point) {
    RECT r;
    GetClientRect(hwnd, &r);
    POINT p { static_cast<short>(LOWORD(static_cast<DWORD>(point))), static_cast<short>(HIWORD(static_cast<DWORD>(point))) };
    return PtInRect(&r, p) != FALSE;
}

LRESULT dialog_code(int type) {
    switch (button_kind(static_cast<DWORD>(type))) {
    case ButtonKind::push: return DLGC_BUTTON | (type == BS_DEFPUSHBUTTON ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
    case ButtonKind::radio: return DLGC_BUTTON | DLGC_RADIOBUTTON;
    case ButtonKind::group_box: return DLGC_STATIC;
    default: return DLGC_BUTTON;
    }
}

void mouse_press(HWND hwnd) {
    // The capture first: the focus rule of radio buttons below tells a
    // press from the keyboard by it.
    SetCapture(hwnd);
    SetFocus(hwnd);
    start_press(hwnd, Press::mouse);
}

} // namespace

ButtonKind button_kind(DWORD style) {
    switch (style & 0x0F) {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_3STATE:
    case BS_AUTO3STATE: return ButtonKind::check_box;
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON: return ButtonKind::radio;
    case BS_GROUPBOX: return ButtonKind::group_box;
    case BS_OWNERDRAW: return ButtonKind::owner_draw;
    default: return ButtonKind::push;
    }
}

LRESULT button_proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    int type = type_of(hwnd);
    switch (msg) {
    case WM_NCCREATE:
        button_of(hwnd) = Button {};
        return DefWindowProc(hwnd, msg, wParam, lParam);
    case WM_NCDESTROY:
        buttons().erase(hwnd);
        return DefWindowProc(hwnd, msg, wParam, lParam);
    case WM_GETDLGCODE: return dialog_code(type);
    case WM_NCHITTEST:
        // A group box lets the mouse through to what lies under it.
        if (type == BS_GROUPBOX)
            return HTTRANSPARENT;
        return DefWindowProc(hwnd, msg, wParam, lParam);
    case WM_ERASEBKGND: return 1; // painting covers the whole button
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        if (dc)
            paint_button(hwnd, dc, button_of(hwnd).shown, ODA_DRAWENTIRE);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_SETTEXT: {
        LRESULT done = DefWindowProc(hwnd, msg, wParam, lParam);
        redraw_now(hwnd, ODA_DRAWENTIRE);
        return done;
    }
    case WM_ENABLE: redraw_now(hwnd, ODA_DRAWENTIRE); return 0;
    case WM_SETFONT:
        set_control_font(hwnd, static_cast<HFONT>(wParam));
        if (LOWORD(static_cast<DWORD>(lParam)))
            redraw_now(hwnd, ODA_DRAWENTIRE);
        return 0;
    case WM_GETFONT: return control_font(hwnd);
    case WM_SETFOCUS:
        button_of(hwnd).shown.focus = true;
        redraw_now(hwnd, ODA_FOCUS);
        // A radio button reached by the keyboard (not pressed by the mouse)
        // is clicked when it was clear, so that moving through a group
        // with the arrows chooses.
        if (is_radio(type) && GetCapture() != hwnd && !button_of(hwnd).shown.check && IsWindowEnabled(hwnd))
            click(hwnd);
        return 0;
    case WM_KILLFOCUS:
        end_press(hwnd, false);
        button_of(hwnd).shown.focus = false;
        redraw_now(hwnd, ODA_FOCUS);
        return 0;
    case WM_CANCELMODE: end_press(hwnd, false); return 0;
    case WM_LBUTTONDBLCLK:
        // Radio and owner-drawn buttons report the double click; the others
        // take it as a press.
        if (is_radio(type) || type == BS_OWNERDRAW) {
            notify_parent(hwnd, BN_DOUBLECLICKED);
            return 0;
        }
        if (type != BS_GROUPBOX)
            mouse_press(hwnd);
        return 0;
    case WM_LBUTTONDOWN:
        if (type != BS_GROUPBOX)
            mouse_press(hwnd);
        return 0;
    case WM_MOUSEMOVE:
        if (button_of(hwnd).press == Press::mouse)
            set_pushed(hwnd, inside(hwnd, lParam));
        return 0;
    case WM_LBUTTONUP:
        if (button_of(hwnd).press == Press::mouse)
            end_press(hwnd, inside(hwnd, lParam));
        return 0;
    case WM_KEYDOWN:
        if (wParam != VK_SPACE)
            return DefWindowProc(hwnd, msg, wParam, lParam);
        if (button_of(hwnd).press == Press::none && type != BS_GROUPBOX)
            start_press(hwnd, Press::key);
        return 0;
    case WM_KEYUP:
        if (wParam != VK_SPACE)
            return DefWindowProc(hwnd, msg, wParam, lParam);
        if (button_of(hwnd).press == Press::key)
            end_press(hwnd, true);
        return 0;
    case BM_GETCHECK: return button_of(hwnd).shown.check;
    case BM_SETCHECK: set_check(hwnd, wParam); return 0;
    case BM_GETSTATE: {
        const ButtonState& s = button_of(hwnd).shown;
        return s.check | (s.pushed ? 0x0004 : 0) | (s.focus ? 0x0008 : 0);
    }
    case BM_SETSTATE: set_pushed(hwnd, wParam != 0); return 0;
    case BM_SETSTYLE: {
        DWORD style = style_of(hwnd);
        SetWindowLong(hwnd, GWL_STYLE, static_cast<LONG>((style & ~0x0FUL) | (wParam & 0x0F)));
        if (LOWORD(static_cast<DWORD>(lParam)))
            redraw_now(hwnd, ODA_DRAWENTIRE);
        return 0;
    }
    default: return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

} // namespace controls
