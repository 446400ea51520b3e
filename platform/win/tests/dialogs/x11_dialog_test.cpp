// A modal dialog on a private X server, driven end to end by XTest keys:
// Tab to the check box, Space to check it, Enter for the default button.
#include "dialog_fixture.h"

#include "display/x11_backend.h"
#include "user/display_link.h"
#include "xvfb_server.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>


namespace w16test {
namespace {

Display* g_x = nullptr;
bool g_typed = false;
int g_focus_at_ok = 0;
UINT g_checked_at_ok = 0;

void tap(KeySym key) {
    KeyCode code = XKeysymToKeycode(g_x, key);
    XTestFakeKeyEvent(g_x, code, True, CurrentTime);
    XTestFakeKeyEvent(g_x, code, False, CurrentTime);
}

// Once the dialog's X window is on the screen, the test gives it the X
// focus as a window manager would, and types.
void type_when_shown(HWND dialog) {
    display::Backend* backend = user::display_backend();
    if (g_typed || !backend)
        return;
    auto window = static_cast<::Window>(display::x11_window_of(*backend, dialog));
    XWindowAttributes a {};
    if (!window || !XGetWindowAttributes(g_x, window, &a) || a.map_state != IsViewable)
        return;
    XSetInputFocus(g_x, window, RevertToParent, CurrentTime);
    tap(XK_Tab);
    tap(XK_space);
    tap(XK_Return);
    XFlush(g_x);
    g_typed = true;
}

BOOL driven_procedure(HWND dialog, UINT msg, WPARAM wParam, LPARAM) {
    switch (msg) {
    case WM_INITDIALOG:
        SetTimer(dialog, 1, 50, nullptr);
        SetTimer(dialog, 2, 10000, nullptr); // the keys never came
        return TRUE;
    case WM_TIMER:
        if (wParam == 1)
            type_when_shown(dialog);
        else
            EndDialog(dialog, -2);
        return TRUE;
    case WM_COMMAND:
        if (wParam == IDOK) {
            g_focus_at_ok = GetDlgCtrlID(GetFocus());
            g_checked_at_ok = IsDlgButtonChecked(dialog, IDC_BOLD);
        }
        if (wParam == IDOK || wParam == IDCANCEL)
            EndDialog(dialog, static_cast<int>(wParam));
        return TRUE;
    default: return FALSE;
    }
}

class X11DialogTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        if (!XvfbServer::installed("Xvfb"))
            GTEST_SKIP() << "Xvfb is not installed";
        ASSERT_TRUE(m_server.start());
        m_server.use_for_windows();
        g_x = XOpenDisplay(m_server.display_name().c_str());
        ASSERT_NE(g_x, nullptr);
    }
    void TearDown() override {
        user::reset_display_link();
        if (g_x)
            XCloseDisplay(g_x);
        g_x = nullptr;
        DialogTest::TearDown();
    }
    XvfbServer m_server;
};

TEST_F(X11DialogTest, KeysThroughTheXServerEndTheDialogWithOk) {
    g_typed = false;
    EXPECT_EQ(DialogBox(0, MAKEINTRESOURCE(IDD_SMALL), 0, driven_procedure), IDOK);
    EXPECT_TRUE(g_typed);
    EXPECT_EQ(g_focus_at_ok, IDC_BOLD) << "Tab moved from the edit to the check box";
    EXPECT_EQ(g_checked_at_ok, 1u) << "Space checked it";
}

} // namespace
} // namespace w16test
