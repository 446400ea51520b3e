// Files dropped on a frame: it comes forward, opens each file in turn
// through the application, a long name whole, and takes no files unless
// it accepts them.
#include "app_fixture.h"

#include "win/testdriver.h"

namespace mfctest {
namespace {

class OpeningApp : public RecordingApp {
public:
    // Stores a copy of the name, so the list does not depend on the caller's buffer. Returning
    // null means that no document is opened.
    CDocument* OpenDocumentFile(LPCSTR lpszFileName) override {
        opened.emplace_back(lpszFileName);
        return nullptr;
    }
    std::vector<std::string> opened;
};

class DroppedFilesTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        // The base fixture's application has to be gone before the next one is built. Without the
        // reset, make_unique would construct the second while the first still lived.
        app.reset();
        app = std::make_unique<OpeningApp>();
    }
    OpeningApp& opening() { return static_cast<OpeningApp&>(*app); }
};

TEST_F(DroppedFilesTest, TheFrameComesForwardAndOpensEachFileInTurn) {
    auto* frame = new CFrameWnd;
    ASSERT_TRUE(frame->Create(nullptr, "Main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 300, 200)));
    auto* other = new CFrameWnd;
    ASSERT_TRUE(other->Create(nullptr, "Other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(320, 0, 600, 200)));
    // The frame made last is active, so the later check that `frame` is active proves that the
    // drop brought it forward.
    ASSERT_EQ(::GetActiveWindow(), other->m_hWnd);

    EXPECT_EQ(w16drive::drop_files(frame->m_hWnd, POINT { 20, 20 }, { "C:\\A.TXT" }), w16drive::DropResult::refused);
    frame->DragAcceptFiles();
    EXPECT_TRUE(frame->GetExStyle() & WS_EX_ACCEPTFILES);
    // 3 + 200 + 1 + 150 + 4 = 358 characters, longer than a usual 260-character path buffer.
    const std::string deep = "Z:\\" + std::string(200, 'D') + "\\" + std::string(150, 'F') + ".TXT";
    ASSERT_EQ(w16drive::drop_files(frame->m_hWnd, POINT { 20, 20 }, { "C:\\A.TXT", deep, "C:\\B.TXT" }),
              w16drive::DropResult::dropped);
    // The frame handles the drop only when its message is pumped.
    w16drive::pump();
    EXPECT_EQ(opening().opened, std::vector<std::string>({ "C:\\A.TXT", deep, "C:\\B.TXT" }));
    EXPECT_EQ(::GetActiveWindow(), frame->m_hWnd);

    frame->DragAcceptFiles(FALSE);
    EXPECT_EQ(w16drive::drop_files(frame->m_hWnd, POINT { 20, 20 }, { "C:\\C.TXT" }), w16drive::DropResult::refused);
    // No delete follows: a CFrameWnd made with new deletes itself once its window is destroyed.
    other->DestroyWindow();
    frame->DestroyWindow();
}

} // namespace
} // namespace mfctest
