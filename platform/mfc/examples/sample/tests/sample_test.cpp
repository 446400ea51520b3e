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
#include "win/testdriver_menus.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace fs = std::filesystem;

namespace {

// Each test runs the application in its own process, so it can call the frame, views and document
// directly. SetUp leaves one idle main window behind it; frame is borrowed from the application
// and is valid only while that window exists.
class SampleTest : public w16test::MachineTest {
protected:
    void SetUp() override {
        MachineTest::SetUp();
        w16drive::reset_process();
        app = std::make_unique<CSampleApp>();
        ASSERT_TRUE(app->InitInstance());
        frame = dynamic_cast<CSampleFrame*>(app->m_pMainWnd);
        ASSERT_NE(frame, nullptr);
        // Run is not called here, so the idle work it would do is done by hand: the first pump
        // handles what creating the window queued, OnIdle brings bars and commands up to date, and
        // the second pump handles what that queued.
        w16drive::pump();
        app->OnIdle(0);
        w16drive::pump();
    }
    void TearDown() override {
        // The window is destroyed while the application object still exists, so its closing
        // messages can still reach it. A failed InitInstance may leave no window, hence the test.
        if (app->m_pMainWnd)
            app->m_pMainWnd->DestroyWindow();
        app.reset();
        w16drive::reset_process();
        MachineTest::TearDown();
    }
    CSampleDoc* document() { return static_cast<CSampleDoc*>(frame->GetActiveDocument()); }
    // Presses and releases the middle of a tool-bar button. GetItemRect wants an index, not a
    // command id, and gives client coordinates, which mouse messages also use: a button from 60 to
    // 84 is hit at x = 60 + 24 / 2 = 72.
    void click_button(UINT nID) {
        CToolBar& bar = frame->ToolBar();
        CRect r;
        bar.GetItemRect(bar.CommandToIndex(nID), &r);
        LPARAM at = MAKELPARAM(r.left + r.Width() / 2, r.top + r.Height() / 2);
        bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
        // Read between press and release, because the release runs the command and the status line
        // then returns to its idle prompt.
        pressedPrompt = frame->StatusBar().GetPaneText(0);
        bar.SendMessage(WM_LBUTTONUP, 0, at);
    }
    std::unique_ptr<CSampleApp> app;
    CSampleFrame* frame{nullptr};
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
    // The text pane's column width; the outline lies to the right of it.
    EXPECT_EQ(cx, 280);
    CString caption;
    frame->GetWindowText(caption);
    EXPECT_EQ(caption, "Sample - Sample");
    EXPECT_EQ(frame->StatusBar().GetPaneText(1), "CAP");

    const std::string shot = root() + "/sample.png";
    ASSERT_TRUE(w16drive::save_shot(frame->m_hWnd, shot));
    EXPECT_GT(fs::file_size(shot), 1000u);
    // When the variable names a path, the picture is copied there. Without overwrite_existing a
    // second run would throw on the file left by the first.
    if (const char* keep = std::getenv("W16_MFC_SAMPLE_SHOT"))
        fs::copy_file(shot, keep, fs::copy_options::overwrite_existing);
}

TEST_F(SampleTest, ToolBarButtonsPromptAndRunTheirCommands) {
    click_button(ID_SAMPLE_MARK);
    EXPECT_EQ(pressedPrompt, "Marks the next line");
    // MarkedLine counts from 0, so the first Mark gives 0 and the second gives 1.
    EXPECT_EQ(document()->MarkedLine(), 0);
    EXPECT_EQ(frame->StatusBar().GetPaneText(0), "For Help, press F1");
    click_button(ID_SAMPLE_MARK);
    EXPECT_EQ(document()->MarkedLine(), 1);

    // With two panes, a second Next Pane comes round to the first again.
    click_button(ID_NEXT_PANE);
    EXPECT_EQ(frame->GetActiveView(), frame->Splitter().GetPane(0, 1));
    click_button(ID_NEXT_PANE);
    EXPECT_EQ(frame->GetActiveView(), frame->Splitter().GetPane(0, 0));
}

TEST_F(SampleTest, TheMenuBarsCommandsFollowTheirRules) {
    CMenu* bar = frame->GetMenu();
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->GetMenuItemCount(), 3);
    CMenu* edit = bar->GetSubMenu(1);
    // Sending this message updates the popup's items without opening it; their states would
    // otherwise not be current. The low word of lParam is the popup's position in the bar.
    frame->SendMessage(WM_INITMENUPOPUP, edit->m_hMenu, MAKELPARAM(1, 0));
    EXPECT_FALSE(edit->GetMenuState(ID_SAMPLE_GOTO, MF_BYCOMMAND) & MF_GRAYED);
    CMenu* view = bar->GetSubMenu(2);
    frame->SendMessage(WM_INITMENUPOPUP, view->m_hMenu, MAKELPARAM(2, 0));
    EXPECT_TRUE(view->GetMenuState(ID_VIEW_STATUS_BAR, MF_BYCOMMAND) & MF_CHECKED);

