// Notifications, colours and fonts of the controls, shared by every
// control class.
#include "controls/control_common.h"

#include "user/window_manager.h"

namespace controls {

void notify_parent(HWND control, WORD code) {
    HWND parent = GetParent(control);
    if (parent)
        SendMessage(parent, WM_COMMAND, static_cast<WPARAM>(GetDlgCtrlID(control)), MAKELPARAM(control, code));
}

HBRUSH control_brush(HWND control, HDC hdc, int kind) {
    HWND parent = GetParent(control);
    LPARAM lp = MAKELPARAM(control, kind);
    auto brush = static_cast<HBRUSH>(parent ? SendMessage(parent, WM_CTLCOLOR, hdc, lp) : 0);
    // Reached both without a parent and when the parent answered 0, so the caller has a brush
    // either way.
    if (!brush)
        brush = static_cast<HBRUSH>(DefWindowProc(control, WM_CTLCOLOR, hdc, lp));
    return brush;
}

HFONT control_font(HWND control) {
    user::Window* w = user::WindowManager::get().find(control);
    return w ? w->font : HFONT { 0 };
}

void set_control_font(HWND control, HFONT font) {
    if (user::Window* w = user::WindowManager::get().find_live(control))
        w->font = font;
}

HFONT select_control_font(HWND control, HDC hdc) {
    HFONT font = control_font(control);
    // SelectObject returns the font it displaced. The caller needs that handle to put the DC back
    // as it was; a stored font of 0 selects the system font.
    return static_cast<HFONT>(SelectObject(hdc, font ? font : GetStockObject(SYSTEM_FONT)));
}

std::string control_text(HWND control) {
    user::Window* w = user::WindowManager::get().find(control);
    return w ? w->text : std::string {};
}

} // namespace controls
