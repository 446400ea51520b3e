// The application's services: the wait cursor ending on every path, the
// profile calls, and the recent-file list read at start and written at exit.
#include "app_fixture.h"

#include "win/profile.h"

#include <stdexcept>

namespace {

using AppServicesTest = mfctest::AppTest;

TEST_F(AppServicesTest, TheWaitCursorEndsOnEveryPathOut) {
    const HCURSOR arrow = ::LoadCursor(0, IDC_ARROW);
    const HCURSOR wait = ::LoadCursor(0, IDC_WAIT);
    ::SetCursor(arrow);
    try {
        CWaitCursor outer;
        EXPECT_EQ(::GetCursor(), wait);
        {
            CWaitCursor inner;
            ::SetCursor(arrow); // something showed another cursor meanwhile
            inner.Restore();
            EXPECT_EQ(::GetCursor(), wait);
        }
        EXPECT_EQ(::GetCursor(), wait); // the outer wait still holds
        throw std::runtime_error("failed half-way");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(::GetCursor(), arrow);

    CDocument* pDoc = nullptr;
    struct CWaitingDoc : CDocument {} doc;
    pDoc = &doc;
    pDoc->m_bAutoDelete = FALSE;
    pDoc->BeginWaitCursor();
    EXPECT_EQ(::GetCursor(), wait);
    pDoc->EndWaitCursor();
    EXPECT_EQ(::GetCursor(), arrow);
}

TEST_F(AppServicesTest, ProfileCallsUseTheApplicationsProfile) {
    app->m_pszProfileName = "SAMPLE.INI";
    EXPECT_EQ(app->GetProfileString("Settings", "Name", "none"), "none");
    EXPECT_EQ(app->GetProfileInt("Settings", "Count", 7), 7u);
    EXPECT_TRUE(app->WriteProfileInt("Settings", "Count", -3));
    EXPECT_TRUE(app->WriteProfileString("Settings", "Name", "kept"));
    char value[32] = "";
    ::GetPrivateProfileString("Settings", "Count", "", value, sizeof value, "SAMPLE.INI");
    EXPECT_STREQ(value, "-3");
    EXPECT_EQ(app->GetProfileString("Settings", "Name"), "kept");
    // Without a private profile the calls go to WIN.INI.
    app->m_pszProfileName = nullptr;
    EXPECT_TRUE(app->WriteProfileString("Sample", "Key", "in win.ini"));
    ::GetProfileString("Sample", "Key", "", value, sizeof value);
    EXPECT_STREQ(value, "in win.ini");
}

TEST_F(AppServicesTest, RecentFilesAreKeptNewestFirstAndWrittenAtExit) {
    app->m_pszProfileName = "SAMPLE.INI";
    ::WritePrivateProfileString("Recent File List", "File1", "C:\\A.TXT", "SAMPLE.INI");
    app->LoadStdProfileSettings(2);
    ASSERT_NE(app->m_pRecentFileList, nullptr);
    EXPECT_EQ((*app->m_pRecentFileList)[0], "C:\\A.TXT");
    app->AddToRecentFileList("C:\\B.TXT");
    app->AddToRecentFileList("c:\\a.txt"); // the same file moves to the front
    EXPECT_EQ((*app->m_pRecentFileList)[0], "c:\\a.txt");
    EXPECT_EQ((*app->m_pRecentFileList)[1], "C:\\B.TXT");
    app->AddToRecentFileList("C:\\C.TXT"); // the oldest drops out
    EXPECT_EQ(app->m_pRecentFileList->GetSize(), 2);
    app->ExitInstance();
    char value[32] = "";
    ::GetPrivateProfileString("Recent File List", "File1", "", value, sizeof value, "SAMPLE.INI");
    EXPECT_STREQ(value, "C:\\C.TXT");
    ::GetPrivateProfileString("Recent File List", "File2", "", value, sizeof value, "SAMPLE.INI");
    EXPECT_STREQ(value, "c:\\a.txt");
}

TEST_F(AppServicesTest, MessageBoxesGoThroughTheApplication) {
    const UINT exclamation = 0x30;
    // The framework's own text when the program's strings lack it; the
    // prompt's id is its help context.
    EXPECT_EQ(AfxMessageBox(AFX_IDP_FAILED_TO_OPEN_DOC, exclamation), IDOK);
    ASSERT_EQ(app->boxes.size(), 1u);
    EXPECT_EQ(app->boxes[0].text, "Failed to open document.");
    EXPECT_EQ(app->boxes[0].type, exclamation);
    EXPECT_EQ(app->boxes[0].prompt, static_cast<UINT>(AFX_IDP_FAILED_TO_OPEN_DOC));
    AfxMessageBox(300);
    EXPECT_EQ(app->boxes[1].text, "Runs the first command\nFirst");
    AfxMessageBox("plain text", 0, 42);
    EXPECT_EQ(app->boxes[2].prompt, 42u);
}

} // namespace

namespace {

TEST_F(AppServicesTest, ModelessWindowsAreDisabledWhileABoxShows) {
    CFrameWnd* frame = new CFrameWnd;
    ASSERT_TRUE(frame->Create(nullptr, "Main", WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200)));
    app->m_pMainWnd = frame;
    // Two boxes the main window owns, one of them disabled already.
    CWnd box, off;
    ASSERT_TRUE(box.CreateEx(0, nullptr, "Box", WS_POPUP, 0, 0, 50, 50, frame->m_hWnd, 0));
    ASSERT_TRUE(off.CreateEx(0, nullptr, "Off", WS_POPUP | WS_DISABLED, 0, 0, 50, 50, frame->m_hWnd, 0));
    const HWND modeless = box.m_hWnd;
    const HWND alreadyOff = off.m_hWnd;
    app->EnableModeless(FALSE);
    app->EnableModeless(FALSE);
    EXPECT_FALSE(::IsWindowEnabled(modeless));
    app->EnableModeless(TRUE);
    EXPECT_FALSE(::IsWindowEnabled(modeless)); // the outer call still holds
    app->EnableModeless(TRUE);
    EXPECT_TRUE(::IsWindowEnabled(modeless));
    EXPECT_FALSE(::IsWindowEnabled(alreadyOff)); // disabled before, disabled after
    EXPECT_TRUE(frame->IsWindowEnabled());
    box.DestroyWindow();
    off.DestroyWindow();
}

} // namespace
