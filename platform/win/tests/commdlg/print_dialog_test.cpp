// PrintDlg driven through its windows: the printers listed, the Setup
// dialog choosing another, copies and pages, the DEVNAMES, DEVMODE and DC
// handed back, PD_RETURNDEFAULT without a window.
#include "dialog_script.h"
#include "print_blocks.h"


namespace {

using namespace commdlg_test;

// Runs PrintDlg through scripted windows, or with none at all, and inspects the handles it leaves
// in the PRINTDLG. The device name is read from the DEVNAMES block and the settings from the
// DEVMODE block, both through the helpers shared with the model tests. A test may call PrintDlg
// twice on the same structure, in which case the blocks of the first call are the input of the
// second. TearDown frees whatever is left, so tests don't release the handles themselves.
class PrintDialog : public DialogTest {
protected:
    PRINTDLG pd {};
    void SetUp() override {
        DialogTest::SetUp();
        pd.lStructSize = sizeof pd;
    }
    void TearDown() override {
        free_print_blocks(pd);
        DialogTest::TearDown();
    }
    std::string device() const { return devnames_device(pd.hDevNames); }
    DEVMODE mode() const { return devmode_copy(pd.hDevMode); }
};

// Reads the entries in list order, so a position in the result is also the index CB_SETCURSEL
// takes.
std::vector<std::string> combo_items(HWND dialog, int id) {
    std::vector<std::string> out;
    auto count = SendDlgItemMessage(dialog, id, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        char text[128] = {};
        SendDlgItemMessage(dialog, id, CB_GETLBTEXT, static_cast<WPARAM>(i), FarPtr(text));
        out.push_back(text);
    }
    return out;
}

TEST_F(PrintDialog, SetupChoosesTheTextPrinterAndItComesBackWithADc) {
    pd.Flags = PD_RETURNDC | PD_NOSELECTION;
    pd.nCopies = 1;
    std::string before, after;
    std::vector<std::string> printers;
    // Starts true, so only a step that finds rad2 disabled by PD_NOSELECTION can turn it false.
    bool selection_enabled = true;
    DialogScript script;
    script
        .then([&](HWND top) {
            before = item_text(top, stc1);
            selection_enabled = IsWindowEnabled(GetDlgItem(top, rad2));
        })
        .shot("print")
        .click(psh1)
        .then([&](HWND top) { printers = combo_items(top, cmb1); })
        .shot("print-setup")
        .then([](HWND top) {
            // Index 1 is the Text Printer in the list checked below. CB_SETCURSEL sends no
            // notification, hence the CBN_SELCHANGE posted after it.
            SendDlgItemMessage(top, cmb1, CB_SETCURSEL, 1, 0);
            PostMessage(top, WM_COMMAND, cmb1, MAKELPARAM(GetDlgItem(top, cmb1), CBN_SELCHANGE));
        })
        .click(IDOK)
        .then([&](HWND top) {
            // Runs after the Setup dialog's OK, so top is the Print dialog again and stc1 shows
            // the new printer.
            after = item_text(top, stc1);
            SetDlgItemText(top, edt3, "2");
        })
        .click(IDOK);
    ASSERT_TRUE(PrintDlg(&pd));
    EXPECT_EQ(before, "Default Printer (PDF Printer on LPT1:)");
    EXPECT_FALSE(selection_enabled);
    EXPECT_EQ(printers, (std::vector<std::string> { "PDF Printer on LPT1:", "Text Printer on LPT2:", "Draft Printer on LPT3:" }));
    EXPECT_EQ(after, "Text Printer on LPT2:");
    EXPECT_EQ(device(), "Text Printer");
    EXPECT_STREQ(mode().dmDeviceName, "Text Printer");
    EXPECT_EQ(pd.nCopies, 2u);
    ASSERT_NE(pd.hDC, 0);
    // A character-stream technology shows that the DC was made for the printer chosen in Setup.
    EXPECT_EQ(GetDeviceCaps(pd.hDC, TECHNOLOGY), DT_CHARSTREAM);
}

TEST_F(PrintDialog, PrintSetupAloneAndDevmodeCopies) {
    // Goes straight to the Setup dialog. PD_RETURNDC is absent, so hDC has to stay zero.
    pd.Flags = PD_PRINTSETUP;
    DialogScript script;
    script.click(rad4)
        .then([](HWND top) {
            SendDlgItemMessage(top, cmb1, CB_SETCURSEL, 2, 0);
            PostMessage(top, WM_COMMAND, cmb1, MAKELPARAM(GetDlgItem(top, cmb1), CBN_SELCHANGE));
        })
        .click(IDOK);
    ASSERT_TRUE(PrintDlg(&pd));
    EXPECT_EQ(device(), "Draft Printer");
    EXPECT_EQ(pd.hDC, 0);

    // The program's blocks start the next dialog on that printer.
    pd.Flags = PD_USEDEVMODECOPIES;
    std::string shown;
    DialogScript again;
    again.then([&](HWND top) { shown = item_text(top, stc1); }).set_text(edt3, "3").click(IDOK);
    ASSERT_TRUE(PrintDlg(&pd));
    EXPECT_EQ(shown, "Draft Printer on LPT3:");
    // With PD_USEDEVMODECOPIES the 3 typed into edt3 goes to the DEVMODE, and nCopies is 1; a
    // program that multiplied the two would still get three copies.
    EXPECT_EQ(mode().dmCopies, 3);
    EXPECT_EQ(pd.nCopies, 1u);
}

TEST_F(PrintDialog, PageRangeIsChecked) {
    pd.Flags = PD_PAGENUMS;
    pd.nMinPage = 1;
    pd.nMaxPage = 10;
    pd.nFromPage = 1;
    pd.nToPage = 10;
    DialogScript script;
    // Three tries with From at 5: To 3 is below From and gives the first box, To 12 is beyond
    // nMaxPage and gives the second, To 7 is accepted. Each box must be answered before the next
    // edit reaches the dialog.
    script.set_text(edt1, "5").set_text(edt2, "3").click(IDOK).answer(IDOK).set_text(edt2, "12").click(IDOK)
        .answer(IDOK).set_text(edt2, "7").click(IDOK);
    ASSERT_TRUE(PrintDlg(&pd));
    ASSERT_EQ(script.boxes().size(), 2u);
    EXPECT_EQ(script.boxes()[0], "The 'From' value cannot be greater than the 'To' value.");
    EXPECT_EQ(script.boxes()[1], "This value is not within the page range.\nEnter a number between 1 and 10.");
    EXPECT_TRUE(pd.Flags & PD_PAGENUMS);
    EXPECT_EQ(pd.nFromPage, 5u);
    EXPECT_EQ(pd.nToPage, 7u);
}

TEST_F(PrintDialog, ReturnDefaultWithoutAWindow) {
    pd.Flags = PD_RETURNDEFAULT;
    ASSERT_TRUE(PrintDlg(&pd));
    EXPECT_EQ(device(), "PDF Printer");
    EXPECT_EQ(mode().dmOrientation, DMORIENT_PORTRAIT);
    auto* names = static_cast<const DEVNAMES*>(GlobalLock(pd.hDevNames));
    EXPECT_EQ(names->wDefault, DN_DEFAULTPRN);
    GlobalUnlock(pd.hDevNames);
    // The first call left hDevMode and hDevNames set, and PD_RETURNDEFAULT demands that both be
    // zero on entry, so the same structure is refused the second time.
    EXPECT_FALSE(PrintDlg(&pd)) << "handles already given";
    EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(PDERR_RETDEFFAILURE));
    EXPECT_FALSE(PrintDlg(nullptr));
    EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(CDERR_STRUCTSIZE));
}

} // namespace
