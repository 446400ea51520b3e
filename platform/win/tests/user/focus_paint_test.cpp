// Focus, capture, enabling, activation, invalidation and painting.
#include "window_fixture.h"

using w16test::WindowTest;

TEST_F(WindowTest, SetFocusTellsBothWindows) {
    HWND top = make(WS_OVERLAPPED | WS_VISIBLE);
    HWND a = make(WS_CHILD | WS_VISIBLE, top, 1);
    HWND b = make(WS_CHILD | WS_VISIBLE, top, 2);
    SetFocus(a);
    // Drops the messages of creation and of the first SetFocus, so that the two counted below come
    // from the move from a to b alone.
    take();
    EXPECT_EQ(SetFocus(b), a);
    auto s = take();
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[0].hwnd, a);
    EXPECT_EQ(s[0].msg, static_cast<UINT>(WM_KILLFOCUS));
    // Each message names the other party: WM_KILLFOCUS carries the window that gains the focus,
    // WM_SETFOCUS the one that lost it.
    EXPECT_EQ(s[0].wParam, b);
    EXPECT_EQ(s[1].hwnd, b);
    EXPECT_EQ(s[1].msg, static_cast<UINT>(WM_SETFOCUS));
    EXPECT_EQ(s[1].wParam, a);
    EXPECT_EQ(GetFocus(), b);
}

TEST_F(WindowTest, DisablingOrDestroyingTheFocusWindowTakesTheFocusAway) {
    HWND top = make(WS_OVERLAPPED | WS_VISIBLE);
    HWND a = make(WS_CHILD | WS_VISIBLE, top, 1);
    SetFocus(a);
    EXPECT_FALSE(EnableWindow(a, FALSE)) << "it was enabled";
    // Disabling takes the focus away without handing it to another window. Enabling again does not
    // bring it back, which is why SetFocus is called once more below.
    EXPECT_EQ(GetFocus(), 0);
    EXPECT_FALSE(IsWindowEnabled(a));
    EXPECT_TRUE(EnableWindow(a, TRUE)) << "it was disabled";
    SetFocus(a);
    // The window holds both focus and capture when it is destroyed, so the destruction has to
    // clear each of them.
    SetCapture(a);
    DestroyWindow(a);
    EXPECT_EQ(GetFocus(), 0);
    EXPECT_EQ(GetCapture(), 0);
}

TEST_F(WindowTest, ActivationMovesBetweenTopLevelWindows) {
    HWND one = make(WS_OVERLAPPED | WS_VISIBLE);
    HWND two = make(WS_OVERLAPPED | WS_VISIBLE);
    EXPECT_EQ(GetActiveWindow(), two);
    take();
    EXPECT_EQ(SetActiveWindow(one), two);
    // An activation can send other messages too, so the two wanted ones are searched for and
    // neither their order nor the total is checked.
    bool deactivated = false, activated = false;
    for (auto& s : take()) {
        if (s.msg != WM_ACTIVATE)
            continue;
        // The low word of lParam is the other window of the change: the one gaining activation for
        // WA_INACTIVE, the one losing it for WA_ACTIVE.
        if (s.hwnd == two && s.wParam == WA_INACTIVE && LOWORD(static_cast<DWORD>(s.lParam)) == one)
            deactivated = true;
        if (s.hwnd == one && s.wParam == WA_ACTIVE && LOWORD(static_cast<DWORD>(s.lParam)) == two)
            activated = true;
    }
    EXPECT_TRUE(deactivated);
    EXPECT_TRUE(activated);
    // Activating a window also raises it to the top of the z-order, although it was made first.
    EXPECT_EQ(GetTopWindow(0), one);
    DestroyWindow(one);
    EXPECT_EQ(GetActiveWindow(), two) << "the next window takes over";
}

TEST_F(WindowTest, CaptureIsKeptUntilReleased) {
    HWND hwnd = make(WS_OVERLAPPED | WS_VISIBLE);
    // SetCapture returns the previous holder, and 0 here means there was none.
    EXPECT_EQ(SetCapture(hwnd), 0);
    EXPECT_EQ(GetCapture(), hwnd);
    ReleaseCapture();
    EXPECT_EQ(GetCapture(), 0);
}