    EXPECT_EQ(w16drive::choose_menu(frame->m_hWnd, "Edit/Mark"), w16drive::MenuChoice::chosen);
    w16drive::pump();
    EXPECT_EQ(document()->MarkedLine(), 0);
}

TEST_F(SampleTest, GoToLineExchangesTheNumberWithItsDialog) {
    using w16drive::ControlSetting;
    // Builds an answer that puts the text into the line edit and then presses OK.
    auto typed = [](const char* text) {
        w16drive::Answer a = w16drive::press(IDOK);
        a.settings.push_back(ControlSetting{IDC_LINE, ControlSetting::How::text, text});
        return a;
    };
    w16drive::script_answers({typed("5")});
    // The dialog is modal, so this call returns only after it has ended; the answers must be
    // scripted beforehand. The dialog counts lines from 1 and the document from 0, so 5 becomes 4.
    frame->SendMessage(WM_COMMAND, ID_SAMPLE_GOTO);
    EXPECT_EQ(document()->MarkedLine(), 4);
    ASSERT_FALSE(w16drive::shown().empty());
    // A template named by number is recorded as # and the number, here IDD_GOTO_LINE.
    EXPECT_EQ(w16drive::shown().back().dialog_template, "#130");

    // Text that is no number: the check's message, the dialog stays, and
    // Cancel then changes nothing.
    w16drive::script_answers({typed("X"), w16drive::press(IDOK), w16drive::press(IDCANCEL)});
    frame->SendMessage(WM_COMMAND, ID_SAMPLE_GOTO);
    EXPECT_EQ(document()->MarkedLine(), 4);
    const auto& shown = w16drive::shown();
    // The record still holds the first dialog, answered with 5, at index 0. The second dialog
    // comes before the message box because it opened first, although it ended last.
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[1].kind, w16drive::Shown::Kind::dialog);
    EXPECT_EQ(shown[1].answer, IDCANCEL) << "OK did not end it; Cancel did";
    EXPECT_EQ(shown[2].kind, w16drive::Shown::Kind::message_box);
    EXPECT_EQ(shown[2].text, "Please enter an integer.");
    EXPECT_EQ(::FindWindow(nullptr, "Go to Line"), 0);
}

// Collects a command's standard output. The exit status is not looked at, so a command that cannot
// run shows up as empty text.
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
    w16drive::script_answers({w16drive::press(IDOK)}); // the print dialog
    view->OnFilePrint();
    // Without a printer dialog the job goes to the default printer, whose
    // port sends it to the spool directory.
    std::vector<fs::path> pdfs;
    // The whole drive is searched, so the test does not depend on the name or directory the port
    // chooses.
    for (const auto& entry : fs::recursive_directory_iterator(drive_c()))
        if (entry.path().extension() == ".PDF" || entry.path().extension() == ".pdf")
            pdfs.push_back(entry.path());
    ASSERT_EQ(pdfs.size(), 1u);
    if (const char* keep = std::getenv("W16_MFC_SAMPLE_PDF"))
        fs::copy_file(pdfs[0], keep, fs::copy_options::overwrite_existing);
    // The final dash sends the text to standard output, and the quotes keep the path one argument
    // for the shell.
    const std::string text = run_and_read("pdftotext -layout '" + pdfs[0].string() + "' -");
    const std::size_t pageBreak = text.find('\f');
    ASSERT_NE(pageBreak, std::string::npos);
    // OnPrint puts (count + 1) / 2 lines on page 1, so five lines would split three and two. The
    // document's closing words must therefore be missing here and present on page 2.
    const std::string first = text.substr(0, pageBreak);
    const std::string second = text.substr(pageBreak + 1);
    EXPECT_NE(first.find("Sample - page 1"), std::string::npos) << text;
    EXPECT_NE(first.find("The sample document"), std::string::npos);
    EXPECT_EQ(first.find("of these lines."), std::string::npos);
    EXPECT_NE(second.find("Sample - page 2"), std::string::npos);
    EXPECT_NE(second.find("of these lines."), std::string::npos);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\f'), 2); // one form feed ends each page
}

