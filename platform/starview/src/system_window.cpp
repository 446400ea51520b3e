// SystemWindow: a top-level window's commands routed to its controls and
// menus, and its close box asked through Close.
#include "starview/system_window.h"

#include "starview/menu.h"
#include "win/user_owner_draw.h"

bool SystemWindow::Handle(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& answer) {
    switch (msg) {
    case WM_COMMAND: {
        HWND control = static_cast<HWND>(LOWORD(lParam));
        if (control && RouteToControl(control, msg, wParam, lParam, answer))
            return true;
        if (!control && Menu::Select(static_cast<std::uint16_t>(wParam)))
            return answer = 0, true;
        return false;
    }
    case WM_DRAWITEM: {
        const auto* item = static_cast<const DRAWITEMSTRUCT*>(FarPtrAddress(lParam));
        return item && RouteToControl(item->hwndItem, msg, wParam, lParam, answer);
    }
    case WM_CLOSE:
        Close();
        answer = 0;
        return true;
    default:
        return Window::Handle(msg, wParam, lParam, answer);
    }
}
