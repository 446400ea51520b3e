// The single-document template: the first open makes the document, frame
// and view; opening again reuses them and runs every view's first update
// again; a failed open is reported and leaves the window without the
// document's contents.
#include "app_fixture.h"

#include <string>

namespace {

std::vector<std::string> g_initialUpdates;

class CTextDoc : public CDocument {
    DECLARE_DYNCREATE(CTextDoc)
public:
    std::string m_text;
    void DeleteContents() override { m_text.clear(); }
    // A file whose text starts with "BAD" is damaged.
    void Serialize(CArchive& ar) override {
        char buffer[256];
        UINT got = ar.Read(buffer, sizeof buffer);
        m_text.assign(buffer, got);
        if (m_text.rfind("BAD", 0) == 0)
            AfxThrowArchiveException(CArchiveException::generic);
    }
};
IMPLEMENT_DYNCREATE(CTextDoc, CDocument)

class CTextView : public CView {
    DECLARE_DYNCREATE(CTextView)
protected:
    void OnDraw(CDC*) override {}
    void OnInitialUpdate() override {
        g_initialUpdates.push_back(static_cast<CTextDoc*>(GetDocument())->m_text);
        CView::OnInitialUpdate();
    }
};
IMPLEMENT_DYNCREATE(CTextView, CView)

class SingleDocTemplateTest : public mfctest::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        g_initialUpdates.clear();
        app->AddDocTemplate(new CSingleDocTemplate(200, RUNTIME_CLASS(CTextDoc), RUNTIME_CLASS(CFrameWnd),
                                                   RUNTIME_CLASS(CTextView)));
        write_host_file("ONE.TXT", "first book");
        write_host_file("TWO.TXT", "second book");
        write_host_file("DAMAGED.TXT", "BAD book");
    }
    CString caption() {
        CString text;
        app->m_pMainWnd->GetWindowText(text);
        return text;
    }
};

TEST_F(SingleDocTemplateTest, ReopeningReusesTheDocumentAndRunsTheFirstUpdateAgain) {
    CDocument* first = app->OpenDocumentFile("C:\\ONE.TXT");
    ASSERT_NE(first, nullptr);
    CWnd* frame = app->m_pMainWnd;
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->IsWindowVisible());
    CRect placed;
    frame->GetWindowRect(&placed); // the layer's default place and size on the screen
    EXPECT_GT(placed.Width(), 100);
    EXPECT_LE(placed.right, GetSystemMetrics(SM_CXSCREEN));
    EXPECT_EQ(caption(), "Sample - ONE.TXT");

    CDocument* second = app->OpenDocumentFile("C:\\TWO.TXT");
    EXPECT_EQ(second, first);
    EXPECT_EQ(app->m_pMainWnd, frame);
    EXPECT_EQ(g_initialUpdates, (std::vector<std::string> { "first book", "second book" }));
    EXPECT_EQ(second->GetPathName(), "C:\\TWO.TXT");
    EXPECT_EQ(caption(), "Sample - TWO.TXT");
    EXPECT_TRUE(app->boxes.empty());
}

TEST_F(SingleDocTemplateTest, AFailedReopenIsReportedAndLeavesTheWindowWithoutTheDocument) {
    auto* doc = static_cast<CTextDoc*>(app->OpenDocumentFile("C:\\ONE.TXT"));
    ASSERT_NE(doc, nullptr);
    CWnd* frame = app->m_pMainWnd;

    // A file that is not there: reported, the open document untouched.
    EXPECT_EQ(app->OpenDocumentFile("C:\\MISSING.TXT"), nullptr);
    ASSERT_EQ(app->boxes.size(), 1u);
    EXPECT_EQ(app->boxes[0].text, "Failed to open document.");
    EXPECT_EQ(app->boxes[0].prompt, AFX_IDP_FAILED_TO_OPEN_DOC);
    EXPECT_EQ(doc->m_text, "first book");

    // A damaged file: reported, the contents gone, the window still there.
    EXPECT_EQ(app->OpenDocumentFile("C:\\DAMAGED.TXT"), nullptr);
    EXPECT_EQ(app->boxes.size(), 2u);
    EXPECT_EQ(app->m_pMainWnd, frame);
    EXPECT_TRUE(::IsWindow(frame->m_hWnd));
    EXPECT_EQ(doc->m_text, "");
    EXPECT_EQ(doc->GetPathName(), "");
    EXPECT_EQ(doc->GetTitle(), "Sample");
    EXPECT_EQ(g_initialUpdates.size(), 1u); // the failed opens updated no view
}

TEST_F(SingleDocTemplateTest, AFailedFirstOpenLeavesNoWindow) {
    EXPECT_EQ(app->OpenDocumentFile("C:\\DAMAGED.TXT"), nullptr);
    EXPECT_EQ(app->m_pMainWnd, nullptr);
    EXPECT_EQ(app->boxes.size(), 1u);
    POSITION pos = app->GetFirstDocTemplatePosition();
    EXPECT_EQ(app->GetNextDocTemplate(pos)->GetFirstDocPosition(), nullptr);
}

} // namespace
