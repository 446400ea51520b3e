// Message maps of windows: each ON_WM_ handler gets its message cracked
// into the arguments it takes, numbered and registered messages reach
// theirs, and what no entry names goes to the default procedure.
#include "app_fixture.h"

#include <string>

namespace {

// Known only at run time. The map refers to this variable and not to a fixed number, so the test
// can register the message after the window exists.
UINT g_registeredMessage = 0;

class CCrackWnd : public CWnd {
public:
    // One line for each handler call, with its arguments as text, so a test can compare the
    // cracked values with a single string.
    std::vector<std::string> log;
    void Say(const std::string& what) { log.push_back(what); }

protected:
    int OnCreate(LPCREATESTRUCT cs) {
        Say("create " + std::string(cs->lpszName) + " " + std::to_string(cs->cx) + "x" + std::to_string(cs->cy));
        // Zero lets the creation go on; -1 would make CreateEx fail.
        return 0;
    }
    void OnSize(UINT nType, int cx, int cy) {
        Say("size " + std::to_string(nType) + " " + std::to_string(cx) + " " + std::to_string(cy));
    }
    void OnLButtonDown(UINT nFlags, CPoint point) {
        Say("down " + std::to_string(nFlags) + " " + std::to_string(point.x) + " " + std::to_string(point.y));
    }
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
        Say("key " + std::to_string(nChar) + " " + std::to_string(nRepCnt) + " " + std::to_string(nFlags));
    }
    void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
        // The pointer is null when the scroll bar is part of the window and not a control of its
        // own.
        Say("hscroll " + std::to_string(nSBCode) + " " + std::to_string(nPos) + (pScrollBar ? " bar" : " own"));
    }
    void OnSetFocus(CWnd* pOldWnd) { Say(std::string("focus from ") + (pOldWnd ? "a window" : "none")); }
    void OnTimer(UINT nIDEvent) { Say("timer " + std::to_string(nIDEvent)); }
    // Returns the sum so that one result proves that both parameters arrived and that the return
    // value gets back: 40 + 2 = 42.
    LRESULT OnUserMessage(WPARAM wParam, LPARAM lParam) { return static_cast<LRESULT>(wParam) + lParam; }
    LRESULT OnRegistered(WPARAM, LPARAM) { return 77; }
    LRESULT OnSetText(WPARAM, LPARAM) {
        Say("settext");
        return Default(); // the default procedure keeps the text
    }
    void OnChildClicked() { Say("child 7 code 5"); }

    DECLARE_MESSAGE_MAP()
};

