// Static controls: the text kinds drawn on the parent's static colours with
// their alignment, wrapping and prefix rules, the rectangles and frames in
// the frame, desktop and window colours, icons; transparent to the mouse.
#include "controls/static.h"

#include "controls/control_common.h"
#include "user/system_colors.h"

#include <map>
#include <string>

namespace controls {
namespace {

// The icon each SS_ICON static shows (0 for none).
std::map<HWND, HICON>& icons() {
    static std::map<HWND, HICON> all;
    return all;
}

HICON icon_of(HWND hwnd) {
    auto it = icons().find(hwnd);
    return it == icons().end() ? HICON { 0 } : it->second;
}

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
    if (kind == SS_ICON) {
        FillRect(dc, &client, control_brush(hwnd, dc, CTLCOLOR_STATIC));
        DrawIcon(dc, 0, 0, icon_of(hwnd));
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

// An icon static shows the icon its text names, from the module that made
// it, and takes the icon's size.
void load_named_icon(HWND hwnd) {
    std::string name = control_text(hwnd);
    HICON icon = LoadIcon(GetWindowWord(hwnd, GWW_HINSTANCE), name.c_str());
    icons()[hwnd] = icon;
    if (icon)
        SetWindowPos(hwnd, 0, 0, 0, GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON),
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

HICON set_icon(HWND hwnd, HICON icon) {
    HICON old = icon_of(hwnd);
    icons()[hwnd] = icon;
    paint_now(hwnd);
    return old;
}

} // namespace

LRESULT static_proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    bool is_icon = (static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)) & 0x0F) == SS_ICON;
    switch (msg) {
    case WM_CREATE:
        if (is_icon)
            load_named_icon(hwnd);
        return 0;
    case WM_NCDESTROY:
        icons().erase(hwnd);
        return DefWindowProc(hwnd, msg, wParam, lParam);
    case STM_SETICON: return is_icon ? set_icon(hwnd, static_cast<HICON>(wParam)) : 0;
    case STM_GETICON: return is_icon ? icon_of(hwnd) : 0;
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
