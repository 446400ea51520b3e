// Commands through the framework: a menu command goes to the active view,
// its document, the frame and the application, in that order; update
// rules enable it and a command no one handles is disabled.
#include "app_fixture.h"

#include <string>

namespace {

std::vector<std::string> g_handled;

// Command ids: 100 has a handler at every level, 101 from the document
// up, 102 at the frame and the application, 103 at the application only,
// 104 nowhere; 105 is handled by the document whose rule disables it.
class CRouteDoc : public CDocument {
    DECLARE_DYNCREATE(CRouteDoc)
protected:
    void On100() { g_handled.push_back("doc"); }
    void On101() { g_handled.push_back("doc"); }
    void On105() { g_handled.push_back("doc 105"); }
    void OnUpdate105(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CRouteDoc, CDocument)
BEGIN_MESSAGE_MAP(CRouteDoc, CDocument)
    ON_COMMAND(100, On100)
    ON_COMMAND(101, On101)
    ON_COMMAND(105, On105)
    ON_UPDATE_COMMAND_UI(105, OnUpdate105)
END_MESSAGE_MAP()

class CRouteView : public CView {
    DECLARE_DYNCREATE(CRouteView)
protected:
    void OnDraw(CDC*) override {}
    void On100() { g_handled.push_back("view"); }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CRouteView, CView)
BEGIN_MESSAGE_MAP(CRouteView, CView)
    ON_COMMAND(100, On100)
END_MESSAGE_MAP()

class CRouteFrame : public CFrameWnd {
    DECLARE_DYNCREATE(CRouteFrame)
protected:
    void OnCommandAt(UINT nID) { g_handled.push_back("frame " + std::to_string(nID)); }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CRouteFrame, CFrameWnd)
BEGIN_MESSAGE_MAP(CRouteFrame, CFrameWnd)
    ON_COMMAND_RANGE(100, 102, OnCommandAt)
END_MESSAGE_MAP()

class CRouteApp : public mfctest::RecordingApp {
public:
    void OnAnything() { g_handled.push_back("app"); }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CRouteApp, mfctest::RecordingApp)
    ON_COMMAND(100, OnAnything)
    ON_COMMAND(101, OnAnything)
    ON_COMMAND(102, OnAnything)
    ON_COMMAND(103, OnAnything)
END_MESSAGE_MAP()

class CommandRoutingTest : public mfctest::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        app.reset();
        app = std::make_unique<CRouteApp>();
        g_handled.clear();
        app->AddDocTemplate(new CSingleDocTemplate(200, RUNTIME_CLASS(CRouteDoc), RUNTIME_CLASS(CRouteFrame),
                                                   RUNTIME_CLASS(CRouteView)));
        ASSERT_NE(app->OpenDocumentFile(nullptr), nullptr);
        frame = dynamic_cast<CFrameWnd*>(app->m_pMainWnd);
        ASSERT_NE(frame, nullptr);
    }
    CFrameWnd* frame { nullptr };
};

TEST_F(CommandRoutingTest, TheFirstTargetOnTheRouteHandlesTheCommand) {
    ASSERT_NE(frame->GetActiveView(), nullptr);
    ASSERT_NE(frame->GetActiveDocument(), nullptr);
    struct Case {
        UINT id;
        std::vector<std::string> handled;
    };
    const Case cases[] = {
        { 100, { "view" } },
        { 101, { "doc" } },
        { 102, { "frame 102" } },
        { 103, { "app" } },
        { 104, {} },
        { 105, {} }, // disabled by its rule, so the handler does not run
    };
    for (const Case& c : cases) {
        g_handled.clear();
        frame->SendMessage(WM_COMMAND, static_cast<WPARAM>(c.id), 0);
        EXPECT_EQ(g_handled, c.handled) << c.id;
    }
}

TEST_F(CommandRoutingTest, CommandsWithoutHandlerOrDisabledByTheirRuleAreDisabled) {
    EXPECT_TRUE(AfxIsCommandEnabled(frame, 100));
    EXPECT_TRUE(AfxIsCommandEnabled(frame, 103));
    EXPECT_FALSE(AfxIsCommandEnabled(frame, 104));
    EXPECT_FALSE(AfxIsCommandEnabled(frame, 105));
    // With no active view the view and the document are off the route.
    frame->SetActiveView(nullptr, FALSE);
    g_handled.clear();
    frame->SendMessage(WM_COMMAND, 101, 0);
    EXPECT_EQ(g_handled, std::vector<std::string> { "frame 101" });
}

} // namespace
