// ChooseColor driven through its window: the box clicked is the colour
// returned, Cancel keeps the program's colour, bad structures are refused.
#include "commdlg/color_model.h"
#include "dialog_script.h"

namespace {

using namespace commdlg_test;

// Runs ChooseColor to its end with scripted clicks and compares the CHOOSECOLOR structure before
// and after. ChooseColor blocks in its modal loop, so a test must fill a DialogScript first; the
// script's timer then clicks boxes and buttons while the call is running. SetUp gives each test a
// valid structure with one recognisable custom colour, and the tests change only the fields they
// are about.
class ColorDialog : public DialogTest {
protected:
    COLORREF custom[16] {};
    CHOOSECOLOR cc {};
    void SetUp() override {
        DialogTest::SetUp();
        for (COLORREF& c : custom)
            c = RGB(255, 255, 255);
        // One slot differs from the white ones, so picking a neighbouring box by mistake cannot
        // give the expected colour.
        custom[2] = RGB(10, 20, 30);
        cc.lStructSize = sizeof cc;
        cc.lpCustColors = custom;
    }
    // The centre of a box in the dialog's client area.
    static POINT box_centre(HWND dialog, int box) {
        // The model gives the box in dialog units; MapDialogRect turns them into pixels for this
        // dialog's font.
        RECT r = commdlg::color_box_rect(box);
        MapDialogRect(dialog, &r);
        return { (r.left + r.right) / 2, (r.top + r.bottom) / 2 };
    }
};

TEST_F(ColorDialog, TheClickedBoxIsTheColourReturned) {
    cc.Flags = CC_RGBINIT;
    cc.rgbResult = RGB(255, 0, 0);
    DialogScript script;
    script.shot("color")
        .then([](HWND top) { click_client(top, box_centre(top, 28)); })
        .click(IDOK);
    ASSERT_TRUE(ChooseColor(&cc));
    EXPECT_EQ(cc.rgbResult, RGB(0, 0, 255));
    EXPECT_EQ(CommDlgExtendedError(), 0u);

    DialogScript custom_pick;
    // Custom boxes are numbered after the basic ones, so this is the box of custom[2].
    custom_pick.then([](HWND top) { click_client(top, box_centre(top, commdlg::BASIC_COLORS + 2)); }).click(IDOK);
    ASSERT_TRUE(ChooseColor(&cc));
    EXPECT_EQ(cc.rgbResult, RGB(10, 20, 30));
}

TEST_F(ColorDialog, CancelKeepsTheColourAndHelpShowsOnlyWhenAsked) {
    cc.rgbResult = RGB(1, 2, 3);
    // Starts as true, so the expectation also fails if the step never ran.
    bool help_shown = true;
    DialogScript script;
    script.then([&](HWND top) {
              help_shown = IsWindowVisible(GetDlgItem(top, pshHelp));
              // A box is picked before Cancel, so a dialog that stored the choice at the click
              // would be caught.
              click_client(top, box_centre(top, 0));
          })
        .click(IDCANCEL);
    EXPECT_FALSE(ChooseColor(&cc));
    EXPECT_EQ(cc.rgbResult, RGB(1, 2, 3));
    EXPECT_EQ(CommDlgExtendedError(), 0u);
    EXPECT_FALSE(help_shown);
}

std::vector<LPARAM> help_requests;
LRESULT owner_proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // Registering the same string again returns the same number, so asking at every message is
    // correct.
    if (msg == RegisterWindowMessage(HELPMSGSTRING))
        help_requests.push_back(lParam);
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

TEST_F(ColorDialog, HelpGoesToTheOwnerWithTheStructure) {
    help_requests.clear();
    WNDCLASS wc {};
    wc.lpfnWndProc = owner_proc;
    wc.lpszClassName = "HelpOwner";
    ASSERT_NE(RegisterClass(&wc), 0);
    HWND owner = CreateWindow("HelpOwner", "Owner", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, 0, 0, 0, nullptr);
    cc.hwndOwner = owner;
    cc.Flags = CC_SHOWHELP;
    bool shown = false;
    DialogScript script;
    // Help does not close the dialog, so Cancel is still needed to end the call.
    script.then([&](HWND top) { shown = IsWindowVisible(GetDlgItem(top, pshHelp)); }).click(pshHelp).click(IDCANCEL);
    EXPECT_FALSE(ChooseColor(&cc));
    EXPECT_TRUE(shown);
    ASSERT_EQ(help_requests.size(), 1u);
    EXPECT_EQ(FarPtrTo<CHOOSECOLOR>(help_requests[0]), &cc);
    DestroyWindow(owner);
}

TEST_F(ColorDialog, BadStructuresAreRefused) {
    // No script runs in this test: each call has to fail before its modal loop, which nothing
    // would end.
    EXPECT_FALSE(ChooseColor(nullptr));
    EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(CDERR_STRUCTSIZE));
    cc.lStructSize = 0;
    EXPECT_FALSE(ChooseColor(&cc));
    EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(CDERR_STRUCTSIZE));
    cc.lStructSize = sizeof cc;
    cc.Flags = CC_ENABLEHOOK;
    EXPECT_FALSE(ChooseColor(&cc));
    EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(CDERR_NOHOOK));
    cc.Flags = CC_ENABLETEMPLATE;
    EXPECT_FALSE(ChooseColor(&cc));
    EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(CDERR_NOHINSTANCE));
}

} // namespace
