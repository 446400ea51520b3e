// The queue: retrieval order, filters, re-entrant sends, dropped messages,
// timers and the quit request.
#include "window_fixture.h"

#include "user/event_wait.h"

#include <poll.h>
#include <unistd.h>

#include <chrono>

using w16test::WindowTest;

// Everything the queue gives until it is empty, dispatched as it comes.
static std::vector<std::pair<HWND, UINT>> drain(UINT filter_first = 0, UINT filter_last = 0) {
    std::vector<std::pair<HWND, UINT>> got;
    MSG msg;
    // The limit of 50 ends the loop even if the queue never empties, as with a window that leaves
    // its paint unvalidated.
    while (got.size() < 50 && PeekMessage(&msg, 0, filter_first, filter_last, PM_REMOVE)) {
        got.emplace_back(msg.hwnd, msg.message);
        // Timers repeat, and one with an elapse of 0 is due again at once. Killing it at its first
        // message lets the queue run empty and makes it appear just once in the result.
        if (msg.message == WM_TIMER)
            KillTimer(msg.hwnd, msg.wParam);
        DispatchMessage(&msg);
    }
    return got;
}

TEST_F(WindowTest, PostedInOrderThenQuitThenPaintThenTimers) {
    HWND hwnd = make(WS_OVERLAPPED | WS_VISIBLE);
    drain();
    // The timer, the paint and the posted messages are requested in the reverse of the order
    // expected, so the result shows the queue's priorities and not the order of the calls.
    SetTimer(hwnd, 1, 0, nullptr);
    InvalidateRect(hwnd, nullptr, FALSE);
    PostMessage(hwnd, WM_USER + 1, 0, 0);
    PostMessage(hwnd, WM_USER + 2, 0, 0);
    PostQuitMessage(3);
    auto got = drain();
    // WM_QUIT belongs to no window, hence the 0. It waits for the posted messages but goes ahead
    // of paint and timers.
    std::vector<std::pair<HWND, UINT>> expected { { hwnd, WM_USER + 1 }, { hwnd, WM_USER + 2 }, { 0, WM_QUIT },
                                                  { hwnd, WM_PAINT }, { hwnd, WM_TIMER } };
    EXPECT_EQ(got, expected);
}

TEST_F(WindowTest, SentMessagesAreHandledAtOnceAheadOfPosted) {
    HWND hwnd = make(WS_OVERLAPPED);
    drain();
    take();
    PostMessage(hwnd, WM_USER + 1, 0, 0);
    // SendMessage calls the window procedure before it returns, while the message posted earlier
    // stays queued until drain dispatches it.
    EXPECT_EQ(SendMessage(hwnd, WM_USER + 2, 0, 0), 0);
    EXPECT_EQ(numbers(take(), hwnd), (std::vector<UINT> { WM_USER + 2 }));
    drain();
    EXPECT_EQ(numbers(take(), hwnd), (std::vector<UINT> { WM_USER + 1 }));
}

TEST_F(WindowTest, ReentrantSendsNestAndReturnTheirResults) {
    HWND hwnd = make(WS_OVERLAPPED);
    answer = [](HWND h, UINT msg, WPARAM w, LPARAM) -> std::optional<LRESULT> {
        if (msg != WM_USER)
            return std::nullopt;
        // Each level sends the next one from inside the procedure and appends a digit 1 to its
        // result: 0 gives 1, 1 gives 11, 2 gives 111 and 3 gives 1111. A nested send that lost or
        // overwrote an outer result would break the pattern.
        return w == 0 ? 1 : 10 * SendMessage(h, WM_USER, w - 1, 0) + 1;
    };
    EXPECT_EQ(SendMessage(hwnd, WM_USER, 3, 0), 1111);
}