// ON_CONTROL takes the notification code first and then the control ID, so its entry answers code
// 5 from child 7. Messages without an entry go on to CWnd's map and then to the default procedure.
BEGIN_MESSAGE_MAP(CCrackWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_LBUTTONDOWN()
    ON_WM_KEYDOWN()
    ON_WM_HSCROLL()
    ON_WM_SETFOCUS()
    ON_WM_TIMER()
    ON_MESSAGE(WM_USER + 1, OnUserMessage)
    ON_REGISTERED_MESSAGE(g_registeredMessage, OnRegistered)
    ON_MESSAGE(WM_SETTEXT, OnSetText)
    ON_CONTROL(5, 7, OnChildClicked)
END_MESSAGE_MAP()

using MessageMapTest = mfctest::AppTest;

TEST_F(MessageMapTest, HandlersReceiveCrackedArguments) {
    CCrackWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, "cracked", WS_OVERLAPPEDWINDOW, 10, 10, 220, 120, 0, 0));
    ASSERT_FALSE(wnd.log.empty());
    // Only the first entry is compared, since creating the window may send other mapped messages,
    // such as WM_SIZE, after WM_CREATE.
    EXPECT_EQ(wnd.log.front(), "create cracked 220x120");
    wnd.log.clear();

    struct Case {
        UINT msg;
        WPARAM wParam;
        LPARAM lParam;
        const char* said;
    };
    // Expected texts come from the packed values: MK_LBUTTON | MK_SHIFT is 1 + 4 = 5, VK_NEXT is
    // 34 and the key flags 0x0151 are 337.
    const Case cases[] = {
        { WM_SIZE, SIZE_MAXIMIZED, MAKELPARAM(300, 200), "size 2 300 200" },
        // Mouse coordinates are signed: a point left of the window is negative.
        { WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, MAKELPARAM(-5, 7), "down 5 -5 7" },
        { WM_KEYDOWN, VK_NEXT, MAKELPARAM(3, 0x0151), "key 34 3 337" },
        { WM_HSCROLL, 5, MAKELPARAM(42, 0), "hscroll 5 42 own" },
        { WM_SETFOCUS, 0, 0, "focus from none" },
        { WM_TIMER, 9, 0, "timer 9" },
        { WM_COMMAND, 7, MAKELPARAM(wnd.m_hWnd, 5), "child 7 code 5" },
    };
    for (const Case& c : cases) {
        wnd.log.clear();
        wnd.SendMessage(c.msg, c.wParam, c.lParam);
        // Exactly one entry shows that the message reached one handler and set off no other logged
        // one. The assert also guards the index below it.
        ASSERT_EQ(wnd.log.size(), 1u) << c.said;
        EXPECT_EQ(wnd.log[0], c.said);
    }

    EXPECT_EQ(wnd.SendMessage(WM_USER + 1, 40, 2), 42);
    g_registeredMessage = ::RegisterWindowMessage("MfcTestRegistered");
    EXPECT_EQ(wnd.SendMessage(g_registeredMessage), 77);
    EXPECT_EQ(wnd.SendMessage(WM_USER + 2, 1, 1), 0); // nothing maps it: the default answers

    wnd.log.clear();
    // Sends WM_SETTEXT, which OnSetText takes. Reading "renamed" back proves that its call of
    // Default() passed the text on.
    wnd.SetWindowText("renamed");
    CString text;
    wnd.GetWindowText(text);
    EXPECT_EQ(text, "renamed");
    EXPECT_EQ(wnd.log, std::vector<std::string> { "settext" });
    wnd.DestroyWindow();
}

} // namespace

namespace {

// A handler that meets a file it cannot open and lets the exception out.
class CThrowingWnd : public CWnd {
protected:
    // The constructor throws CFileException for the missing file, and nothing here catches it.
    void OnOpenMissing() { CFile file("C:\\MISSING.TXT", CFile::modeRead); }
    // Not in this class's own map, so a plain CThrowingWnd is created normally. The derived class
    // adds the entry that brings it into use.
    int OnCreate(LPCREATESTRUCT) {
        AfxThrowResourceException();
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CThrowingWnd, CWnd)
    ON_COMMAND(500, OnOpenMissing)
END_MESSAGE_MAP()

class CFailingCreateWnd : public CThrowingWnd {
    DECLARE_MESSAGE_MAP()
};

// Names CThrowingWnd as its base, so this map adds WM_CREATE to the inherited command entry and
// uses the inherited OnCreate.
BEGIN_MESSAGE_MAP(CFailingCreateWnd, CThrowingWnd)
    ON_WM_CREATE()
END_MESSAGE_MAP()

TEST_F(MessageMapTest, AnExceptionAHandlerLetsOutIsReportedAndEndsOnlyTheMessage) {
    CThrowingWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, "throws", WS_OVERLAPPED, 0, 0, 50, 50, 0, 0));
    // The exception is caught on its way out of the window procedure: the sender gets 0, one
    // message box appears and the window lives on.
    EXPECT_EQ(wnd.SendMessage(WM_COMMAND, 500), 0);
    ASSERT_EQ(app->boxes.size(), 1u);
    EXPECT_EQ(app->boxes[0].text, "Command failed.");
    EXPECT_TRUE(::IsWindow(wnd.m_hWnd));
    wnd.DestroyWindow();

    CFailingCreateWnd failing;
    // The same kind of exception during WM_CREATE makes CreateEx return false and leaves no handle
    // in the object.
    EXPECT_FALSE(failing.CreateEx(0, nullptr, "fails", WS_OVERLAPPED, 0, 0, 50, 50, 0, 0));
    EXPECT_EQ(failing.m_hWnd, 0);
    EXPECT_EQ(app->boxes.size(), 1u); // a window that cannot be made is its maker's to report
}

} // namespace
