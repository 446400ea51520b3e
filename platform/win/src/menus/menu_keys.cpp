// The keys that reach the menus through DefWindowProc: Alt pressed and
// released alone or F10 selects the bar, Alt with a character opens its
// menu (Alt+Space the system menu), Alt+F4 closes the window.
#include "menus/menu_frame.h"

namespace menus {
namespace {

// Alt went down and no other key since: its release selects the bar.
bool g_alt_alone = false;

HWND top_of(HWND hwnd) {
    while (hwnd && (GetWindowLong(hwnd, GWL_STYLE) & WS_CHILD) && GetParent(hwnd))
        hwnd = GetParent(hwnd);
    return hwnd;
}

constexpr LPARAM k_previous_down = 0x40000000;
constexpr LPARAM k_alt_held = 0x20000000;
constexpr WPARAM k_vk_f4 = VK_F1 + 3;

} // namespace

bool system_key(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_SYSKEYDOWN:
        if (wParam == VK_MENU) {
            if (!(lParam & k_previous_down))
                g_alt_alone = true;
            return true;
        }
        g_alt_alone = false;
        if (wParam == k_vk_f4 && (lParam & k_alt_held) && !(lParam & k_previous_down)) {
            PostMessage(top_of(hwnd), WM_SYSCOMMAND, SC_CLOSE, 0);
            return true;
        }
        return wParam == VK_F10;
    case WM_SYSKEYUP:
        if ((wParam == VK_MENU && g_alt_alone) || wParam == VK_F10) {
            g_alt_alone = false;
            SendMessage(top_of(hwnd), WM_SYSCOMMAND, SC_KEYMENU, 0);
            return true;
        }
        return false;
    case WM_KEYDOWN: g_alt_alone = false; return false;
    case WM_SYSCHAR:
        g_alt_alone = false;
        if (wParam == '\r' || wParam == 0x1B)
            return false;
        SendMessage(top_of(hwnd), WM_SYSCOMMAND, SC_KEYMENU, static_cast<LPARAM>(wParam & 0xFF));
        return true;
    default: return false;
    }
}

} // namespace menus