TEST_F(WindowTest, InvalidRectanglesUniteAndPaintComesOnceValidated) {
    HWND hwnd = make(WS_POPUP | WS_VISIBLE);
    // Lets the first paint of the new window pass, so that the update region starts empty.
    w16drive::pump();
    RECT a { 10, 10, 20, 20 }, b { 50, 5, 60, 15 };
    InvalidateRect(hwnd, &a, FALSE);
    // Only this second call asks for erasing, yet one request is enough for the whole pending
    // paint.
    InvalidateRect(hwnd, &b, TRUE);
    RECT u;
    EXPECT_TRUE(GetUpdateRect(hwnd, &u, FALSE));
    // The smallest rectangle around both: left min(10, 50) = 10, top min(10, 5) = 5, right max(20,
    // 60) = 60, bottom max(20, 15) = 20.
    RECT expected { 10, 5, 60, 20 };
    EXPECT_TRUE(EqualRect(&u, &expected));
    PAINTSTRUCT ps {};
    answer = [&](HWND h, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (msg != WM_PAINT)
            return std::nullopt;
        // BeginPaint validates the update region. Without it the window would stay invalid and the
        // queue would keep producing WM_PAINT. It also fills ps, which the checks after the pump
        // read.
        BeginPaint(h, &ps);
        EndPaint(h, &ps);
        return 0;
    };
    take();
    // One message is dispatched, the WM_PAINT. WM_ERASEBKGND is sent from inside BeginPaint and
    // never passes through the queue.
    EXPECT_EQ(w16drive::pump(), 1);
    EXPECT_TRUE(EqualRect(&ps.rcPaint, &expected));
    auto order = numbers(take());
    EXPECT_EQ(order, (std::vector<UINT> { WM_PAINT, WM_ERASEBKGND })) << "erase asked, so BeginPaint erases";
    EXPECT_TRUE(ps.fErase) << "the class has no background brush, so it is left to the program";
    EXPECT_FALSE(GetUpdateRect(hwnd, &u, FALSE));
}

TEST_F(WindowTest, ValidateRectShrinksOrEmptiesTheUpdateRegion) {
    HWND hwnd = make(WS_POPUP | WS_VISIBLE);
    w16drive::pump();
    InvalidateRect(hwnd, nullptr, FALSE); // the whole 200 x 100 client area
    RECT top_band { 0, 0, 200, 40 };
    ValidateRect(hwnd, &top_band);
    RECT u;
    GetUpdateRect(hwnd, &u, FALSE);
    // The band spans the full width, so taking rows 0 to 40 off leaves a plain rectangle from 40
    // down to 100.
    RECT expected { 0, 40, 200, 100 };
    EXPECT_TRUE(EqualRect(&u, &expected));
    RECT inside { 10, 50, 20, 60 };
    ValidateRect(hwnd, &inside);
    GetUpdateRect(hwnd, &u, FALSE);
    EXPECT_TRUE(EqualRect(&u, &expected)) << "a hole leaves the bounds as they were";
    ValidateRect(hwnd, nullptr);
    EXPECT_FALSE(GetUpdateRect(hwnd, &u, FALSE));
    MSG msg;
    // WM_PAINT is made from the update region and not stored, so an empty region leaves nothing to
    // retrieve.
    EXPECT_FALSE(PeekMessage(&msg, 0, 0, 0, PM_NOREMOVE));
}

