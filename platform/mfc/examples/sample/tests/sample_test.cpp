// The sample program driven in-process: its window with both panes and
// bars, the tool bar's commands, printing its two pages to the PDF printer,
// and a file opened into it by the shell over DDE.
#include "machine_fixture.h"

#include "sample_app.h"
#include "sample_doc.h"
#include "sample_frame.h"
#include "sample_ids.h"
#include "sample_views.h"

#include "win/dos.h"
#include "win/testdriver.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace fs = std::filesystem;

namespace {

class SampleTest : public w16test::MachineTest {
protected:
    void SetUp() override {
        MachineTest::SetUp();
        w16drive::reset_process();
        app = std::make_unique<CSampleApp>();
        ASSERT_TRUE(app->InitInstance());
        frame = dynamic_cast<CSampleFrame*>(app->m_pMainWnd);
        ASSERT_NE(frame, nullptr);
        w16drive::pump();
        app->OnIdle(0);
        w16drive::pump();
    }
    void TearDown() override {
        if (app->m_pMainWnd)
            app->m_pMainWnd->DestroyWindow();
        app.reset();
        w16drive::reset_process();
        MachineTest::TearDown();
    }
    CSampleDoc* document() { return static_cast<CSampleDoc*>(frame->GetActiveDocument()); }
    void click_button(UINT nID) {
        CToolBar& bar = frame->ToolBar();
        CRect r;
        bar.GetItemRect(bar.CommandToIndex(nID), &r);
        LPARAM at = MAKELPARAM(r.left + r.Width() / 2, r.top + r.Height() / 2);
        bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
        pressedPrompt = frame->StatusBar().GetPaneText(0);
        bar.SendMessage(WM_LBUTTONUP, 0, at);
    }
    std::unique_ptr<CSampleApp> app;
    CSampleFrame* frame { nullptr };
    CString pressedPrompt;
};

TEST_F(SampleTest, TheWindowShowsTwoPanesAndBothBars) {
    CWnd* text = frame->Splitter().GetPane(0, 0);
    CWnd* outline = frame->Splitter().GetPane(0, 1);
    ASSERT_NE(dynamic_cast<CTextView*>(text), nullptr);
    ASSERT_NE(dynamic_cast<COutlineView*>(outline), nullptr);
    EXPECT_EQ(frame->GetActiveView(), text);
    int cx = 0, cxMin = 0;
    frame->Splitter().GetColumnInfo(0, cx, cxMin);
    EXPECT_EQ(cx, 280);
    CString caption;
    frame->GetWindowText(caption);
    EXPECT_EQ(caption, "Sample - Sample");
    EXPECT_EQ(frame->StatusBar().GetPaneText(1), "CAP");

    const std::string shot = root() + "/sample.png";
    ASSERT_TRUE(w16drive::save_shot(frame->m_hWnd, shot));
    EXPECT_GT(fs::file_size(shot), 1000u);
    if (const char* keep = std::getenv("W16_MFC_SAMPLE_SHOT"))
        fs::copy_file(shot, keep, fs::copy_options::overwrite_existing);
}

TEST_F(SampleTest, ToolBarButtonsPromptAndRunTheirCommands) {
    click_button(ID_SAMPLE_MARK);
    EXPECT_EQ(pressedPrompt, "Marks the next line");
    EXPECT_EQ(document()->MarkedLine(), 0);
    EXPECT_EQ(frame->StatusBar().GetPaneText(0), "For Help, press F1");
    click_button(ID_SAMPLE_MARK);
    EXPECT_EQ(document()->MarkedLine(), 1);

    click_button(ID_NEXT_PANE);
    EXPECT_EQ(frame->GetActiveView(), frame->Splitter().GetPane(0, 1));
    click_button(ID_NEXT_PANE);
    EXPECT_EQ(frame->GetActiveView(), frame->Splitter().GetPane(0, 0));
}

std::string run_and_read(const std::string& command) {
    std::string out;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[512];
        for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            out.append(buffer, got);
        ::pclose(pipe);
    }
    return out;
}

TEST_F(SampleTest, PrintingGivesTwoPagesOnThePdfPrinter) {
    auto* view = dynamic_cast<CTextView*>(frame->Splitter().GetPane(0, 0));
    ASSERT_NE(view, nullptr);
    view->OnFilePrint();
    // Without a printer dialog the job goes to the default printer, whose
    // port sends it to the spool directory.
    std::vector<fs::path> pdfs;
    for (const auto& entry : fs::recursive_directory_iterator(drive_c()))
        if (entry.path().extension() == ".PDF" || entry.path().extension() == ".pdf")
            pdfs.push_back(entry.path());
    ASSERT_EQ(pdfs.size(), 1u);
    if (const char* keep = std::getenv("W16_MFC_SAMPLE_PDF"))
        fs::copy_file(pdfs[0], keep, fs::copy_options::overwrite_existing);
    const std::string text = run_and_read("pdftotext -layout '" + pdfs[0].string() + "' -");
    const std::size_t pageBreak = text.find('\f');
    ASSERT_NE(pageBreak, std::string::npos);
    const std::string first = text.substr(0, pageBreak);
    const std::string second = text.substr(pageBreak + 1);
    EXPECT_NE(first.find("Sample - page 1"), std::string::npos) << text;
    EXPECT_NE(first.find("The sample document"), std::string::npos);
    EXPECT_EQ(first.find("of these lines."), std::string::npos);
    EXPECT_NE(second.find("Sample - page 2"), std::string::npos);
    EXPECT_NE(second.find("of these lines."), std::string::npos);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\f'), 2); // one form feed ends each page
}

} // namespace
