// Dialog windows from templates: the template's font and the base units it
// gives, its menu, the dialog placed in pixels on the screen, the controls
// created in the template's order, then WM_INITDIALOG and its focus rule.
#include "dialogs/dialog_builder.h"

#include "win/gdi.h"
#include "win/kernel.h"

#include "dialogs/dialog_focus.h"
#include "dialogs/dialog_state.h"
#include "user/window_manager.h"

#include <algorithm>
#include <cstring>

namespace dialogs {
namespace {

constexpr const char* dialog_class_name = "#32770";

// The template's font (DS_SETFONT): its face at its point size on the
// screen, bold as dialog text is drawn.
HFONT template_font(const res::Dialog& t) {
    if (!(t.style & DS_SETFONT) || !t.font_size || !t.font_face)
        return 0;
    HDC screen = GetDC(0);
    LOGFONT lf {};
    lf.lfHeight = -MulDiv(t.font_size, GetDeviceCaps(screen, LOGPIXELSY), 72);
    ReleaseDC(0, screen);
    lf.lfWeight = FW_BOLD;
    lf.lfCharSet = ANSI_CHARSET;
    std::strncpy(lf.lfFaceName, t.font_face, LF_FACESIZE - 1);
    return CreateFontIndirect(&lf);
}

// The pixels of 4 horizontal and 8 vertical dialog units: the font's
// average character width and height, the system font's without one.
void base_units(HFONT font, int& x, int& y) {
    if (!font) {
        DWORD units = GetDialogBaseUnits();
        x = LOWORD(units);
        y = HIWORD(units);
        return;
    }
    HDC dc = CreateCompatibleDC(0);
    HGDIOBJ old = SelectObject(dc, font);
    TEXTMETRIC tm {};
    GetTextMetrics(dc, &tm);
    SelectObject(dc, old);
    DeleteDC(dc);
    x = tm.tmAveCharWidth;
    y = tm.tmHeight;
}

// The template's menu, the menu bar of a top-level dialog; 0 without one
// (and while the layer is built without menus).
#if __has_include("win/user_menus.h")
HMENU template_menu(HINSTANCE instance, const res::Dialog& t) {
    if ((t.style & WS_CHILD) || (!t.menu.number && !t.menu.name))
        return 0;
    return LoadMenu(instance, t.menu.name ? t.menu.name : MAKEINTRESOURCE(t.menu.number));
}
void drop_menu(HMENU menu) {
    if (menu)
        DestroyMenu(menu);
}
#else
HMENU template_menu(HINSTANCE, const res::Dialog&) { return 0; }
void drop_menu(HMENU) {}
#endif

RECT to_pixels(const DialogState& s, int x, int y, int cx, int cy) {
    RECT r { x, y, x + cx, y + cy };
    r.left = MulDiv(r.left, s.base_x, 4);
    r.right = MulDiv(r.right, s.base_x, 4);
    r.top = MulDiv(r.top, s.base_y, 8);
    r.bottom = MulDiv(r.bottom, s.base_y, 8);
    return r;
}

// The window rectangle of a dialog whose client area is `client`, relative
// to the owner's client area (or the screen with DS_ABSALIGN), kept on the
// screen when it is a top-level window.
RECT place_dialog(RECT client, DWORD style, DWORD ex_style, bool menu, HWND parent) {
    RECT frame = user::frame_for(style, ex_style);
    if (menu)
        frame.top += GetSystemMetrics(SM_CYMENU);
    RECT r { client.left - frame.left, client.top - frame.top, client.right + frame.right,
             client.bottom + frame.bottom };
    if (style & WS_CHILD)
        return r;
    if (parent && IsWindow(parent) && !(style & DS_ABSALIGN)) {
        POINT origin { 0, 0 };
        ClientToScreen(parent, &origin);
        OffsetRect(&r, origin.x, origin.y);
    }
    const int screen_x = GetSystemMetrics(SM_CXSCREEN), screen_y = GetSystemMetrics(SM_CYSCREEN);
    OffsetRect(&r, std::min(0, static_cast<int>(screen_x - r.right)), std::min(0, static_cast<int>(screen_y - r.bottom)));
    OffsetRect(&r, std::max(0, static_cast<int>(-r.left)), std::max(0, static_cast<int>(-r.top)));
    return r;
}

// Creates the controls in the template's order, which is their Z order and
// the order of Tab; false when one cannot be made.
bool create_controls(HWND dialog, HINSTANCE instance, const res::Dialog& t) {
    for (const res::DialogControl& c : t.controls) {
        DialogState* s = dialog_state(dialog);
        if (!s)
            return false; // the dialog went away while a control was made
        RECT r = to_pixels(*s, c.x, c.y, c.cx, c.cy);
        HFONT font = s->font;
        HWND control = CreateWindowEx(c.ex_style | WS_EX_NOPARENTNOTIFY, c.class_name, c.text ? c.text : "",
                                      c.style | WS_CHILD, r.left, r.top, r.right - r.left, r.bottom - r.top, dialog,
                                      static_cast<HMENU>(c.id), instance, nullptr);
        if (!control)
            return false;
        SetWindowPos(control, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOREDRAW);
        if (font)
            SendMessage(control, WM_SETFONT, font, FALSE);
        s = dialog_state(dialog);
        if (s && !s->default_id && (dialog_code(control) & DLGC_DEFPUSHBUTTON))
            s->default_id = c.id;
    }
    return dialog_state(dialog) != nullptr;
}

} // namespace

HWND create_dialog(HINSTANCE instance, const res::Dialog& t, HWND parent, DLGPROC proc, LPARAM param) {
    HFONT font = template_font(t);
    DialogState units;
    base_units(font, units.base_x, units.base_y);
    DWORD style = t.style;
    DWORD ex_style = t.ex_style | ((style & DS_MODALFRAME) ? WS_EX_DLGMODALFRAME : 0);
    HMENU menu = template_menu(instance, t);
    RECT r = place_dialog(to_pixels(units, t.x, t.y, t.cx, t.cy), style, ex_style, menu != 0, parent);
    HWND dialog = CreateWindowEx(ex_style, t.class_name ? t.class_name : dialog_class_name,
                                 t.caption ? t.caption : "", style & ~WS_VISIBLE, r.left, r.top, r.right - r.left,
                                 r.bottom - r.top, parent, menu, instance, nullptr);
    if (!dialog) {
        drop_menu(menu);
        if (font)
            DeleteObject(font);
        return 0;
    }
    DialogState& s = attach_dialog(dialog);
    s.proc = proc;
    s.font = font;
    s.base_x = units.base_x;
    s.base_y = units.base_y;
    if (font)
        SendMessage(dialog, WM_SETFONT, font, FALSE);
    if (!create_controls(dialog, instance, t)) {
        DestroyWindow(dialog);
        detach_dialog(dialog);
        return 0;
    }
    HWND first = GetNextDlgTabItem(dialog, 0, FALSE);
    if (SendMessage(dialog, WM_INITDIALOG, first, param) && first && IsWindow(first))
        focus_control(dialog, first);
    if (!dialog_state(dialog))
        return 0; // the dialog destroyed itself during WM_INITDIALOG
    if (style & WS_VISIBLE)
        ShowWindow(dialog, SW_SHOWNORMAL);
    return IsWindow(dialog) ? dialog : HWND { 0 };
}

} // namespace dialogs
