// The program's caret: its window, shape, place and hide count, drawn by
// inverting its rectangle through a window DC and blinking on a timer of
// the layer on the caret's window.
#include "user/caret.h"

#include "user/window_dc.h"
#include "user/window_manager.h"
#include "win/gdi.h"
#include "win/profile.h"

namespace user {
namespace {

// The layer's own timer on the caret's window; programs use small ids.
constexpr UINT k_blink_timer = 0xFFC1;

struct Caret {
    HWND hwnd { 0 };
    bool grey { false };
    int width { 0 };
    int height { 0 };
    POINT pos {};
    int hidden { 1 };       // shown at 0
    int suspended { 0 };    // taken off for painting
    bool drawn { false };   // inverted on the pixels now
    UINT blink_ms { 0 };    // 0 until read from WIN.INI
};

Caret& caret() {
    static Caret c;
    return c;
}

UINT blink_time() {
    Caret& c = caret();
    if (c.blink_ms == 0)
        c.blink_ms = GetProfileInt("windows", "CursorBlinkRate", 530);
    if (c.blink_ms == 0)
        c.blink_ms = 530;
    return c.blink_ms;
}

void invert() {
    Caret& c = caret();
    Window* w = WindowManager::get().find_live(c.hwnd);
    if (!w)
        return;
    HDC dc = open_window_dc(*w, true);
    if (c.grey) {
        HBRUSH b = CreateSolidBrush(RGB(128, 128, 128));
        HGDIOBJ old = SelectObject(dc, b);
        PatBlt(dc, c.pos.x, c.pos.y, c.width, c.height, PATINVERT);
        SelectObject(dc, old);
        DeleteObject(b);
    } else {
        PatBlt(dc, c.pos.x, c.pos.y, c.width, c.height, DSTINVERT);
    }
    close_window_dc(dc);
    c.drawn = !c.drawn;
}

bool visible() {
    Caret& c = caret();
    return c.hwnd && c.hidden == 0 && c.suspended == 0;
}

void take_off() {
    if (caret().drawn)
        invert();
}

void blink(HWND, UINT, UINT, DWORD) {
    if (visible())
        invert();
}

// Starts the blink over from "drawn", as after a move or a show.
void restart() {
    Caret& c = caret();
    if (!c.hwnd)
        return;
    if (visible() && !c.drawn)
        invert();
    SetTimer(c.hwnd, k_blink_timer, blink_time(), blink);
}

} // namespace

void caret_suspend(HWND hwnd) {
    Caret& c = caret();
    if (c.hwnd && c.hwnd == hwnd) {
        take_off();
        ++c.suspended;
    }
}

void caret_restore(HWND hwnd) {
    Caret& c = caret();
    if (c.hwnd && c.hwnd == hwnd && c.suspended > 0 && --c.suspended == 0)
        restart();
}

void forget_caret_of(HWND hwnd) {
    if (caret().hwnd == hwnd)
        caret().hwnd = 0;
}

void reset_caret() { caret() = Caret {}; }

} // namespace user

using user::caret;

void CreateCaret(HWND hwnd, HBITMAP bitmap, int width, int height) {
    if (!user::WindowManager::get().find_live(hwnd))
        return;
    DestroyCaret();
    user::Caret& c = caret();
    c.hwnd = hwnd;
    c.grey = bitmap == 1;
    c.width = width > 0 ? width : GetSystemMetrics(SM_CXBORDER);
    c.height = height > 0 ? height : GetSystemMetrics(SM_CYBORDER);
    c.pos = POINT {};
    c.hidden = 1;
    c.suspended = 0;
    c.drawn = false;
}

void DestroyCaret() {
    user::Caret& c = caret();
    if (!c.hwnd)
        return;
    user::take_off();
    KillTimer(c.hwnd, user::k_blink_timer);
    c.hwnd = 0;
}

void SetCaretPos(int x, int y) {
    user::Caret& c = caret();
    if (!c.hwnd)
        return;
    user::take_off();
    c.pos = POINT { x, y };
    user::restart();
}

void GetCaretPos(LPPOINT pt) {
    if (pt)
        *pt = caret().pos;
}

void ShowCaret(HWND hwnd) {
    user::Caret& c = caret();
    if (!c.hwnd || (hwnd && hwnd != c.hwnd) || c.hidden == 0)
        return;
    if (--c.hidden == 0)
        user::restart();
}

void HideCaret(HWND hwnd) {
    user::Caret& c = caret();
    if (!c.hwnd || (hwnd && hwnd != c.hwnd))
        return;
    user::take_off();
    ++c.hidden;
}

void SetCaretBlinkTime(UINT ms) {
    caret().blink_ms = ms ? ms : 530;
    user::restart();
}

UINT GetCaretBlinkTime() { return user::blink_time(); }
