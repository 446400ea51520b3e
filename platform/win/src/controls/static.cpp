// Static controls: the text kinds drawn on the parent's static colours with
// their alignment, wrapping and prefix rules, the rectangles and frames in
// the frame, desktop and window colours; transparent to the mouse.
#include "controls/static.h"

#include "controls/control_common.h"
#include "user/system_colors.h"

#include <string>

namespace controls {
namespace {

// The colour of a rectangle or frame: black the window-frame colour, grey
// the desktop's, white the window colour; -1 for the other kinds.
int shape_color(DWORD kind) {
    switch (kind) {
    case SS_BLACKRECT:
    case SS_BLACKFRAME: return COLOR_WINDOWFRAME;
    case SS_GRAYRECT:
    case SS_GRAYFRAME: return COLOR_BACKGROUND;
    case SS_WHITERECT:
    case SS_WHITEFRAME: return COLOR_WINDOW;
    default: return -1;
    }
}

bool is_frame(DWORD kind) { return kind == SS_BLACKFRAME || kind == SS_GRAYFRAME || kind == SS_WHITEFRAME; }

// DrawText's format for each text kind.
UINT text_format(DWORD style) {
    UINT format = (style & SS_NOPREFIX) ? DT_NOPREFIX : 0;
    switch (style & 0x0F) {
    case SS_CENTER: return format | DT_CENTER | DT_WORDBREAK | DT_EXPANDTABS;
    case SS_RIGHT: return format | DT_RIGHT | DT_WORDBREAK | DT_EXPANDTABS;
    case SS_LEFTNOWORDWRAP: return format | DT_LEFT | DT_EXPANDTABS;
    case SS_SIMPLE: return format | DT_LEFT | DT_SINGLELINE;
    default: return format | DT_LEFT | DT_WORDBREAK | DT_EXPANDTABS;
    }
}

bool is_text(DWORD kind) {
    return kind == SS_LEFT || kind == SS_CENTER || kind == SS_RIGHT || kind == SS_SIMPLE || kind == SS_LEFTNOWORDWRAP;
}

void paint(HWND hwnd, HDC dc) {
    RECT client;
    GetClientRect(hwnd, &client);
    DWORD style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
    DWORD kind = style & 0x0F;
    if (int color = shape_color(kind); color >= 0) {
        HBRUSH brush = user::system_color_brush(color);
        if (is_frame(kind))
            FrameRect(dc, &client, brush);
        else
            FillRect(dc, &client, brush);
        return;
    }
    if (!is_text(kind))
        return;
    int saved = SaveDC(dc);
    HBRUSH background = control_brush(hwnd, dc, CTLCOLOR_STATIC);
    FillRect(dc, &client, background);
    select_control_font(hwnd, dc);
    SetBkMode(dc, TRANSPARENT);
    if (!IsWindowEnabled(hwnd))
        SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    std::string text = control_text(hwnd);
    DrawText(dc, text.c_str(), static_cast<int>(text.size()), &client, text_format(style));
    RestoreDC(dc, saved);
}

void paint_now(HWND hwnd) {
    if (!IsWindowVisible(hwnd))
        return;
    if (HDC dc = GetDC(hwnd)) {
        paint(hwnd, dc);
        ReleaseDC(hwnd, dc);
    }
}

} // namespace

LRESULT static_proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_NCHITTEST: return HTTRANSPARENT;
    case WM_GETDLGCODE: return DLGC_STATIC;
    case WM_ERASEBKGND: return 1; // painting covers what it shows
    case WM_PAINT: {
        PAINTSTRUCT ps;
        if (HDC dc = BeginPaint(hwnd, &ps))
            paint(hwnd, dc);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_SETTEXT: {
        LRESULT done = DefWindowProc(hwnd, msg, wParam, lParam);
        paint_now(hwnd);
        return done;
    }
    case WM_ENABLE: paint_now(hwnd); return 0;
    case WM_SETFONT:
        set_control_font(hwnd, static_cast<HFONT>(wParam));
        if (LOWORD(static_cast<DWORD>(lParam)))
            paint_now(hwnd);
        return 0;
    case WM_GETFONT: return control_font(hwnd);
    default: return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

} // namespace controls
