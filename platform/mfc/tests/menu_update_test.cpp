// Menus of a frame: LoadFrame's menu bar and accelerators, update rules
// asked when a popup opens (commands without a handler greyed, checks and
// texts set), and accelerator keys reaching commands through the frame's
// translation.
#include "app_fixture.h"
#include "test_ids.h"

#include "win/testdriver.h"
#include "win/testdriver_menus.h"

#include <string>
#include <vector>

namespace {

// Names of the handlers that ran, in order. It is global, so it outlives a test and SetUp has to
// clear it.
std::vector<std::string> g_ran;
bool g_ruledEnabled = true;

// Handles two of the menu's commands. ID_MENU_UNHANDLED has no entry in the map, which is what
// makes the framework grey it.
class CMenuFrame : public CFrameWnd {
protected:
    void OnHandled() { g_ran.push_back("handled"); }
    void OnRuled() { g_ran.push_back("ruled"); }
    void OnUpdateRuled(CCmdUI* pCmdUI) {
        pCmdUI->Enable(g_ruledEnabled);
        // The check is the opposite of the enabled state, so each setting of g_ruledEnabled
        // changes state, check and text together.
        pCmdUI->SetCheck(!g_ruledEnabled);
        pCmdUI->SetText(g_ruledEnabled ? "&Ruled on" : "&Ruled off");
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CMenuFrame, CFrameWnd)
ON_COMMAND(ID_MENU_HANDLED, OnHandled)
ON_COMMAND(ID_MENU_RULED, OnRuled)
ON_UPDATE_COMMAND_UI(ID_MENU_RULED, OnUpdateRuled)
END_MESSAGE_MAP()

class MenuUpdateTest : public mfctest::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        g_ran.clear();
        g_ruledEnabled = true;
        // Made with new because a frame deletes itself when its window is destroyed.
        frame = new CMenuFrame;
        ASSERT_TRUE(frame->LoadFrame(IDR_MENU_FRAME, WS_OVERLAPPEDWINDOW));
        app->m_pMainWnd = frame;
        frame->ShowWindow(SW_SHOW);
        frame->SetActiveWindow();
    }
    // Runs the program's loop until its queue is empty.
    void run() {
        MSG msg{};
        while (::PeekMessage(&msg, 0, 0, 0, PM_NOREMOVE) && app->PumpMessage()) {
        }
    }
    // By command, the search goes down into the popups, so the menu bar can answer for items of
    // the File menu.
    UINT state(UINT nID) { return frame->GetMenu()->GetMenuState(nID, MF_BYCOMMAND); }

    CMenuFrame* frame{nullptr};
};

TEST_F(MenuUpdateTest, OpeningThePopupGreysCommandsWithoutAHandlerAndAppliesTheRules) {
    CMenu* bar = frame->GetMenu();
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->GetMenuItemCount(), 1);
    CMenu* file = bar->GetSubMenu(0);
    // Stands in for the user opening the popup, which is when the update rules are asked. The low
    // word of lParam is the popup's position, and a high word of 0 says it is not the system menu.
    frame->SendMessage(WM_INITMENUPOPUP, file->m_hMenu, MAKELPARAM(0, 0));
    EXPECT_FALSE(state(ID_MENU_HANDLED) & MF_GRAYED);
    EXPECT_TRUE(state(ID_MENU_UNHANDLED) & MF_GRAYED);
    EXPECT_FALSE(state(ID_MENU_RULED) & (MF_GRAYED | MF_CHECKED));
    char text[32] = "";
    file->GetMenuString(ID_MENU_RULED, text, sizeof text, MF_BYCOMMAND);
    EXPECT_STREQ(text, "&Ruled on");

    // Changing the flag does not touch the menu. The items follow only when the popup's message is
    // sent again.
    g_ruledEnabled = false;
    frame->SendMessage(WM_INITMENUPOPUP, file->m_hMenu, MAKELPARAM(0, 0));
    EXPECT_TRUE(state(ID_MENU_RULED) & MF_GRAYED);
    EXPECT_TRUE(state(ID_MENU_RULED) & MF_CHECKED);
    file->GetMenuString(ID_MENU_RULED, text, sizeof text, MF_BYCOMMAND);
    EXPECT_STREQ(text, "&Ruled off");
}

TEST_F(MenuUpdateTest, ChoosingThroughTheMenuRunsOnlyWhatTheRulesEnable) {
    EXPECT_EQ(w16drive::choose_menu(frame->m_hWnd, "File/Handled"), w16drive::MenuChoice::chosen);
    run();
    EXPECT_EQ(w16drive::choose_menu(frame->m_hWnd, "File/Unhandled"), w16drive::MenuChoice::greyed);
    g_ruledEnabled = false;
    // The item is found under its new text, so the rule must have run when the popup opened,
    // before the name was looked up.
    EXPECT_EQ(w16drive::choose_menu(frame->m_hWnd, "File/Ruled off"), w16drive::MenuChoice::greyed);
    run();
    // Neither greyed choice reached a handler, although OnRuled exists.
    EXPECT_EQ(g_ran, (std::vector<std::string>{"handled"}));
}

TEST_F(MenuUpdateTest, AnAcceleratorKeyReachesItsCommandThroughTheFramesTranslation) {
    struct Case {
        WPARAM vk;
        std::vector<std::string> ran;
    };
    const Case cases[] = {
        {'H', {"handled"}}, {'U', {}}, // a command without a handler is greyed and does not run
    };
    for (const Case& c : cases) {
        g_ran.clear();
        frame->SetFocus();
        // Control goes down before the letter and up after it, because the accelerator is matched
        // against the state of Control when the letter arrives.
        w16drive::inject_key(frame->m_hWnd, WM_KEYDOWN, VK_CONTROL);
        w16drive::inject_key(frame->m_hWnd, WM_KEYDOWN, c.vk);
        w16drive::inject_key(frame->m_hWnd, WM_KEYUP, c.vk, static_cast<LPARAM>(0xC0000001));
        w16drive::inject_key(frame->m_hWnd, WM_KEYUP, VK_CONTROL, static_cast<LPARAM>(0xC0000001));
        run();
        EXPECT_EQ(g_ran, c.ran) << static_cast<char>(c.vk);
    }
}

TEST_F(MenuUpdateTest, AFrameWhoseIdHasNoMenuHasNoMenuBar) {
    auto* plain = new CFrameWnd;
    // LoadFrame has to succeed even though this ID has no menu; the frame simply has none.
    ASSERT_TRUE(plain->LoadFrame(200, WS_OVERLAPPEDWINDOW));
    EXPECT_EQ(::GetMenu(plain->m_hWnd), 0);
    plain->DestroyWindow();
}

} // namespace
