// The map between windows and objects: the object attached from the first
// message, temporary objects for windows the framework did not make,
// attaching and subclassing, and the object letting go of a window gone.
#include "app_fixture.h"

#include "win/testdriver.h"

namespace {

// Messages that reached raw_proc, in order of arrival. Creating a window already sends some, so a
// test clears the list just before the sends it wants to check.
std::vector<UINT> g_rawSeen;

LRESULT raw_proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    g_rawSeen.push_back(msg);
    // The reply of 33 shows that a message got as far as this procedure; the tests compare it with
    // the 44 that CEndingWnd's message map gives.
    if (msg == WM_USER + 3)
        return 33;
    return ::DefWindowProc(hwnd, msg, wParam, lParam);
}

class CEndingWnd : public CWnd {
public:
    // Must point at a live bool before the window is destroyed, because PostNcDestroy writes
    // through it without a null check.
    bool* ended { nullptr };
    // Starts non-zero so that a 0 found later can only have been stored by PostNcDestroy.
    HWND handleAtEnd { 1 };

protected:
    void PostNcDestroy() override {
        *ended = true;
        handleAtEnd = m_hWnd;
    }
    LRESULT OnUserFour(WPARAM, LPARAM) { return 44; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CEndingWnd, CWnd)
    ON_MESSAGE(WM_USER + 4, OnUserFour)
END_MESSAGE_MAP()

class WindowMapTest : public mfctest::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        // The list is global and outlives a test, so what an earlier test left is dropped here.
        g_rawSeen.clear();
        WNDCLASS wc {};
        wc.lpfnWndProc = raw_proc;
        wc.lpszClassName = "Raw";
        ASSERT_NE(::RegisterClass(&wc), 0);
    }
    HWND raw() { return ::CreateWindow("Raw", "raw", WS_OVERLAPPED, 0, 0, 50, 50, 0, 0, 0, nullptr); }
};

TEST_F(WindowMapTest, TemporaryObjectsLiveUntilIdleAndLeaveTheWindow) {
    HWND h = raw();
    ASSERT_NE(h, 0);
    EXPECT_EQ(CWnd::FromHandlePermanent(h), nullptr);
    CWnd* temporary = CWnd::FromHandle(h);
    ASSERT_NE(temporary, nullptr);
    EXPECT_EQ(temporary->m_hWnd, h);
    EXPECT_EQ(CWnd::FromHandle(h), temporary); // the same object until idle
    EXPECT_EQ(temporary->SendMessage(WM_USER + 3), 33);
    idle();
    EXPECT_TRUE(::IsWindow(h)); // deleting the temporary left the window alone
    EXPECT_EQ(CWnd::FromHandle(h)->m_hWnd, h);
    ::DestroyWindow(h);
    EXPECT_EQ(CWnd::FromHandle(h), nullptr);
    EXPECT_EQ(CWnd::FromHandle(0), nullptr);
}

TEST_F(WindowMapTest, FrameworkWindowsAreTheirObjectFromCreationToTheEnd) {
    bool ended = false;
    CEndingWnd wnd;
    wnd.ended = &ended;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, "own", WS_OVERLAPPED, 0, 0, 50, 50, 0, 0));
    const HWND h = wnd.m_hWnd;
    EXPECT_EQ(CWnd::FromHandlePermanent(h), &wnd);
    EXPECT_EQ(CWnd::FromHandle(h), &wnd);
    EXPECT_EQ(::SendMessage(h, WM_USER + 4, 0, 0), 44); // raw messages reach the map
    wnd.DestroyWindow();
    EXPECT_TRUE(ended);
    EXPECT_EQ(wnd.handleAtEnd, 0); // let go of before PostNcDestroy
    EXPECT_EQ(wnd.m_hWnd, 0);
    EXPECT_EQ(CWnd::FromHandlePermanent(h), nullptr);
}

TEST_F(WindowMapTest, SubclassedWindowsPassWhatTheMapLacksToTheirOwnProcedure) {
    HWND h = raw();
    bool ended = false;
    CEndingWnd wnd;
    wnd.ended = &ended;
    ASSERT_TRUE(wnd.SubclassWindow(h));
    EXPECT_EQ(CWnd::FromHandlePermanent(h), &wnd);
    g_rawSeen.clear();
    EXPECT_EQ(::SendMessage(h, WM_USER + 4, 0, 0), 44);
    // The map answered WM_USER + 4, so the window's own procedure must not have seen it.
    EXPECT_TRUE(g_rawSeen.empty());
    EXPECT_EQ(::SendMessage(h, WM_USER + 3, 0, 0), 33);
    EXPECT_EQ(g_rawSeen, std::vector<UINT> { WM_USER + 3 });
    EXPECT_EQ(wnd.UnsubclassWindow(), h);
    // With the object off the window, the message goes to raw_proc again, which leaves it to
    // DefWindowProc and so answers 0.
    EXPECT_EQ(::SendMessage(h, WM_USER + 4, 0, 0), 0);
    // Unsubclassing is not the end of the window, so PostNcDestroy must not have run.
    EXPECT_FALSE(ended);

    CWnd attached;
    ASSERT_TRUE(attached.Attach(h));
    EXPECT_EQ(CWnd::FromHandlePermanent(h), &attached);
    EXPECT_EQ(attached.Detach(), h);
    EXPECT_EQ(CWnd::FromHandlePermanent(h), nullptr);
    ::DestroyWindow(h);
}

} // namespace
