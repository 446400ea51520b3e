// The view's print job: the steps in order for each page, the drawing
// rectangle in the view's mapping, one page when the view gives no count,
// and a job that cannot start reported with the end step still run.
#include "app_fixture.h"

#include "win/profile.h"
#include "win/testdriver.h"

#include <functional>
#include <string>

namespace {

class CStepsView : public CView {
public:
    std::vector<std::string> steps;
    std::function<void(UINT)> onPrint;
    BOOL Prepare(CPrintInfo* pInfo) { return DoPreparePrinting(pInfo); }
    UINT pages{0}; // 0: the view gives no page count
    CRect lastRect;

protected:
    void OnDraw(CDC*) override { steps.push_back("draw"); }
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override {
        steps.push_back("prepare printing");
        if (pages)
            pInfo->SetMaxPage(pages);
        return DoPreparePrinting(pInfo);
    }
    void OnBeginPrinting(CDC* pDC, CPrintInfo*) override {
        steps.push_back(pDC->IsPrinting() ? "begin printing" : "begin on screen");
    }
    void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo) override {
        CView::OnPrepareDC(pDC, pInfo);
        pDC->SetMapMode(MM_LOENGLISH);
        steps.push_back("prepare page " + std::to_string(pInfo->m_nCurPage));
    }
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override {
        steps.push_back("print page " + std::to_string(pInfo->m_nCurPage));
        lastRect = pInfo->m_rectDraw;
        if (onPrint)
            onPrint(pInfo->m_nCurPage);
        CView::OnPrint(pDC, pInfo);
    }
    void OnEndPrinting(CDC*, CPrintInfo*) override { steps.push_back("end printing"); }
};

using PrintJobTest = mfctest::AppTest;

TEST_F(PrintJobTest, EachPageIsPreparedThenPrinted) {
    CStepsView view;
    view.pages = 2;
    w16drive::script_answers({w16drive::press(IDOK)}); // the print dialog
    view.OnFilePrint();
    EXPECT_EQ(view.steps, (std::vector<std::string>{"prepare printing", "begin printing", "prepare page 1",
                                                    "print page 1", "draw", "prepare page 2", "print page 2",
                                                    "draw", "end printing"}));
    // The printable page (2400 x 3150 pixels at 300 dpi) in hundredths of an
    // inch, y pointing up.
    EXPECT_EQ(view.lastRect, CRect(0, 0, 800, -1050));
    EXPECT_TRUE(app->boxes.empty());
}

// A window that counts the messages it is posted.
class CCountingWnd : public CWnd {
public:
    int posted{0};

protected:
    LRESULT OnPosted(WPARAM, LPARAM) {
        ++posted;
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CCountingWnd, CWnd)
ON_MESSAGE(WM_USER + 7, OnPosted)
END_MESSAGE_MAP()

TEST_F(PrintJobTest, MessagesAreHandledBetweenPages) {
    CCountingWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, "counts", WS_OVERLAPPED, 0, 0, 50, 50, 0, 0));
    w16drive::pump();
    CStepsView view;
    view.pages = 2;
    std::vector<int> seenAt;
    view.onPrint = [&](UINT page) {
        seenAt.push_back(wnd.posted);
        if (page == 1)
            wnd.PostMessage(WM_USER + 7);
    };
    w16drive::script_answers({w16drive::press(IDOK)}); // the print dialog
    view.OnFilePrint();
    // Posted while page 1 printed, handled when that page ended.
    EXPECT_EQ(seenAt, (std::vector<int>{0, 1}));
    wnd.DestroyWindow();
}

TEST_F(PrintJobTest, ThePrintingBoxShowsWhileTheJobRunsAndItsCancelStopsIt) {
    auto* main = new CFrameWnd;
    ASSERT_TRUE(main->Create(nullptr, "Main"));
    app->m_pMainWnd = main;
    CStepsView view;
    view.pages = 3;
    bool mainEnabled = true;
    std::string pageShown;
    view.onPrint = [&](UINT page) {
        if (page != 1)
            return;
        HWND box = ::FindWindow(nullptr, "Test");
        ASSERT_NE(box, 0);
        EXPECT_TRUE(::IsWindowVisible(box));
        mainEnabled = main->IsWindowEnabled();
        char text[32] = "";
        for (HWND child = ::GetWindow(box, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
            if (::GetWindowText(child, text, sizeof text) && std::string(text).starts_with("Page"))
                pageShown = text;
        // The user presses Cancel while page 1 prints.
        HWND cancel = ::GetDlgItem(box, IDCANCEL);
        ::PostMessage(cancel, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
        ::PostMessage(cancel, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    };
    w16drive::script_answers({w16drive::press(IDOK)}); // the print dialog
    view.OnFilePrint();
    EXPECT_FALSE(mainEnabled) << "the main window waits while the job runs";
    EXPECT_EQ(pageShown, "Page 1");
    EXPECT_EQ(view.steps, (std::vector<std::string>{"prepare printing", "begin printing", "prepare page 1",
                                                    "print page 1", "draw", "end printing"}));
    EXPECT_EQ(::FindWindow(nullptr, "Test"), 0) << "the box goes with the job";
    EXPECT_TRUE(main->IsWindowEnabled());
}

TEST_F(PrintJobTest, WithoutAPageCountOnePageIsPrinted) {
    CStepsView view;
    w16drive::script_answers({w16drive::press(IDOK)}); // the print dialog
    view.OnFilePrint();
    EXPECT_EQ(view.steps,
              (std::vector<std::string>{"prepare printing", "begin printing", "prepare page 1",
                                        "print page 1", "draw", "prepare page 2", "end printing"}));
}

TEST_F(PrintJobTest, ThePrintDialogOffersTheViewsPagesAndItsCancelPrintsNothing) {
    CStepsView view;
    view.pages = 3;
    w16drive::script_answers({w16drive::press(IDCANCEL)});
    view.OnFilePrint();
    EXPECT_EQ(view.steps, (std::vector<std::string>{"prepare printing"}));
    ASSERT_FALSE(w16drive::shown().empty());
    EXPECT_EQ(w16drive::shown().back().kind, w16drive::Shown::Kind::dialog);

    // A range chosen in the dialog is the job's.
    view.steps.clear();
    CPrintInfo info;
    info.SetMaxPage(3);
    info.m_pPD->m_pd.Flags |= PD_PAGENUMS;
    w16drive::script_answers({w16drive::press(IDOK)});
    EXPECT_TRUE(view.Prepare(&info));
    EXPECT_EQ(info.m_pPD->m_pd.nMaxPage, 3u);
    EXPECT_NE(info.m_hPrinterDC, 0);
    ::DeleteDC(info.m_hPrinterDC);
}

TEST_F(PrintJobTest, AJobThatCannotStartIsReported) {
    // A printer on FILE: with no output file named cannot start a document.
    ::WriteProfileString("windows", "device", "PDF Printer,PDFPRN,FILE:");
    ::WriteProfileString("devices", "PDF Printer", "PDFPRN,FILE:");
    CStepsView view;
    view.pages = 2;
    w16drive::script_answers({w16drive::press(IDOK)}); // the print dialog
    view.OnFilePrint();
    EXPECT_EQ(view.steps, (std::vector<std::string>{"prepare printing", "begin printing", "end printing"}));
    ASSERT_EQ(app->boxes.size(), 1u);
    EXPECT_EQ(app->boxes[0].text, "Could not start print job.");
}

} // namespace
