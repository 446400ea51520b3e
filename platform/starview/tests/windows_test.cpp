// The application and its windows: the loop ending when the main window
// closes (destroyed after it), Reschedule from inside a handler, a close
// that refuses, window resources in application-font units, key codes from
// key messages, mouse moves, status bars and the wait pointer.
#include "app_fixture.h"

#include "starview/button.h"
#include "starview/edit.h"
#include "starview/status_bar.h"
#include "starview/work_window.h"

#include <vector>

namespace {

using Windows = sv_test::AppTest;

// The main window that records what it was asked and saw.
class Recording : public WorkWindow {
public:
    // The WorkWindow base is constructed before the members, so both controls receive a parent
    // whose base part is complete. They are then made in declaration order, run before text.
    Recording() : WorkWindow(nullptr, ResId(400)), run(this, ResId(10)), text(this, ResId(11)) {}
    bool Close() override {
        ++closes;
        // The refusal works once: the comma expression clears the flag and then returns false, so
        // the next call goes through to the base class. The call has already been counted by then.
        if (refuse)
            return refuse = false, false;
        bool closed = WorkWindow::Close();
        // This is sampled inside the override, before control returns to the loop, because only
        // here can the test tell a window that is closed from one that is already destroyed.
        alive_after_close = IsWindow(GetHandle()) != FALSE;
        return closed;
    }
    void KeyInput(const KeyEvent& event) override { keys.push_back(event.GetKeyCode().GetFullCode()); }
    void MouseMove(const MouseEvent& event) override { moves.push_back(event.GetPosPixel()); }
    void Resize() override { ++resizes; }