TEST_F(WindowTest, TheUpdateRegionKeepsEachInvalidatedPart) {
    HWND hwnd = make(WS_POPUP | WS_VISIBLE);
    w16drive::pump();
    RECT a { 10, 10, 20, 20 }, b { 150, 60, 170, 90 };
    InvalidateRect(hwnd, &a, FALSE);
    InvalidateRect(hwnd, &b, FALSE);
    // A region kept only as its bounds, 10,10 to 170,90, could not shrink to b when a is
    // validated. The parts have to be held separately.
    ValidateRect(hwnd, &a);
    RECT u;
    ASSERT_TRUE(GetUpdateRect(hwnd, &u, FALSE));
    EXPECT_TRUE(EqualRect(&u, &b)) << "only the second part is left to paint";
    RECT hole { 155, 70, 160, 80 };
    ValidateRect(hwnd, &hole);
    // The hole splits b into four pieces. Left and right take the full height beside it and top
    // takes rows 60 to 70 above it, so once these are validated only rows 80 to 90 below it
    // remain.
    RECT left { 150, 60, 155, 90 }, right { 160, 60, 170, 90 }, top { 155, 60, 160, 70 };
    for (const RECT& r : { left, right, top })
        ValidateRect(hwnd, &r);
    RECT bottom { 155, 80, 160, 90 };
    ASSERT_TRUE(GetUpdateRect(hwnd, &u, FALSE));
    EXPECT_TRUE(EqualRect(&u, &bottom)) << "what is left around the hole";
}

TEST_F(WindowTest, HiddenWindowsAreNotPaintedUntilShown) {
    HWND hwnd = make(WS_POPUP);
    InvalidateRect(hwnd, nullptr, FALSE);
    MSG msg;
    // The region is invalid, but a hidden window gets no WM_PAINT. PM_NOREMOVE here and below only
    // looks, which leaves the paint pending for UpdateWindow.
    EXPECT_FALSE(PeekMessage(&msg, 0, 0, 0, PM_NOREMOVE));
    ShowWindow(hwnd, SW_SHOWNA);
    ASSERT_TRUE(PeekMessage(&msg, 0, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_PAINT));
    take();
    // UpdateWindow sends WM_PAINT straight to the window procedure without the queue, so the
    // messages are recorded before it returns.
    UpdateWindow(hwnd);
    EXPECT_EQ(numbers(take()), (std::vector<UINT> { WM_PAINT, WM_NCPAINT, WM_ERASEBKGND })) << "sent at once, the new frame first";
    EXPECT_FALSE(PeekMessage(&msg, 0, 0, 0, PM_NOREMOVE)) << "DefWindowProc validated it";
}

TEST_F(WindowTest, InvalidatingAParentInvalidatesTheChildrenUnderIt) {
    HWND parent = make(WS_POPUP | WS_VISIBLE, 0, 0, 0, 0, 300, 300);
    HWND child = make(WS_CHILD | WS_VISIBLE, parent, 1, 100, 100, 50, 50);
    w16drive::pump();
    RECT part { 120, 0, 300, 130 };
    InvalidateRect(parent, &part, FALSE);
    RECT u;
    ASSERT_TRUE(GetUpdateRect(child, &u, FALSE));
    // The child covers 100 to 150 both ways in the parent. The part overlaps it at 120 to 150
    // across and 100 to 130 down, and taking off the child's origin gives 20,0 to 50,30.
    RECT expected { 20, 0, 50, 30 };
    EXPECT_TRUE(EqualRect(&u, &expected));
    MSG msg;
    ASSERT_TRUE(PeekMessage(&msg, 0, WM_PAINT, WM_PAINT, PM_NOREMOVE));
    EXPECT_EQ(msg.hwnd, parent) << "parents paint before their children";
}

TEST_F(WindowTest, DestroyingAChildInvalidatesWhereItWasInTheParent) {
    // A framed, captioned parent: its client area starts away from its
    // window rectangle, which must not shift the child's place again.
    HWND parent = make(WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 10, 20, 300, 200);
    HWND child = make(WS_CHILD | WS_VISIBLE, parent, 1, 50, 50, 20, 20);
    w16drive::pump();
    RECT u;
    // The parent must start with nothing to paint, so that the area found later can only come from
    // the destroyed child.
    ASSERT_FALSE(GetUpdateRect(parent, &u, FALSE));
    DestroyWindow(child);
    ASSERT_TRUE(GetUpdateRect(parent, &u, FALSE));
    // Client coordinates of the parent: the child's place 50,50 plus its size of 20 by 20.
    RECT expected { 50, 50, 70, 70 };
    EXPECT_TRUE(EqualRect(&u, &expected)) << u.left << "," << u.top << "-" << u.right << "," << u.bottom;
}
