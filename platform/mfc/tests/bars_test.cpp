// The frame's bars: the status line shows the prompt of the command set
// with WM_SETMESSAGESTRING and the idle prompt after it; a tool-bar button
// pressed shows its prompt and sends its command when released, and a
// button whose command has no handler is disabled at idle time.
#include "app_fixture.h"

namespace {

int g_firstRuns = 0;

class CBarFrame : public CFrameWnd {
public:
    CStatusBar m_wndStatusBar;
    CToolBar m_wndToolBar;

protected:
    int OnCreate(LPCREATESTRUCT lpcs) {
        if (CFrameWnd::OnCreate(lpcs) == -1)
            return -1;
        static const UINT buttons[] = { 300, ID_SEPARATOR, 301 };
        static const UINT indicators[] = { ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM };
        if (!m_wndToolBar.Create(this) || !m_wndToolBar.SetButtons(buttons, 3))
            return -1;
        if (!m_wndStatusBar.Create(this) || !m_wndStatusBar.SetIndicators(indicators, 3))
            return -1;
        RecalcLayout();
        return 0;
    }
    void OnFirst() { ++g_firstRuns; }
    void PostNcDestroy() override {}
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CBarFrame, CFrameWnd)
    ON_WM_CREATE()
    ON_COMMAND(300, OnFirst)
END_MESSAGE_MAP()

class BarsTest : public mfctest::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        g_firstRuns = 0;
        ASSERT_TRUE(frame.Create(nullptr, "Bars", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300)));
        frame.ShowWindow(SW_SHOW);
        app->m_pMainWnd = &frame;
        idle();
    }
    void TearDown() override {
        app->m_pMainWnd = nullptr;
        frame.DestroyWindow();
        AppTest::TearDown();
    }
    CString prompt() const { return frame.m_wndStatusBar.GetPaneText(0); }
    LPARAM center_of_button(int index) const {
        CRect r;
        frame.m_wndToolBar.GetItemRect(index, &r);
        return MAKELPARAM(r.left + r.Width() / 2, r.top + r.Height() / 2);
    }
    CBarFrame frame;
};

TEST_F(BarsTest, SetMessageStringShowsThePromptAndTheIdlePrompt) {
    frame.SendMessage(WM_SETMESSAGESTRING, 300);
    EXPECT_EQ(prompt(), "Runs the first command"); // the part before the line feed
    frame.SendMessage(WM_SETMESSAGESTRING, 301);
    EXPECT_EQ(prompt(), "Runs the second command");
    frame.SendMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE);
    EXPECT_EQ(prompt(), "For Help, press F1");
    CString text;
    frame.m_wndStatusBar.GetWindowText(text);
    EXPECT_EQ(text, "For Help, press F1");
    // The bars lie along the frame's edges.
    CRect client, tool, status;
    frame.GetClientRect(&client);
    frame.m_wndToolBar.GetWindowRect(&tool);
    frame.m_wndStatusBar.GetWindowRect(&status);
    frame.ScreenToClient(&tool);
    frame.ScreenToClient(&status);
    EXPECT_EQ(tool.top, 0);
    EXPECT_EQ(status.bottom, client.bottom);
    // The panes' font is the bar's, to measure pane texts with.
    EXPECT_NE(frame.m_wndStatusBar.SendMessage(WM_GETFONT), 0);
}

TEST_F(BarsTest, ResourcesThatDoNotExistAreRefused) {
    CToolBar bar;
    ASSERT_TRUE(bar.Create(&frame, WS_CHILD | CBRS_TOP, 0xE803));
    EXPECT_FALSE(bar.LoadBitmap(999));
    CStatusBar status;
    ASSERT_TRUE(status.Create(&frame, WS_CHILD | CBRS_BOTTOM, 0xE804));
    const UINT missing[] = { ID_SEPARATOR, 999 };
    EXPECT_FALSE(status.SetIndicators(missing, 2));
    bar.DestroyWindow();
    status.DestroyWindow();
}

TEST_F(BarsTest, APressedButtonPromptsThenSendsItsCommand) {
    EXPECT_EQ(frame.m_wndToolBar.GetButtonStyle(0) & TBBS_DISABLED, 0u);
    EXPECT_NE(frame.m_wndToolBar.GetButtonStyle(2) & TBBS_DISABLED, 0u); // 301 has no handler
    // An indicator whose key is off shows no text.
    UINT id = 0, style = 0;
    int width = 0;
    frame.m_wndStatusBar.GetPaneInfo(1, id, style, width);
    EXPECT_EQ(id, static_cast<UINT>(ID_INDICATOR_CAPS));
    EXPECT_NE(style & SBPS_DISABLED, 0u);

    frame.m_wndToolBar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, center_of_button(0));
    EXPECT_EQ(prompt(), "Runs the first command");
    EXPECT_NE(frame.m_wndToolBar.GetButtonStyle(0) & TBBS_PRESSED, 0u);
    EXPECT_EQ(::GetCapture(), frame.m_wndToolBar.m_hWnd);
    EXPECT_EQ(g_firstRuns, 0);
    frame.m_wndToolBar.SendMessage(WM_LBUTTONUP, 0, center_of_button(0));
    EXPECT_EQ(g_firstRuns, 1);
    EXPECT_EQ(prompt(), "For Help, press F1");
    EXPECT_EQ(frame.m_wndToolBar.GetButtonStyle(0) & TBBS_PRESSED, 0u);

    // Released away from the button: no command.
    frame.m_wndToolBar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, center_of_button(0));
    frame.m_wndToolBar.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(390, 5));
    EXPECT_EQ(g_firstRuns, 1);
    // A disabled button does nothing.
    frame.m_wndToolBar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, center_of_button(2));
    EXPECT_EQ(prompt(), "For Help, press F1");
    EXPECT_EQ(::GetCapture(), 0);
}

} // namespace
