// The hardware-input queue: mouse and key events become messages for the
// window under the point, the capture or the focus, after posted messages
// and before paint, and the key state follows what was taken.
#include "window_fixture.h"

using w16test::Seen;
using w16test::WindowTest;

namespace {

// Every message retrieved until the queue is empty, dispatched.
std::vector<Seen> retrieve() {
    std::vector<Seen> got;
    MSG m;
    while (got.size() < 50 && PeekMessage(&m, 0, 0, 0, PM_REMOVE)) {
        got.push_back(Seen { m.hwnd, m.message, m.wParam, m.lParam });
        DispatchMessage(&m);
    }
    return got;
}

} // namespace

TEST_F(WindowTest, MouseGoesToTheWindowUnderThePointOrTheCapture) {
    // A popup at (10,20) without a frame, a child at (50,30) in it, and a
    // disabled child at (120,30) that the parent answers for.
    HWND top = make(WS_POPUP | WS_VISIBLE, 0, 0, 10, 20, 200, 100);
    HWND child = make(WS_CHILD | WS_VISIBLE, top, 1, 50, 30, 40, 20);
    HWND disabled = make(WS_CHILD | WS_VISIBLE | WS_DISABLED, top, 2, 120, 30, 40, 20);
    ASSERT_NE(disabled, 0);
    retrieve();
    struct Case {
        POINT screen;
        HWND capture;
        HWND target;
        LPARAM client;
    };
    const Case cases[] = {
        { { 65, 55 }, 0, child, MAKELONG(5, 5) },
        { { 135, 55 }, 0, top, MAKELONG(125, 35) },
        { { 15, 25 }, 0, top, MAKELONG(5, 5) },
        { { 65, 55 }, top, top, MAKELONG(55, 35) },
        { { 300, 300 }, child, child, MAKELONG(300 - 60, 300 - 50) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.x << "," << c.screen.y);
        if (c.capture)
            SetCapture(c.capture);
        ASSERT_TRUE(w16drive::inject_mouse(top, WM_LBUTTONDOWN, c.screen));
        MSG m {};
        ASSERT_TRUE(PeekMessage(&m, 0, 0, 0, PM_REMOVE));
        EXPECT_EQ(m.message, static_cast<UINT>(WM_LBUTTONDOWN));
        EXPECT_EQ(m.hwnd, c.target);
        EXPECT_EQ(m.lParam, c.client);
        EXPECT_EQ(m.wParam, static_cast<WPARAM>(MK_LBUTTON)) << "the button is down as of this message";
        EXPECT_LT(GetKeyState(VK_LBUTTON), 0);
        ASSERT_TRUE(w16drive::inject_mouse(top, WM_LBUTTONUP, c.screen));
        ASSERT_TRUE(PeekMessage(&m, 0, 0, 0, PM_REMOVE));
        EXPECT_GE(GetKeyState(VK_LBUTTON), 0);
        ReleaseCapture();
    }
    POINT where {};
    GetCursorPos(&where);
    EXPECT_EQ(where.x, 300);
    ASSERT_TRUE(w16drive::inject_mouse(top, WM_MOUSEMOVE, POINT { 500, 400 }));
    EXPECT_TRUE(retrieve().empty()) << "no window of the program is there: the event is dropped";
}

TEST_F(WindowTest, InputComesAfterPostedMessagesAndBeforePaint) {
    HWND top = make(WS_POPUP | WS_VISIBLE, 0, 0, 10, 20, 200, 100);
    retrieve();
    SetFocus(top);
    InvalidateRect(top, nullptr, FALSE);
    ASSERT_TRUE(w16drive::inject_key(top, WM_KEYDOWN, 'A'));
    PostMessage(top, WM_USER + 1, 0, 0);
    auto got = retrieve();
    EXPECT_EQ(numbers(got), (std::vector<UINT> { WM_USER + 1, WM_KEYDOWN, WM_PAINT }));
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[1].hwnd, top) << "the focus";
    EXPECT_EQ(got[1].wParam, static_cast<WPARAM>('A'));
    EXPECT_LT(GetKeyState('A'), 0);
    EXPECT_EQ(GetKeyState('A') & 1, 1) << "the first press toggles";
    w16drive::inject_key(top, WM_KEYUP, 'A');
    retrieve();
    EXPECT_GE(GetKeyState('A'), 0);
    SetFocus(0);
    w16drive::inject_key(top, WM_KEYDOWN, 'B');
    MSG m {};
    ASSERT_TRUE(PeekMessage(&m, 0, 0, 0, PM_REMOVE));
    EXPECT_EQ(m.hwnd, top);
    EXPECT_EQ(m.message, static_cast<UINT>(WM_SYSKEYDOWN)) << "without a focus the active window gets system keys";
}
