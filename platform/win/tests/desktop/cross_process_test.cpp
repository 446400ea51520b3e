// Two and more real programs on one desktop: sends, posts, broadcasts,
// atoms and shared memory between them, and peers that go away.
#include "peer_fixture.h"

#include "desktop/desktop.h"

#include <chrono>
#include <cstring>
#include <thread>

using w16test::DesktopTest;
using Clock = std::chrono::steady_clock;

TEST_F(DesktopTest, SynchronousSendReturnsTheReceiversResult) {
    Peer a = start("Alpha");
    // The peer answers PEER_ECHO with twice wParam plus one, so 20 gives 41. The answer is odd and
    // so differs from the 0 that a failed send returns.
    EXPECT_EQ(SendMessage(a.hwnd, PEER_ECHO, 20, 0), 41);
    EXPECT_EQ(GetWindowWord(a.hwnd, GWW_HINSTANCE), a.instance) << "WinExec's result is the window's instance";
    char title[32];
    EXPECT_EQ(GetWindowText(a.hwnd, title, sizeof title), 5);
    EXPECT_STREQ(title, "Alpha");
    EXPECT_EQ(GetModuleUsage(a.instance), 1);
}

TEST_F(DesktopTest, BroadcastReachesEveryProgramAndTheSender) {
    Peer a = start("Alpha");
    Peer b = start("Bravo");
    // A window procedure is a plain function pointer, so its lambda can't capture locals; the
    // value goes through a static. It is reset because it would outlive a repeated run of the test
    // in one process.
    static WPARAM own_seen = 0;
    own_seen = 0;
    UINT ping = RegisterWindowMessage(PEER_PING_NAME);
    WNDCLASS wc {};
    wc.lpfnWndProc = [](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
        // The lambda can't capture ping either. Registering the same name again yields the same
        // message number, so the literal has to match PEER_PING_NAME or own_seen stays 0.
        if (m == RegisterWindowMessage("w16peer ping"))
            own_seen = w;
        return DefWindowProc(h, m, w, l);
    };
    wc.lpszClassName = "Own";
    RegisterClass(&wc);
    HWND own = CreateWindow("Own", "", WS_OVERLAPPED, 0, 0, 10, 10, 0, 0, 0, nullptr);
    ASSERT_NE(own, 0);
    // A broadcast send returns after the receivers have handled it, so the values can be asked for
    // at once. The post further down only queues, which is why wait_idle comes before its checks.
    SendMessage(HWND_BROADCAST, ping, 77, 0);
    EXPECT_EQ(SendMessage(a.hwnd, PEER_GET_PING, 0, 0), 77);
    EXPECT_EQ(SendMessage(b.hwnd, PEER_GET_PING, 0, 0), 77);
    EXPECT_EQ(own_seen, 77u);
    PostMessage(HWND_BROADCAST, ping, 78, 0);
    EXPECT_TRUE(w16drive::wait_idle(a.hwnd));
    EXPECT_TRUE(w16drive::wait_idle(b.hwnd));
    EXPECT_EQ(SendMessage(a.hwnd, PEER_GET_PING, 0, 0), 78);
    EXPECT_EQ(SendMessage(b.hwnd, PEER_GET_PING, 0, 0), 78);
}

// PEER_RELAY passes lParam on as a PEER_ECHO to the window in wParam and adds 1000 to the answer:
// 4 becomes 9 in B, and A returns 1009.
TEST_F(DesktopTest, NestedSendsBetweenProgramsComeBack) {
    Peer a = start("Alpha");
    Peer b = start("Bravo");
    // The test asks A, A asks B, B's answer comes from A while A waits.
    EXPECT_EQ(SendMessage(a.hwnd, PEER_RELAY, b.hwnd, 4), 1009);
    // B asks this process's own window while the test waits in its send.
    WNDCLASS wc {};
    wc.lpfnWndProc = [](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
        // A fixed 500 tells this window from a peer, whose echo of 1 would be 3 and relay back as
        // 1003.
        return m == PEER_ECHO ? 500 : DefWindowProc(h, m, w, l);
    };
    wc.lpszClassName = "Own";
    RegisterClass(&wc);
    HWND own = CreateWindow("Own", "", WS_OVERLAPPED, 0, 0, 10, 10, 0, 0, 0, nullptr);
    // SendMessage has to serve incoming sends while it waits for its own result. Otherwise B would
    // wait for this window and this program for B. 500 plus the relay's 1000 gives 1500.
    EXPECT_EQ(SendMessage(b.hwnd, PEER_RELAY, own, 1), 1500);
}

