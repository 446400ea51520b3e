// What a dialog looks like: its background from WM_CTLCOLOR (CTLCOLOR_DLG),
// the window colour by default; the picture kept in docs/screens
// (W16_WRITE_SCREENS=1 writes it anew, to be looked at before it is kept).
#include "dialog_fixture.h"

#include "user/surfaces.h"

#include <cstdlib>
#include <filesystem>

namespace w16test {
namespace {

// The pixel (0x00RRGGBB) at a client point of a top-level window.
std::uint32_t client_pixel(HWND top, int x, int y) {
    RECT window;
    GetWindowRect(top, &window);
    POINT p { x, y };
    ClientToScreen(top, &p);
    return user::surface_of(top)->row(p.y - window.top)[p.x - window.left] & 0xFFFFFF;
}

HBRUSH g_brush = 0;

TEST_F(DialogTest, BackgroundIsTheWindowColourOrWhatCtlColorGives) {
    HWND dialog = open(IDD_SMALL);
    w16drive::pump();
    EXPECT_EQ(client_pixel(dialog, 2, 2), 0xFFFFFFu) << "COLOR_WINDOW";
    if (std::getenv("W16_WRITE_SCREENS")) {
        std::filesystem::create_directories(W16_SCREENS_DIR);
        EXPECT_TRUE(w16drive::save_shot(dialog, std::string(W16_SCREENS_DIR) + "/dialog.png"));
    }
    DestroyWindow(dialog);

    g_brush = CreateSolidBrush(RGB(192, 192, 192));
    answer = [](HWND self, UINT msg, WPARAM, LPARAM lParam) -> std::optional<BOOL> {
        if (msg == WM_CTLCOLOR && HIWORD(static_cast<DWORD>(lParam)) == CTLCOLOR_DLG &&
            static_cast<HWND>(LOWORD(static_cast<DWORD>(lParam))) == self)
            return static_cast<BOOL>(g_brush);
        return std::nullopt;
    };
    dialog = open(IDD_SMALL);
    w16drive::pump();
    EXPECT_EQ(client_pixel(dialog, 2, 2), 0xC0C0C0u) << "the procedure's brush";
    DestroyWindow(dialog);
    DeleteObject(g_brush);
}

} // namespace
} // namespace w16test
