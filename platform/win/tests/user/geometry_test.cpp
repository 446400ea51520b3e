// Positions, sizes, the non-client frame, show states and placement.
#include "window_fixture.h"

#include "display/backend_choice.h"

using w16test::WindowTest;

TEST_F(WindowTest, ClientAreaIsTheWindowLessItsFrame) {
    struct Case {
        DWORD style;
        RECT client; // for a 200 x 100 window
    };
    // A border takes 1 pixel a side (200 - 2 = 198), and a caption 19 more rows (98 - 19 = 79).
    // The thick and dialog frames take 4 a side (200 - 8 = 192), and with a caption the height is
    // 100 - 8 - 19 = 73. Each scroll bar takes 17.
    const Case cases[] = {
        { WS_POPUP, { 0, 0, 200, 100 } },
        { WS_POPUP | WS_BORDER, { 0, 0, 198, 98 } },
        { WS_OVERLAPPED, { 0, 0, 198, 79 } },                      // caption and border
        { WS_OVERLAPPEDWINDOW, { 0, 0, 192, 73 } },                // thick frame
        { WS_POPUP | WS_DLGFRAME, { 0, 0, 192, 92 } },
        { WS_POPUP | WS_VSCROLL | WS_HSCROLL, { 0, 0, 183, 83 } },
    };
    for (const Case& c : cases) {
        HWND hwnd = make(c.style);
        RECT r;
        GetClientRect(hwnd, &r);
        EXPECT_TRUE(EqualRect(&r, &c.client)) << std::hex << c.style << ": " << std::dec << r.right << "x" << r.bottom;
        DestroyWindow(hwnd);
    }
}

TEST_F(WindowTest, ChildCoordinatesAreRelativeToTheParentClientArea) {
    HWND parent = make(WS_POPUP | WS_BORDER, 0, 0, 100, 50, 300, 200);
    HWND child = make(WS_CHILD | WS_BORDER, parent, 1, 10, 20, 50, 30);
    RECT r;
    GetWindowRect(child, &r);
    // The parent's client area starts 1 pixel inside its border, at 101,51. Adding the child's
    // 10,20 gives 111,71, and its size of 50 by 30 gives the far corner 161,101.
    RECT expected { 111, 71, 161, 101 };
    EXPECT_TRUE(EqualRect(&r, &expected));
    // One pixel past the child's corner at 111,71, which is its client origin inside the border.
    POINT p { 112, 72 };
    ScreenToClient(child, &p);
    EXPECT_EQ(p.x, 0);
    EXPECT_EQ(p.y, 0);
    // p is now 0,0, so this yields the parent's own client origin on the screen.
    ClientToScreen(parent, &p);
    EXPECT_EQ(p.x, 101);
    EXPECT_EQ(p.y, 51);
}

TEST_F(WindowTest, MoveWindowSendsSizeAndMoveWithClientValues) {
    HWND hwnd = make(WS_POPUP | WS_BORDER);
    take();
    MoveWindow(hwnd, 5, 6, 52, 42, TRUE);
    // Neither expected value is -1, so a message that never comes fails the checks below.
    LPARAM size = -1, move = -1;
    for (auto& s : take()) {
        if (s.msg == WM_SIZE)
            size = s.lParam;
        if (s.msg == WM_MOVE)
            move = s.lParam;
    }
    // Both messages speak of the client area: the size is 52 - 2 by 42 - 2, and the position is 5
    // + 1, 6 + 1, inside the border.
    EXPECT_EQ(size, MAKELONG(50, 40));
    EXPECT_EQ(move, MAKELONG(6, 7));
    take();
    MoveWindow(hwnd, 5, 6, 52, 42, TRUE);
    EXPECT_EQ(numbers(take()).size(), 3u) << "no WM_SIZE or WM_MOVE when nothing changed";
}

TEST_F(WindowTest, MaximizeAndRestoreKeepTheNormalPlacement) {
    HWND hwnd = make(WS_OVERLAPPEDWINDOW, 0, 0, 30, 40, 300, 200);
    ShowWindow(hwnd, SW_SHOWMAXIMIZED);
    EXPECT_TRUE(IsZoomed(hwnd));
    RECT client;
    GetClientRect(hwnd, &client);
    // The client area alone spans the screen's width, so the side frames of a maximized window
    // take nothing from it.
    EXPECT_EQ(client.right, display::headless_screen_setting().width);
    WINDOWPLACEMENT wp {};
    ASSERT_TRUE(GetWindowPlacement(hwnd, &wp));
    EXPECT_EQ(wp.showCmd, static_cast<UINT>(SW_SHOWMAXIMIZED));
    // The rectangle given at creation, as corners: 30 + 300 and 40 + 200. It has to survive both
    // maximizing and minimizing, since restoring relies on it.
    RECT normal { 30, 40, 330, 240 };
    EXPECT_TRUE(EqualRect(&wp.rcNormalPosition, &normal));
    ShowWindow(hwnd, SW_RESTORE);
    RECT r;
    GetWindowRect(hwnd, &r);
    EXPECT_TRUE(EqualRect(&r, &normal));
    EXPECT_FALSE(IsZoomed(hwnd));
    ShowWindow(hwnd, SW_MINIMIZE);
    EXPECT_TRUE(IsIconic(hwnd));
    GetWindowPlacement(hwnd, &wp);
    EXPECT_EQ(wp.showCmd, static_cast<UINT>(SW_SHOWMINIMIZED));
    EXPECT_TRUE(EqualRect(&wp.rcNormalPosition, &normal));
}

TEST_F(WindowTest, ShowWindowReportsThePreviousVisibility) {
    HWND parent = make(WS_OVERLAPPED);
    HWND child = make(WS_CHILD | WS_VISIBLE, parent, 1);
    EXPECT_FALSE(IsWindowVisible(child)) << "its parent is hidden";
    // The result is the visibility before the call, not whether the call worked: FALSE on the
    // first show, TRUE on the second.
    EXPECT_FALSE(ShowWindow(parent, SW_SHOW));
    EXPECT_TRUE(IsWindowVisible(child));
    EXPECT_TRUE(ShowWindow(parent, SW_SHOW));
    EXPECT_TRUE(ShowWindow(parent, SW_HIDE));
    EXPECT_FALSE(IsWindowVisible(parent));
    EXPECT_FALSE(ShowWindow(parent, SW_HIDE));
}

TEST_F(WindowTest, SetWindowPlacementMovesTheNormalRectangle) {
    HWND hwnd = make(WS_OVERLAPPEDWINDOW);
    WINDOWPLACEMENT wp {};
    // The structure carries its own size, which the caller sets before passing it in.
    wp.length = sizeof wp;
    wp.showCmd = SW_SHOWNORMAL;
    wp.rcNormalPosition = RECT { 50, 60, 250, 160 };
    ASSERT_TRUE(SetWindowPlacement(hwnd, &wp));
    RECT r;
    GetWindowRect(hwnd, &r);
    EXPECT_TRUE(EqualRect(&r, &wp.rcNormalPosition));
    // The window was made without WS_VISIBLE, so it is SW_SHOWNORMAL in the placement that shows
    // it.
    EXPECT_TRUE(IsWindowVisible(hwnd));
}