// How many pixels of a rectangle of the window are dark (drawn text).
int dark_pixels(CWnd* pWnd, const CRect& r) {
    // Coordinates are client ones, and red alone decides: black text has red 0 and counts, white
    // paper has 255 and does not.
    CClientDC dc(pWnd);
    int dark = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            if (GetRValue(dc.GetPixel(x, y)) < 128)
                ++dark;
    return dark;
}

TEST_F(SampleTest, PrintPreviewShowsBothPagesAndGivesThePaneBack) {
    // Taken before the preview opens, since the preview then holds this id and the splitter is
    // renumbered to AFX_IDW_PANE_SAVE.
    CWnd* splitter = frame->GetDlgItem(AFX_IDW_PANE_FIRST);
    frame->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW);
    auto* preview = dynamic_cast<CPreviewView*>(frame->GetActiveView());
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(frame->GetDlgItem(AFX_IDW_PANE_FIRST), preview);
    EXPECT_EQ(frame->GetDlgItem(AFX_IDW_PANE_SAVE), splitter);
    EXPECT_FALSE(splitter->IsWindowVisible());
    EXPECT_FALSE(frame->ToolBar().IsWindowVisible());
    EXPECT_TRUE(frame->StatusBar().IsWindowVisible());

    preview->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_NUMPAGE);
    EXPECT_EQ(preview->GetPagesShown(), 2u);
    // Lets the two-page layout be painted before its pixels are read.
    w16drive::pump();
    // Each page shows its lines in the printer's layout: drawn text in the
    // upper part of both pages, none in their lower half.
    for (int page = 0; page < 2; ++page) {
        CRect r = preview->GetPageRect(page);
        // The inset of 2 pixels keeps the page's border out of the count. On a page 300 high, the
        // upper part ends at 100 and the lower starts at 150.
        CRect upper(r.left + 2, r.top + 2, r.right - 2, r.top + r.Height() / 3);
        CRect lower(r.left + 2, r.top + r.Height() / 2, r.right - 2, r.bottom - 2);
        EXPECT_GT(dark_pixels(preview, upper), 20) << page;
        EXPECT_EQ(dark_pixels(preview, lower), 0) << page;
    }
    const std::string shot = root() + "/preview.png";
    ASSERT_TRUE(w16drive::save_shot(frame->m_hWnd, shot));
    if (const char* keep = std::getenv("W16_MFC_PREVIEW_SHOT"))
        fs::copy_file(shot, keep, fs::copy_options::overwrite_existing);

    // Two pages shown of two: no next page; one page again, then page 2.
    preview->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_NEXT);
    EXPECT_EQ(preview->GetCurrentPage(), 1u);
    preview->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_NUMPAGE);
    preview->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_NEXT);
    EXPECT_EQ(preview->GetCurrentPage(), 2u);
    // Page 2 is the last, as OnPreparePrinting sets the maximum to 2, so Next stays there.
    preview->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_NEXT);
    EXPECT_EQ(preview->GetCurrentPage(), 2u);
    preview->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_ZOOMIN);
    EXPECT_EQ(preview->GetZoom(), 1);

    preview->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_CLOSE);
    // The same splitter window must return under its old id, not a new one.
    EXPECT_EQ(frame->GetDlgItem(AFX_IDW_PANE_FIRST), splitter);
    EXPECT_TRUE(splitter->IsWindowVisible());
    EXPECT_TRUE(frame->ToolBar().IsWindowVisible());
    EXPECT_EQ(frame->GetActiveView(), frame->Splitter().GetPane(0, 0));
}

TEST_F(SampleTest, PrintFromThePreviewPrintsThroughTheView) {
    frame->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW);
    auto* preview = dynamic_cast<CPreviewView*>(frame->GetActiveView());
    ASSERT_NE(preview, nullptr);
    w16drive::script_answers({w16drive::press(IDOK)});
    preview->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_PRINT);
    // Printing also closes the preview, so the preview pointer must not be used from here on.
    EXPECT_EQ(frame->GetActiveView(), frame->Splitter().GetPane(0, 0));
    int pdfs = 0;
    for (const auto& entry : fs::recursive_directory_iterator(drive_c()))
        pdfs += entry.path().extension() == ".PDF" ? 1 : 0;
    EXPECT_EQ(pdfs, 1);
}

} // namespace
