// The status bar: a grey line along the bottom of its window with a sunken
// field holding the text, placed again whenever the window is resized.
#include "starview/status_bar.h"

#include "control_classes.h"

#include "win/kernel.h"
#include "win/gdi.h"

namespace {

// Paints a status bar and keeps it at the bottom of its parent. The constructor and PlaceAll
// position it, using a height taken from the screen font, and StatusBarProc draws the window text
// that SetText stores. PlaceAll has to run again when the parent's size changes, since the bar
// does not follow by itself.
long bar_height() {
    HDC screen = GetDC(0);
    TEXTMETRIC tm {};
    GetTextMetrics(screen, &tm);
    ReleaseDC(0, screen);
    // The 8 extra pixels leave room for the borders: a font 16 high gives a bar of 24, a field of
    // 24 - 3 - 2 = 19 and 17 inside its frame, enough for the text.
    return tm.tmHeight + 8;
}

// Dark lines at the left and top and light ones at the right and bottom make the field look
// sunken. Each LineTo starts where the last one ended, so the order of the calls matters.
void frame(HDC hdc, const RECT& r) {
    HPEN dark = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
    HPEN light = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNHIGHLIGHT));
    HGDIOBJ old = SelectObject(hdc, dark);
    MoveTo(hdc, r.left, r.bottom - 1);
    LineTo(hdc, r.left, r.top);
    LineTo(hdc, r.right - 1, r.top);
    SelectObject(hdc, light);
    LineTo(hdc, r.right - 1, r.bottom - 1);
    LineTo(hdc, r.left, r.bottom - 1);
    SelectObject(hdc, old);
    DeleteObject(dark);
    DeleteObject(light);
}

} // namespace

LRESULT CALLBACK StatusBarProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_PAINT) {
        PAINTSTRUCT ps {};
        HDC hdc = BeginPaint(hwnd, &ps);
        RECT r {};
        GetClientRect(hwnd, &r);
        HPEN line = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_WINDOWFRAME));
        HGDIOBJ old = SelectObject(hdc, line);
        MoveTo(hdc, r.left, r.top);
        LineTo(hdc, r.right, r.top);
        SelectObject(hdc, old);
        DeleteObject(line);
        RECT field { r.left + 2, r.top + 3, r.right - 2, r.bottom - 2 };
        frame(hdc, field);
        char text[512];
        // The buffer limits the drawn text to 511 characters; a longer one is cut.
        int n = GetWindowText(hwnd, text, sizeof text);
        SetBkMode(hdc, TRANSPARENT);
        SetTextColor(hdc, GetSysColor(COLOR_BTNTEXT));
        RECT inside { field.left + 4, field.top + 1, field.right - 4, field.bottom - 1 };
        DrawText(hdc, text, n, &inside, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        EndPaint(hwnd, &ps);
        return 0;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

StatusBar::StatusBar(Window* parent) : Control(parent, STATUS_BAR_CLASS, WS_CLIPSIBLINGS) {
    if (parent)
        PlaceAll(parent->GetHandle());
}

void StatusBar::SetText(const String& text) {
    Control::SetText(text);
    // The text is drawn in WM_PAINT, so a new one needs a repaint to show.
    Invalidate();
}

long StatusBar::GetHeight() const { return bar_height(); }

// Bars are recognised by window class, so no StatusBar object is needed. With a client height of
// 200 and a bar of 24, the bar's top is at 176.
void StatusBar::PlaceAll(HWND parent) {
    RECT client {};
    GetClientRect(parent, &client);
    long height = bar_height();
    char name[32];
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (GetClassName(child, name, sizeof name) && lstrcmpi(name, STATUS_BAR_CLASS) == 0)
            // Above the siblings it covers, which the window sizes to the
            // rest of its area.
            SetWindowPos(child, HWND_TOP, 0, client.bottom - static_cast<int>(height), client.right,
                         static_cast<int>(height), SWP_NOACTIVATE);
}