    PushButton run;
    Edit text;
    int closes { 0 };
    bool refuse { false };
    bool alive_after_close { false };
    std::vector<std::uint16_t> keys;
    std::vector<Point> moves;
    int resizes { 0 };
};

TEST_F(Windows, ClosingTheMainWindowEndsTheLoopAndDestroysItAfterwards) {
    Recording window;
    app.SetAppWindow(&window);
    window.Show();
    // The handle is kept in a local because the window object reports 0 once its window is
    // destroyed, and IsWindow needs the old value afterwards.
    HWND hwnd = window.GetHandle();
    window.refuse = true;
    PostMessage(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0); // refused: the loop goes on
    PostMessage(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
    // Both close requests are queued before the loop starts. The first uses up the refusal and the
    // second succeeds, so two counted closes prove that a refused one did not end the loop.
    app.Execute();
    EXPECT_EQ(window.closes, 2);
    EXPECT_TRUE(window.alive_after_close) << "the window lives on while the loop ends";
    EXPECT_FALSE(IsWindow(hwnd)) << "and is destroyed once it has";
    EXPECT_EQ(window.GetHandle(), 0);
}

// The work window's push button 10 and multi-line edit 10 are two windows,
// each found as its kind, in the resource's order.
TEST_F(Windows, AWorkWindowsControlsOfOneNumberAreEachTheirOwn) {
    Recording window;
    MultiLineEdit notes(&window, ResId(10));
    ASSERT_NE(notes.GetHandle(), 0);
    EXPECT_NE(notes.GetHandle(), window.run.GetHandle());
    char name[16] = {};
    GetClassName(notes.GetHandle(), name, sizeof name);
    EXPECT_STREQ(name, "EDIT");
    GetClassName(window.run.GetHandle(), name, sizeof name);
    EXPECT_STREQ(name, "BUTTON");
    EXPECT_STREQ(window.run.GetText(), "Run");
}

TEST_F(Windows, RescheduleInsideAHandlerServesWhatWaits) {
    Recording window;
    app.SetAppWindow(&window);
    struct Handler {
        Recording* window;
        Application* app;
        std::vector<std::string> seen;
        long Clicked(PushButton*) {
            // The key is only posted, so it stays in the queue while this handler runs, unless
            // something inside the handler fetches messages.
            PostMessage(window->GetHandle(), WM_KEYDOWN, VK_F12, 1);
            seen.push_back("before");
            app->Reschedule();
            // The key can have been recorded by now only if Reschedule dispatched it, since the
            // outer loop is still waiting for this handler to return.
            seen.push_back(window->keys.size() == 1 ? "key served" : "key waiting");
            // Closing the main window from here is what lets Execute return; the test posts no
            // other close.
            window->Close();
            return 1;
        }
    } handler { &window, &app, {} };
    // The link refers to the local handler by address, so handler has to stay in scope until
    // Execute has returned.
    window.run.SetClickHdl(Link(&handler, &Handler::Clicked));
    window.Show();
    // The click is imitated by the notification a button sends its parent: the control number 10
    // in wParam, with the button's handle in the low word of lParam and BN_CLICKED in the high
    // word.
    PostMessage(window.GetHandle(), WM_COMMAND, 10, MAKELPARAM(window.run.GetHandle(), BN_CLICKED));
    app.Execute();
    EXPECT_EQ(handler.seen, (std::vector<std::string> { "before", "key served" }));
    EXPECT_FALSE(IsWindow(window.run.GetHandle()));
}

TEST_F(Windows, AWindowResourceIsInApplicationFontUnits) {
    Recording window;
    DWORD base = GetDialogBaseUnits();
    // A horizontal unit is a quarter of the base width and a vertical one an eighth of the base
    // height. With a base of 8 by 16, 200 by 100 units make 400 by 200 pixels. Multiplying before
    // dividing keeps the fraction for bases that do not divide evenly.
    EXPECT_EQ(window.GetOutputSizePixel(), Size(200 * LOWORD(base) / 4, 100 * HIWORD(base) / 8));
    EXPECT_EQ(window.run.GetPosPixel(), Point(8 * LOWORD(base) / 4, 8 * HIWORD(base) / 8));
    EXPECT_EQ(window.text.GetSizePixel(), Size(100 * LOWORD(base) / 4, 12 * HIWORD(base) / 8));
    EXPECT_STREQ(window.GetText(), "Work");
    EXPECT_FALSE(window.IsVisible()) << "made hidden";
}

TEST_F(Windows, KeyCodesComeFromTheKeyAndItsState) {
    Recording window;
    window.Show();
    window.GrabFocus();
    struct Case {
        std::vector<WPARAM> held;
        WPARAM key;
        LPARAM data;
        // The expected code combines the key with its state: in these cases Shift adds 0x1000,
        // Ctrl adds 0x2000 and a repeat adds 0x8000, so Tab's 0x0502 becomes 0x1502, 0x2502 or
        // 0x8502.
        std::uint16_t code;
    };
    const std::vector<Case> cases {
        { {}, VK_TAB, 1, 0x0502 },
        { { VK_SHIFT }, VK_TAB, 1, 0x1502 },
        { { VK_CONTROL }, VK_TAB, 1, 0x2502 },
        { {}, VK_TAB, 0x40000001, 0x8502 }, // held down: repeating
        { {}, VK_F10, 1, VK_F10 },
        { { VK_CONTROL }, VK_INSERT, 1, 0x2000 | VK_INSERT },
    };
    for (const Case& c : cases) {
        window.keys.clear();
        for (WPARAM held : c.held)
            w16drive::inject_key(window.GetHandle(), WM_KEYDOWN, held);
        w16drive::inject_key(window.GetHandle(), WM_KEYDOWN, c.key, c.data);
        // The key is served while the modifiers are still down; they are released only afterwards,
        // so that the next case starts without them.
        app.Reschedule();
        for (WPARAM held : c.held)
            w16drive::inject_key(window.GetHandle(), WM_KEYUP, held, static_cast<LPARAM>(0xC0000001));
        app.Reschedule();
        ASSERT_FALSE(window.keys.empty());
        // The last entry is the one compared because the held modifiers are pressed first and may
        // leave entries of their own. The assertion before it is needed since back() on an empty
        // vector is undefined.
        EXPECT_EQ(window.keys.back(), c.code) << c.key;
        EXPECT_EQ(window.keys.back() & 0x7FFF, c.code & 0x7FFF);
    }
}

TEST_F(Windows, MouseMovesAndResizesReachTheOverrides) {
    Recording window;
    window.Show();
    // SendMessage runs the window procedure before it returns, so the move is recorded without any
    // turn of the message loop.
    SendMessage(window.GetHandle(), WM_MOUSEMOVE, 0, MAKELPARAM(30, 40));
    ASSERT_EQ(window.moves.size(), 1u);
    EXPECT_EQ(window.moves[0], Point(30, 40));
    int before = window.resizes;
    window.SetOutputSizePixel(Size(300, 200));
    // Only an increase is required, as one change of size may lead to more than one call of
    // Resize.
    EXPECT_GT(window.resizes, before);
    EXPECT_EQ(window.GetOutputSizePixel(), Size(300, 200));
}

TEST_F(Windows, AStatusBarLiesAlongTheBottomAtItsOwnHeight) {
    Recording window;
    StatusBar bar(&window);
    bar.SetText("Ready");
    bar.Show();
    // The resize comes after the bar is shown, so the checks below cover the bar following its
    // parent: it must span all 320 pixels and end at 200, whatever height it chose.
    window.SetOutputSizePixel(Size(320, 200));
    EXPECT_EQ(bar.GetPosPixel(), Point(0, 200 - bar.GetHeight()));
    EXPECT_EQ(bar.GetSizePixel(), Size(320, bar.GetHeight()));
    EXPECT_GT(bar.GetHeight(), 10);
    EXPECT_STREQ(bar.GetText(), "Ready");
}

TEST_F(Windows, TheWaitPointerNests) {
    // The pointer starts as a known arrow, so finding the arrow again at the end means that the
    // last Wait(false) put it back.
    HCURSOR arrow = SetCursor(LoadCursor(0, IDC_ARROW));
    (void)arrow;
    app.Wait(true);
    app.Wait(true);
    // Two waits are open and this ends one, so the wait pointer must stay. The second Wait(false)
    // brings the depth to zero.
    app.Wait(false);
    EXPECT_EQ(GetCursor(), LoadCursor(0, IDC_WAIT));
    EXPECT_TRUE(app.IsWait());
    app.Wait(false);
    EXPECT_EQ(GetCursor(), LoadCursor(0, IDC_ARROW));
    EXPECT_FALSE(app.IsWait());
}

TEST_F(Windows, TheCurrentApplicationIsFoundFromAnywhere) {
    EXPECT_EQ(GetpApp(), &app);
}

// A window of the program that is none of the library's, as a run window of
// the interpreter is.
int raw_messages = 0;
LRESULT CALLBACK raw_proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_USER + 5)
        return ++raw_messages;
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

TEST_F(Windows, TheLoopServesWindowsThatAreNotTheLibrarys) {
    WNDCLASS wc {};
    wc.lpfnWndProc = raw_proc;
    wc.lpszClassName = "RawRun";
    RegisterClass(&wc);
    HWND raw = CreateWindow("RawRun", "", WS_OVERLAPPED, 0, 0, 10, 10, 0, 0, 0, nullptr);
    // The counter is a global, so it is reset here to keep the expected count at 1 if the test is
    // repeated in one process.
    raw_messages = 0;
    Recording window;
    app.SetAppWindow(&window);
    // This is posted ahead of WM_CLOSE so that the loop still has to deliver it before the main
    // window's closing ends the loop.
    PostMessage(raw, WM_USER + 5, 0, 0);
    PostMessage(window.GetHandle(), WM_CLOSE, 0, 0);
    app.Execute();
    EXPECT_EQ(raw_messages, 1);
    // The raw window is not a child of the main window and does not go with it, so the test
    // destroys it itself.
    DestroyWindow(raw);
}

} // namespace