TEST_F(DesktopTest, ProgramsSendingToEachOtherAtOnceDoNotDeadlock) {
    Peer a = start("Alpha");
    Peer b = start("Bravo");
    // Posting returns without waiting, so both peers can be inside their sends to each other at
    // the same moment; two sends from here would run one after the other.
    PostMessage(a.hwnd, PEER_SEND_LATER, b.hwnd, 3);
    PostMessage(b.hwnd, PEER_SEND_LATER, a.hwnd, 5);
    EXPECT_TRUE(w16drive::wait_idle(a.hwnd));
    EXPECT_TRUE(w16drive::wait_idle(b.hwnd));
    // Each peer stores the other's echo plus 1000: A sent 3 and got 7, B sent 5 and got 11. The
    // values are there only once the posted messages are handled, hence the waits before.
    EXPECT_EQ(SendMessage(a.hwnd, PEER_GET_STORED, 0, 0), 1007);
    EXPECT_EQ(SendMessage(b.hwnd, PEER_GET_STORED, 0, 0), 1011);
}

// A look at an empty queue reads the program's doorbell instead of asking
// the kernel; a post from another program rings it, and the first look
// after the ring takes the post, the first time the peer writes to this
// program (a new connection) and later.
TEST_F(DesktopTest, APostFromAnotherProgramIsTakenByTheFirstLookAfterItRang) {
    Peer a = start("Alpha");
    HWND own = own_window("Own");
    MSG m {};
    // The first round covers the peer's new connection, the later ones a connection already in
    // use. Different numbers keep a leftover message from passing for the new one.
    for (WPARAM n : { 7, 8, 9 }) {
        // The loop ends with a look that finds nothing, and that last look is what leaves the
        // channel quiet for the check below.
        while (PeekMessage(&m, 0, 0, 0, PM_REMOVE))
            DispatchMessage(&m);
        EXPECT_TRUE(desktop::channel_quiet()) << "nothing rang since the last look";
        ASSERT_TRUE(PostMessage(a.hwnd, PEER_POST_BACK, own, static_cast<LPARAM>(n)));
        const auto deadline = Clock::now() + std::chrono::seconds(10);
        // The wait watches the doorbell and not the queue, because a PeekMessage here would itself
        // be the first look that the test wants to examine.
        while (desktop::channel_quiet() && Clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_FALSE(desktop::channel_quiet()) << "the peer rang after posting";
        // There is one look and no retry: a post that needed a second PeekMessage after the ring
        // fails the test.
        ASSERT_TRUE(PeekMessage(&m, own, PEER_ECHO, PEER_ECHO, PM_REMOVE)) << n;
        EXPECT_EQ(m.wParam, n);
    }
}

TEST_F(DesktopTest, SendToAProgramThatDiesReturnsZeroAtOnce) {
    Peer a = start("Alpha");
    auto t0 = Clock::now();
    EXPECT_EQ(SendMessage(a.hwnd, PEER_DIE, 0, 0), 0) << "the peer closed in the middle of the send";
    EXPECT_EQ(SendMessage(a.hwnd, PEER_ECHO, 1, 0), 0) << "and it is gone";
    // The limit tells a noticed disconnection from a send that merely ran into a long timeout.
    EXPECT_LT(Clock::now() - t0, std::chrono::seconds(1));
    EXPECT_FALSE(PostMessage(a.hwnd, PEER_ECHO, 1, 0));
    // The connection can close before the process is seen to have ended, so the usage count gets
    // up to a second (100 times 10 ms) to fall to 0.
    for (int i = 0; i < 100 && GetModuleUsage(a.instance); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(GetModuleUsage(a.instance), 0);
    EXPECT_FALSE(IsWindow(a.hwnd));
}

TEST_F(DesktopTest, AtomOutlivesTheProgramThatMadeIt) {
    Peer a = start("Alpha");
    auto atom = static_cast<ATOM>(SendMessage(a.hwnd, PEER_ADD_ATOM, 0, 0));
    ASSERT_GE(atom, 0xC000);
    SendMessage(a.hwnd, PEER_QUIT, 0, 0);
    // The atom must be read after its maker is gone, or the test would prove nothing about
    // outliving it. The wait is at most two seconds.
    for (int i = 0; i < 200 && GetModuleUsage(a.instance); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_EQ(GetModuleUsage(a.instance), 0);
    Peer b = start("Bravo");
    // The peer puts the atom's name in its title and returns the length; "Atom of Alpha" has 13
    // characters.
    EXPECT_EQ(SendMessage(b.hwnd, PEER_READ_ATOM, atom, 0), 13);
    char title[64];
    GetWindowText(b.hwnd, title, sizeof title);
    EXPECT_STREQ(title, "Atom of Alpha");
    EXPECT_EQ(GlobalFindAtom("ATOM OF ALPHA"), atom);
}

TEST_F(DesktopTest, SharedBlockPassesByHandleAndIsFreedOnce) {
    Peer a = start("Alpha");
    HGLOBAL mem = GlobalAlloc(GMEM_DDESHARE | GMEM_MOVEABLE, 11);
    ASSERT_NE(mem, 0);
    char* p = static_cast<char*>(GlobalLock(mem));
    ASSERT_NE(p, nullptr);
    // The 11 bytes fill the block and leave out the terminating zero, so the receiver has to go by
    // the block's size to get the right title.
    std::memcpy(p, "link record", 11);
    GlobalUnlock(mem);
    EXPECT_EQ(SendMessage(a.hwnd, PEER_TAKE_BLOCK, mem, 0), 1);
    char title[64];
    GetWindowText(a.hwnd, title, sizeof title);
    EXPECT_STREQ(title, "link record");
    EXPECT_EQ(GlobalSize(mem), 0u) << "the receiver freed it";
    // GlobalFree returns 0 on success and the handle itself on failure.
    EXPECT_EQ(GlobalFree(mem), mem) << "a second free is refused";
    EXPECT_EQ(SendMessage(a.hwnd, PEER_TAKE_BLOCK, mem, 0), 0) << "a freed handle names nothing";
}

TEST_F(DesktopTest, PointerMessagesFromAnotherProgramAreRefused) {
    Peer a = start("Alpha");
    char forged[] = "forged";
    // A pointer token means nothing in another process; the receiver must
    // not follow it.
    EXPECT_EQ(SendMessage(a.hwnd, WM_SETTEXT, 0, FarPtr(forged)), 0);
    // WM_SETTEXT would make the receiver read through the token; WM_GETTEXT would make it write up
    // to 10 bytes there. Both directions are tried.
    EXPECT_EQ(SendMessage(a.hwnd, WM_GETTEXT, 10, FarPtr(forged)), 0);
    char title[64];
    GetWindowText(a.hwnd, title, sizeof title);
    EXPECT_STREQ(title, "Alpha");
    EXPECT_EQ(SendMessage(a.hwnd, PEER_ECHO, 2, 0), 5) << "still answering";
}

TEST_F(DesktopTest, SecondCopyOfAProgramSeesThePreviousInstance) {
    Peer a = start("Alpha");
    Peer b = start("Bravo");
    EXPECT_NE(a.instance, b.instance);
    EXPECT_NE(a.hwnd, b.hwnd);
    EXPECT_EQ(SendMessage(a.hwnd, PEER_GET_PREVIOUS, 0, 0), 0);
    // The order of the two starts matters: the first copy finds no previous instance, the second
    // finds the first.
    EXPECT_EQ(SendMessage(b.hwnd, PEER_GET_PREVIOUS, 0, 0), a.instance);
    // Z order: the newest window is on top of the desktop's list.
    EXPECT_EQ(GetWindow(GetDesktopWindow(), GW_CHILD), b.hwnd);
    EXPECT_EQ(GetWindow(b.hwnd, GW_HWNDNEXT), a.hwnd);
    BringWindowToTop(a.hwnd);
    EXPECT_EQ(GetWindow(GetDesktopWindow(), GW_CHILD), a.hwnd);
    WINDOWPLACEMENT wp {};
    EXPECT_TRUE(GetWindowPlacement(a.hwnd, &wp));
    EXPECT_EQ(wp.showCmd, static_cast<UINT>(SW_SHOWNORMAL));
    EXPECT_GT(wp.rcNormalPosition.right, wp.rcNormalPosition.left);
}

TEST_F(DesktopTest, AnotherProgramsWindowIsShownMovedAndEnabledByItsOwner) {
    Peer a = start("Alpha");
    EXPECT_TRUE(IsWindowVisible(a.hwnd));
    // ShowWindow returns whether the window was visible before, not whether the call worked, so
    // hiding gives TRUE and showing it again gives FALSE.
    EXPECT_TRUE(ShowWindow(a.hwnd, SW_HIDE)) << "it was visible";
    EXPECT_FALSE(IsWindowVisible(a.hwnd));
    EXPECT_FALSE(ShowWindow(a.hwnd, SW_SHOWNORMAL));
    EXPECT_TRUE(MoveWindow(a.hwnd, 30, 40, 200, 150, TRUE));
    WINDOWPLACEMENT wp {};
    GetWindowPlacement(a.hwnd, &wp);
    // MoveWindow takes a width and height, a RECT holds edges: 30 + 200 = 230 and 40 + 150 = 190.
    RECT expected { 30, 40, 230, 190 };
    EXPECT_TRUE(EqualRect(&wp.rcNormalPosition, &expected));
    ShowWindow(a.hwnd, SW_SHOWMAXIMIZED);
    EXPECT_TRUE(IsZoomed(a.hwnd));
    GetWindowPlacement(a.hwnd, &wp);
    EXPECT_TRUE(EqualRect(&wp.rcNormalPosition, &expected)) << "the normal place is kept";
    // EnableWindow returns whether the window was disabled before the call, so the two results
    // mirror each other.
    EXPECT_FALSE(EnableWindow(a.hwnd, FALSE)) << "it was enabled";
    EXPECT_TRUE(EnableWindow(a.hwnd, TRUE)) << "it was disabled";
    EXPECT_FALSE(ShowWindow(0x4FF1, SW_SHOW)) << "a window nobody has";
}

// The test driver puts a click into another program's input queue as the
// display would; the program routes it to its window's client area.
TEST_F(DesktopTest, InjectedInputReachesAnotherProgramsWindow) {
    Peer a = start("Alpha");
    RECT r {};
    GetWindowRect(a.hwnd, &r);
    // The middle of the window keeps the click clear of its border and caption.
    POINT inside { (r.left + r.right) / 2, (r.top + r.bottom) / 2 };
    ASSERT_TRUE(w16drive::inject_mouse(a.hwnd, WM_LBUTTONDOWN, inside));
    ASSERT_TRUE(w16drive::wait_idle(a.hwnd));
    EXPECT_EQ(SendMessage(a.hwnd, PEER_GET_CLICK, 0, 0), MAKELONG(static_cast<WORD>(inside.x), static_cast<WORD>(inside.y)));
    EXPECT_FALSE(w16drive::inject_mouse(0x4FF3, WM_LBUTTONDOWN, inside)) << "no program has that window";
}

// One window is active on the whole desktop; the program that loses it and
// the one that gains it hear WM_ACTIVATEAPP, its window WM_NCACTIVATE.
TEST_F(DesktopTest, ActivationIsDesktopWide) {
    Peer a = start("Alpha");
    static std::vector<std::pair<UINT, WPARAM>> seen;
    seen.clear();
    WNDCLASS wc {};
    wc.lpfnWndProc = [](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
        if (m == WM_ACTIVATEAPP || m == WM_NCACTIVATE || m == WM_ACTIVATE)
            seen.emplace_back(m, w);
        return DefWindowProc(h, m, w, l);
    };
    wc.lpszClassName = "Activated";
    RegisterClass(&wc);
    // WS_VISIBLE makes creation activate the window, so the messages have been recorded by the
    // time CreateWindow returns.
    HWND own = CreateWindow("Activated", "own", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 100, 100, 0, 0, 0, nullptr);
    ASSERT_NE(own, 0);
    using Seen = std::vector<std::pair<UINT, WPARAM>>;
    EXPECT_EQ(seen, (Seen { { WM_ACTIVATEAPP, TRUE }, { WM_NCACTIVATE, TRUE }, { WM_ACTIVATE, WA_ACTIVE } }));
    EXPECT_EQ(GetActiveWindow(), own);
    // The peer returns its flag plus one, so an inactive peer answers 1 and can't be mistaken for
    // a failed send's 0.
    EXPECT_EQ(SendMessage(a.hwnd, PEER_GET_APP_ACTIVE, 0, 0), FALSE + 1) << "the peer lost it";
    seen.clear();
    SetActiveWindow(a.hwnd);
    // On losing activation the program hears WM_ACTIVATEAPP last, where on gaining it that message
    // came first.
    EXPECT_EQ(seen, (Seen { { WM_NCACTIVATE, FALSE }, { WM_ACTIVATE, WA_INACTIVE }, { WM_ACTIVATEAPP, FALSE } }));
    EXPECT_EQ(GetActiveWindow(), a.hwnd);
    EXPECT_EQ(SendMessage(a.hwnd, PEER_GET_APP_ACTIVE, 0, 0), TRUE + 1);
}