TEST_F(WindowTest, FiltersSelectByWindowAndRange) {
    HWND a = make(WS_OVERLAPPED);
    HWND child = make(WS_CHILD, a, 1);
    HWND b = make(WS_OVERLAPPED);
    drain();
    PostMessage(b, WM_USER + 1, 0, 0);
    PostMessage(child, WM_USER + 2, 0, 0);
    PostMessage(a, WM_USER + 3, 0, 0);
    MSG msg;
    // PM_NOREMOVE leaves the child's message queued, so it turns up again in the final drain.
    ASSERT_TRUE(PeekMessage(&msg, a, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(msg.hwnd, child) << "a window's filter takes its children's messages";
    ASSERT_TRUE(PeekMessage(&msg, 0, WM_USER + 3, WM_USER + 3, PM_REMOVE));
    EXPECT_EQ(msg.hwnd, a);
    // WM_USER + 1 is queued, but for b, which is neither a nor its child. Both the window and the
    // range have to match.
    EXPECT_FALSE(PeekMessage(&msg, a, WM_USER + 1, WM_USER + 1, PM_REMOVE));
    auto rest = drain();
    // Taking a message out by filter leaves the others in the order they were posted.
    EXPECT_EQ(rest, (std::vector<std::pair<HWND, UINT>> { { b, WM_USER + 1 }, { child, WM_USER + 2 } }));
}

TEST_F(WindowTest, MessagesForDestroyedWindowsAreDropped) {
    HWND hwnd = make(WS_OVERLAPPED);
    drain();
    PostMessage(hwnd, WM_USER, 0, 0);
    // With an elapse of 0 this timer would be due at once, so the empty queue below shows that it
    // went with its window, as the posted message did.
    SetTimer(hwnd, 9, 0, nullptr);
    DestroyWindow(hwnd);
    MSG msg;
    EXPECT_FALSE(PeekMessage(&msg, 0, 0, 0, PM_REMOVE));
    EXPECT_FALSE(PostMessage(hwnd, WM_USER, 0, 0));
    EXPECT_EQ(SendMessage(hwnd, WM_USER, 0, 0), 0);
    EXPECT_EQ(SendMessage(0x4FF0, WM_USER, 0, 0), 0) << "a handle no program holds";
    EXPECT_EQ(DispatchMessage(&msg), 0);
}

TEST_F(WindowTest, TimersRepeatWithoutPilingUpAndStopWhenKilled) {
    HWND hwnd = make(WS_OVERLAPPED);
    drain();
    ASSERT_NE(SetTimer(hwnd, 5, 0, nullptr), 0u);
    MSG msg;
    ASSERT_TRUE(PeekMessage(&msg, 0, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(msg.message, WM_TIMER);
    EXPECT_EQ(msg.wParam, 5);
    ASSERT_TRUE(PeekMessage(&msg, 0, 0, 0, PM_REMOVE));
    ASSERT_TRUE(PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) << "an elapse of 0 is due again at once";
    EXPECT_TRUE(KillTimer(hwnd, 5));
    // Killing the timer also takes back a WM_TIMER that would already be due.
    EXPECT_FALSE(PeekMessage(&msg, 0, 0, 0, PM_REMOVE));
    EXPECT_FALSE(KillTimer(hwnd, 5));
    EXPECT_EQ(SetTimer(0x4FF0, 1, 10, nullptr), 0u) << "no such window";
}

TEST_F(WindowTest, TimerProcedureRunsInDispatch) {
    // The timer procedure is a plain function pointer, so its lambda can capture nothing and has
    // to count in a static. The reset lets the test run more than once in a process.
    static int calls = 0;
    calls = 0;
    UINT id = SetTimer(0, 0, 0, [](HWND, UINT msg, UINT, DWORD) {
        if (msg == WM_TIMER)
            ++calls;
    });
    ASSERT_NE(id, 0u);
    // A second timer with the same arguments makes a new one and does not replace the first,
    // because without a window the id passed in is not used as a key.
    UINT other = SetTimer(0, 0, 0, nullptr);
    EXPECT_NE(other, id) << "timers without a window get ids of their own";
    // With this one gone, the next WM_TIMER can only be that of the timer with a procedure.
    KillTimer(0, other);
    MSG msg;
    ASSERT_TRUE(PeekMessage(&msg, 0, 0, 0, PM_REMOVE));
    // DispatchMessage calls the timer's procedure itself, as the message has no window to go to.
    DispatchMessage(&msg);
    EXPECT_EQ(calls, 1);
    KillTimer(0, id);
}

TEST_F(WindowTest, GetMessageEndsAtQuitWithItsCode) {
    PostQuitMessage(7);
    MSG msg;
    // GetMessage returns FALSE just for WM_QUIT, which is what ends a program's loop. The exit
    // code travels in wParam.
    EXPECT_FALSE(GetMessage(&msg, 0, 0, 0));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
    EXPECT_EQ(msg.wParam, 7);
}

TEST_F(WindowTest, RegisteredMessagesShareNumbersByNameWhateverTheCase) {
    UINT a = RegisterWindowMessage("Lumen/Notify Close");
    UINT b = RegisterWindowMessage("LUMEN/notify close");
    UINT c = RegisterWindowMessage("Lumen/Other");
    // Registered messages get numbers from 0xC000 up, clear of the WM_USER range, while an empty
    // name gets 0.
    EXPECT_GE(a, 0xC000u);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    EXPECT_EQ(RegisterWindowMessage(""), 0u);
}

TEST_F(WindowTest, TranslateMessagePostsCharactersForCharacterKeys) {
    HWND hwnd = make(WS_OVERLAPPED);
    drain();
    // Built by hand, so no key press is recorded and Shift counts as up. That is why the key 'Q'
    // yields the character 'q'.
    MSG key { hwnd, WM_KEYDOWN, 'Q', 1, 0, {} };
    EXPECT_TRUE(TranslateMessage(&key));
    MSG msg;
    ASSERT_TRUE(PeekMessage(&msg, 0, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_CHAR));
    EXPECT_EQ(msg.wParam, 'q');
    // A mouse message has no character, so nothing is translated and the result is FALSE.
    MSG other { hwnd, WM_LBUTTONDOWN, 0, 0, 0, {} };
    EXPECT_FALSE(TranslateMessage(&other));
}

TEST_F(WindowTest, WaitMessageReturnsWhenATimerFalls) {
    HWND hwnd = make(WS_OVERLAPPED);
    drain();
    SetTimer(hwnd, 3, 20, nullptr);
    // Nothing else is queued, so only the timer can end this wait. It takes no message, and the
    // WM_TIMER is still there for PeekMessage.
    WaitMessage();
    MSG msg;
    ASSERT_TRUE(PeekMessage(&msg, 0, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_TIMER));
    EXPECT_EQ(msg.wParam, 3);
    KillTimer(hwnd, 3);
}

TEST_F(WindowTest, MessageFilterHooksAreCalledNewestFirstAndHandOn) {
    // Hook procedures are plain functions, so the lambdas capture nothing and share these statics.
    // The second one also needs its own handle in order to pass the call on.
    static std::vector<std::string> calls;
    static HHOOK first = 0, second = 0;
    calls.clear();
    first = SetWindowsHookEx(WH_MSGFILTER, [](int code, WPARAM, LPARAM l) -> LRESULT {
        // The message arrives as a far pointer token in lParam and must be turned back into a real
        // pointer before it is read.
        const MSG* m = FarPtrTo<MSG>(l);
        calls.push_back("first " + std::to_string(code) + " " + std::to_string(m ? m->message : 0));
        // A nonzero result claims the message, and CallMsgFilter reports it as TRUE. Only WM_USER
        // + 1 is claimed, so the second call below gives FALSE.
        return m && m->message == WM_USER + 1;
    }, 0, 0);
    second = SetWindowsHookEx(WH_MSGFILTER, [](int code, WPARAM w, LPARAM l) -> LRESULT {
        calls.push_back("second");
        // The newest hook is called first, and the older one runs only because of this call, whose
        // result becomes the result of the chain.
        return CallNextHookEx(second, code, w, l);
    }, 0, 0);
    ASSERT_NE(first, 0u);
    ASSERT_NE(second, 0u);
    MSG m { make(WS_OVERLAPPED), WM_USER + 1, 0, 0, 0, {} };
    EXPECT_TRUE(CallMsgFilter(&m, MSGF_DIALOGBOX));
    m.message = WM_USER + 2;
    EXPECT_FALSE(CallMsgFilter(&m, MSGF_MENU));
    // The logged numbers are the code and the message: MSGF_DIALOGBOX is 0, MSGF_MENU is 2, and
    // WM_USER is 1024, giving 1025 and 1026.
    EXPECT_EQ(calls, (std::vector<std::string> { "second", "first 0 1025", "second", "first 2 1026" }));
    calls.clear();
    EXPECT_TRUE(UnhookWindowsHookEx(second));
    CallMsgFilter(&m, MSGF_DIALOGBOX);
    EXPECT_EQ(calls, (std::vector<std::string> { "first 0 1026" }));
    EXPECT_TRUE(UnhookWindowsHookEx(first));
    EXPECT_FALSE(UnhookWindowsHookEx(first));
    EXPECT_FALSE(CallMsgFilter(&m, MSGF_DIALOGBOX)) << "no hook left";
    EXPECT_EQ(SetWindowsHookEx(WH_MSGFILTER + 100, [](int, WPARAM, LPARAM) -> LRESULT { return 0; }, 0, 0), 0u)
        << "only message filters are kept";
}

// The wait of GetMessage polls the descriptors registered with it, runs the
// hook before it blocks, and does not block while input is pending.
TEST_F(WindowTest, TheWaitServesRegisteredDescriptorsAndItsHooks) {
    // Static because the callbacks below are written without captures and still need the window,
    // the pipe and the counter.
    static HWND hwnd = 0;
    static int pipe_fds[2];
    static int before_block = 0;
    hwnd = make(WS_OVERLAPPED);
    ASSERT_EQ(::pipe(pipe_fds), 0);
    before_block = 0;
    user::set_before_block([] { ++before_block; });
    // The handler turns the byte into a posted message, so GetMessage can return it only if its
    // wait polled the pipe. Reading the byte also matters: left in the pipe, it would keep the
    // descriptor ready.
    user::watch_fd(pipe_fds[0], POLLIN, [](short) {
        char c = 0;
        if (::read(pipe_fds[0], &c, 1) == 1)
            PostMessage(hwnd, WM_USER + 3, static_cast<WPARAM>(c), 0);
    });
    ASSERT_EQ(::write(pipe_fds[1], "x", 1), 1);
    MSG m {};
    ASSERT_TRUE(GetMessage(&m, 0, 0, 0));
    EXPECT_EQ(m.message, static_cast<UINT>(WM_USER + 3));
    EXPECT_EQ(m.wParam, static_cast<WPARAM>('x'));
    EXPECT_EQ(before_block, 0) << "nothing blocked: the descriptor was ready";
    SetTimer(hwnd, 1, 20, nullptr);
    ASSERT_TRUE(GetMessage(&m, 0, 0, 0));
    EXPECT_EQ(m.message, static_cast<UINT>(WM_TIMER));
    EXPECT_GE(before_block, 1) << "the hook ran before the wait for the timer";
    KillTimer(hwnd, 1);

    // From here on the wait is told that input is pending, so it should return before it even runs
    // the hook.
    user::set_pending_input([] { return true; });
    before_block = 0;
    auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(user::wait_events(10000));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5)) << "pending input: no block";
    EXPECT_EQ(before_block, 0);

    // Input read ahead by the flush before blocking (a display waiting for
    // its server's reply) does not wait either.
    static bool read_ahead = false;
    user::set_pending_input([] { return read_ahead; });
    // Pending input is false when the wait begins and turns true inside the hook. The wait must
    // therefore ask again after the hook and before it blocks, or it would sleep on input already
    // read.
    user::set_before_block([] {
        read_ahead = true;
        ++before_block;
    });
    start = std::chrono::steady_clock::now();
    EXPECT_FALSE(user::wait_events(10000));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5)) << "read ahead in the flush: no block";
    // Unlike the case above, the hook did run, once, and its effect is what kept the wait from
    // blocking.
    EXPECT_EQ(before_block, 1);
    // The callbacks are set outside the fixture, so they are taken back here lest they act on
    // later tests. The descriptor is unwatched before it is closed, since its number could be
    // reused for something else.
    user::set_pending_input(nullptr);
    user::set_before_block(nullptr);
    user::unwatch_fd(pipe_fds[0]);
    ::close(pipe_fds[0]);
    ::close(pipe_fds[1]);
}

// A program that hands out pointers without end is stopped with the cause
// named, never given a 0 token that would read as "no pointer".
TEST(PointerTokens, AFullTableEndsTheProgramWithItsCause) {
    // This style runs the test afresh in a child process, so the table is filled there and not in
    // the process that runs the other tests.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Each of the 1048577 bytes has its own address, so no token can be shared. The exit code
    // tells the outcomes apart: 1 for a 0 token, 0 if every pointer got one, and 70 with the
    // message when the full table ends the program.
    EXPECT_EXIT(
        {
            static std::vector<char> bytes((1u << 20) + 1);
            for (const char& b : bytes)
                if (FarPtr(&b) == 0)
                    std::_Exit(1);
            std::_Exit(0);
        },
        testing::ExitedWithCode(70), "table of pointers passed in messages is full");
}
