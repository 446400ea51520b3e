// The menu tests' windows, input and message lines.
#include "menu_fixture.h"

#include "menus/menu_layout.h"
#include "user/frame_layout.h"

#include <cstdio>

namespace w16test {

// Builds windows with menus, puts keys and mouse messages in for them, and turns what the window
// was sent into lines a test can compare. Injected input waits for a pump, so a test can put in a
// whole sequence first and read the lines afterwards. Item positions come from the layout code, so
// they need a live window with a menu, but the popup need not be open yet.
HWND MenuTest::make_with_menu(HMENU menu, int cx, int cy, DWORD style) {
    HWND hwnd = make_brushed(static_cast<HBRUSH>(COLOR_WINDOW + 1), style, 0, 20, 20, cx, cy);
    SetWindowText(hwnd, "Menus");
    SetMenu(hwnd, menu);
    w16drive::pump();
    return hwnd;
}

void MenuTest::key(HWND hwnd, WPARAM vk, bool alt) {
    LPARAM context = alt ? 0x20000000 : 0;
    // Bit 29 of lParam says Alt is held and goes with the SYS messages. The release also sets bits
    // 30 and 31, was down and going up, over a repeat count of 1.
    w16drive::inject_key(hwnd, alt ? WM_SYSKEYDOWN : WM_KEYDOWN, vk, 1 | context);
    w16drive::inject_key(hwnd, alt ? WM_SYSKEYUP : WM_KEYUP, vk, static_cast<LPARAM>(0xC0000001u) | context);
}

void MenuTest::alt(HWND hwnd) {
    w16drive::inject_key(hwnd, WM_SYSKEYDOWN, VK_MENU, 0x20000001);
    // Alt is already up here, so unlike the press its release carries no context bit.
    w16drive::inject_key(hwnd, WM_SYSKEYUP, VK_MENU, static_cast<LPARAM>(0xC0000001u));
}

void MenuTest::mouse(HWND hwnd, UINT msg, POINT screen) { w16drive::inject_mouse(hwnd, msg, screen); }

static RECT bar_rect(HWND hwnd, int index) {
    user::Window* w = user::WindowManager::get().find_live(hwnd);
    RECT bar = user::frame_layout(*w).menu_bar;
    // The last pixel row of the bar is the line under it, which belongs to no item.
    bar.bottom -= 1;
    RECT r = menus::bar_item_rects(*menus::find_menu(GetMenu(hwnd)), bar)[static_cast<std::size_t>(index)];
    RECT window;
    GetWindowRect(hwnd, &window);
    OffsetRect(&r, window.left, window.top);
    return r;
}

POINT MenuTest::bar_item(HWND hwnd, int index) {
    RECT r = bar_rect(hwnd, index);
    return POINT { (r.left + r.right) / 2, (r.top + r.bottom) / 2 };
}

POINT MenuTest::popup_item(HWND hwnd, int entry, int index) {
    RECT under = bar_rect(hwnd, entry);
    HMENU popup = GetSubMenu(GetMenu(hwnd), entry);
    RECT item = menus::popup_layout(*menus::find_menu(popup)).items[static_cast<std::size_t>(index)];
    int border = GetSystemMetrics(SM_CXBORDER);
    // Items are laid out from inside the popup's border, so the border is added to the lower left
    // corner of the bar item.
    return POINT { under.left + border + (item.left + item.right) / 2, under.bottom + border + (item.top + item.bottom) / 2 };
}

std::vector<std::string> MenuTest::menu_lines(const std::vector<Seen>& seen) {
    std::vector<std::string> lines;
    char text[64];
    for (const Seen& s : seen) {
        WORD lo = LOWORD(static_cast<DWORD>(s.lParam)), hi = HIWORD(static_cast<DWORD>(s.lParam));
        switch (s.msg) {
        case WM_INITMENU: lines.emplace_back("init"); break;
        case WM_INITMENUPOPUP:
            std::snprintf(text, sizeof text, "popup %u%s", lo, hi ? " sys" : "");
            lines.emplace_back(text);
            break;
        case WM_MENUSELECT:
            // 0xFFFF has the MF_POPUP bit set too, so the closing message must be tested before
            // the popup case.
            if (lo == 0xFFFF)
                std::snprintf(text, sizeof text, "close");
            else if (lo & MF_POPUP)
                std::snprintf(text, sizeof text, "select popup%s", (lo & MF_SYSMENU) ? " sys" : "");
            else
                std::snprintf(text, sizeof text, s.wParam >= 0xF000 ? "select %X" : "select %u", s.wParam);
            lines.emplace_back(text);
            break;
        case WM_COMMAND:
            std::snprintf(text, sizeof text, "%s %u", hi == 1 ? "accel" : "command", s.wParam);
            lines.emplace_back(text);
            break;
        case WM_SYSCOMMAND:
            // The low four bits are no part of the command. The two commands that start a menu are
            // left out of the lines.
            if ((s.wParam & 0xFFF0) != SC_KEYMENU && (s.wParam & 0xFFF0) != SC_MOUSEMENU) {
                std::snprintf(text, sizeof text, "syscommand %X", s.wParam);
                lines.emplace_back(text);
            }
            break;
        case WM_MENUCHAR:
            std::snprintf(text, sizeof text, "menuchar %c", static_cast<char>(s.wParam));
            lines.emplace_back(text);
            break;
        default: break;
        }
    }
    return lines;
}

std::vector<HWND> MenuTest::popups() {
    std::vector<HWND> out;
    // Each match goes in at the front, which reverses the order top_windows gives.
    for (const auto& w : w16drive::top_windows())
        if (w.class_name == "#32768" && w.visible)
            out.insert(out.begin(), w.hwnd);
    return out;
}

} // namespace w16test
