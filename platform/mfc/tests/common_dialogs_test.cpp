// The application's commands over the common dialogs and help: File Open
// with the templates' filters opens the file chosen, a file dialog's object
// refuses a name, printer set-up keeps the printer chosen, the colour
// dialog answers its colour, and the help commands ask the help viewer.
#include "app_fixture.h"

#include "win/commdlg.h"
#include "win/dos.h"
#include "win/testdriver.h"

#include <cstdio>
#include <string>

namespace {

class COpenDoc : public CDocument {
    DECLARE_DYNCREATE(COpenDoc)
public:
    // Reads nothing, so an empty file is enough to open a document.
    void Serialize(CArchive&) override {}
};
IMPLEMENT_DYNCREATE(COpenDoc, CDocument)

class COpenView : public CView {
    DECLARE_DYNCREATE(COpenView)
protected:
    void OnDraw(CDC*) override {}
};
IMPLEMENT_DYNCREATE(COpenView, CView)

// A save dialog that refuses the first name chosen.
class CPickyDialog : public CFileDialog {
public:
    // FALSE makes this a save dialog rather than an open one.
    CPickyDialog() : CFileDialog(FALSE, "txt", nullptr, OFN_HIDEREADONLY) {}
    int refused{0};
    BOOL initialised{FALSE};
    BOOL OnInitDialog() override {
        // Records whether the window was already attached to the object when the hook ran.
        initialised = m_hWnd != 0;
        return CFileDialog::OnInitDialog();
    }
    // A nonzero answer refuses the name and keeps the dialog open. The counter rises on every
    // call, accepted or not: the first call sees 0 and refuses, the second sees 1 and accepts,
    // leaving 2.
    BOOL OnFileNameOK() override { return refused++ == 0; }
};

w16drive::Answer typed_file(const char* name) {
    // Puts the name in the dialog's file name field, edt1, to go with the press of OK.
    w16drive::Answer a = w16drive::press(IDOK);
    a.settings.push_back(w16drive::ControlSetting{edt1, w16drive::ControlSetting::How::text, name});
    return a;
}

using CommonDialogsTest = mfctest::AppTest;

TEST_F(CommonDialogsTest, FileOpenOffersTheTemplatesFilterAndOpensTheFileChosen) {
    // The file has to exist on the machine's drive C before the dialog names it; its contents
    // don't matter.
    if (FILE* f = std::fopen((drive_c() + "/BOOK.SMP").c_str(), "w"))
        std::fclose(f);
    app->AddDocTemplate(new CSingleDocTemplate(200, RUNTIME_CLASS(COpenDoc), RUNTIME_CLASS(CFrameWnd),
                                               RUNTIME_CLASS(COpenView)));
    // Answers are queued first because OnFileOpen doesn't return until its modal dialog is over.
    w16drive::script_answers({typed_file("C:\\BOOK.SMP")});
    app->OnFileOpen();
    ASSERT_EQ(w16drive::shown().size(), 1u);
    bool filterShown = false;
    // Any control may hold the filter's text, so all of them are searched.
    for (const auto& c : w16drive::shown()[0].controls)
        filterShown |= c.text.find("Sample Files (*.smp)") != std::string::npos;
    EXPECT_TRUE(filterShown) << "the template's filter is offered";
    ASSERT_NE(app->m_pMainWnd, nullptr);
    // The cast relies on the template above naming CFrameWnd as its frame class.
    auto* frame = static_cast<CFrameWnd*>(app->m_pMainWnd);
    ASSERT_NE(frame->GetActiveDocument(), nullptr);
    EXPECT_STREQ(frame->GetActiveDocument()->GetPathName(), "C:\\BOOK.SMP");

    w16drive::script_answers({w16drive::press(IDCANCEL)});
    app->OnFileOpen();
    EXPECT_STREQ(frame->GetActiveDocument()->GetPathName(), "C:\\BOOK.SMP") << "Cancel opens nothing";
}

TEST_F(CommonDialogsTest, TheFileDialogsObjectRunsItsHooksAndMayRefuseAName) {
    CPickyDialog save;
    // Two answers for a single DoModal: the first name is refused and the dialog stays up for the
    // second.
    w16drive::script_answers({typed_file("C:\\FIRST.TXT"), typed_file("C:\\SECOND.TXT")});
    EXPECT_EQ(save.DoModal(), IDOK);

    EXPECT_TRUE(save.initialised);
    EXPECT_EQ(save.refused, 2);
    EXPECT_STREQ(save.GetPathName(), "C:\\SECOND.TXT");
    EXPECT_STREQ(save.GetFileExt(), "TXT");
    EXPECT_STREQ(save.GetFileTitle(), "SECOND");
    // Once the dialog has closed, the object no longer holds a window handle.
    EXPECT_EQ(save.m_hWnd, 0);
}

TEST_F(CommonDialogsTest, PrinterSetUpKeepsThePrinterChosenAndColoursComeBack) {
    w16drive::script_answers({w16drive::press(IDOK)});
    app->OnFilePrintSetup();
    PRINTDLG pd{};
    ASSERT_TRUE(app->GetPrinterDeviceDefaults(&pd));
    EXPECT_NE(pd.hDevNames, 0);
    CDC printer;
    EXPECT_TRUE(app->CreatePrinterDC(printer));
    // The dialogs' colours are no business of the printer's: the choice stays.
    app->SetDialogBkColor(RGB(192, 192, 192), RGB(0, 0, 0));
    PRINTDLG again{};
    ASSERT_TRUE(app->GetPrinterDeviceDefaults(&again));
    // Equal handles show that the same settings are still in use, not a fresh default set.
    EXPECT_EQ(again.hDevNames, pd.hDevNames);
    EXPECT_EQ(again.hDevMode, pd.hDevMode);
    // A handle can compare equal after its memory is freed, so locking it checks that the block
    // still exists.
    EXPECT_NE(::GlobalLock(again.hDevNames), nullptr) << "the printer's names are still there";
    ::GlobalUnlock(again.hDevNames);
    CDC after;
    EXPECT_TRUE(app->CreatePrinterDC(after));

    CColorDialog colour(RGB(255, 0, 0));
    w16drive::script_answers({w16drive::press(IDOK)});
    EXPECT_EQ(colour.DoModal(), IDOK);
    // Nothing is picked before OK, so the answer is the colour the dialog was opened with.
    EXPECT_EQ(colour.GetColor(), RGB(255, 0, 0));
    w16drive::script_answers({w16drive::press(IDCANCEL)});
    EXPECT_EQ(colour.DoModal(), IDCANCEL);
}

TEST_F(CommonDialogsTest, HelpCommandsAskTheViewerForTheProgramsHelpFile) {
    app->m_pszHelpFilePath = "C:\\TEST.HLP";
    app->OnHelpIndex();
    app->OnHelpUsing();
    // With a prompt context set, OnHelp asks for that topic, and the number reaches the viewer
    // unchanged as the third call's data.
    app->m_dwPromptContext = 0x30123;
    app->OnHelp();
    const auto& calls = w16drive::help_calls();
    // The calls are kept in the order made: index, help on using help, then context.
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].file, "C:\\TEST.HLP");
    EXPECT_EQ(calls[0].command, static_cast<UINT>(HELP_INDEX));
    EXPECT_EQ(calls[1].command, static_cast<UINT>(HELP_HELPONHELP));
    EXPECT_EQ(calls[2].command, static_cast<UINT>(HELP_CONTEXT));
    EXPECT_EQ(calls[2].data, 0x30123u);
}

} // namespace
