// ChooseFont driven through its window: the face, style, size and colour
// chosen come back as the LOGFONT and the colour; the flags narrow the list.
#include "dialog_script.h"

namespace {

using namespace commdlg_test;

// Runs ChooseFont with a prepared list of user actions and then compares the structures it filled.
// The fixture links the CHOOSEFONT to its LOGFONT and starts from Arial at height -16, which is 12
// points at 96 dots per inch. Each script is built before the call, because ChooseFont returns
// only when the dialog closes; values seen while it is open are captured into locals and checked
// afterwards.
class FontDialog : public DialogTest {
protected:
    LOGFONT lf {};
    CHOOSEFONT cf {};
    void SetUp() override {
        DialogTest::SetUp();
        cf.lStructSize = sizeof cf;
        cf.lpLogFont = &lf;
        lf.lfHeight = -16;
        lf.lfWeight = FW_NORMAL;
        lstrcpy(lf.lfFaceName, "Arial");
    }
};

// CB_SELECTSTRING changes the selection without notifying the parent, so the CBN_SELCHANGE a
// user's click would cause is posted by hand. The -1 starts the search at the top of the list.
void pick(HWND top, int id, const char* text) {
    SendDlgItemMessage(top, id, CB_SELECTSTRING, static_cast<WPARAM>(-1), FarPtr(text));
    PostMessage(top, WM_COMMAND, static_cast<WPARAM>(id), MAKELPARAM(GetDlgItem(top, id), CBN_SELCHANGE));
}

TEST_F(FontDialog, TheChoiceComesBackAsTheLogfontAndColour) {
    // CF_INITTOLOGFONTSTRUCT is what makes the dialog open on the fixture's Arial and 12.
    cf.Flags = CF_SCREENFONTS | CF_EFFECTS | CF_INITTOLOGFONTSTRUCT;
    std::string face, size;
    DialogScript script;
    script
        .then([&](HWND top) {
            face = item_text(top, cmb1);
            size = item_text(top, cmb3);
        })
        .shot("font")
        .then([](HWND top) { pick(top, cmb1, "Courier New"); })
        .then([](HWND top) { pick(top, cmb2, "Bold"); })
        .then([](HWND top) { pick(top, cmb3, "14"); })
        .then([](HWND top) { pick(top, cmb4, "Maroon"); })
        .then([](HWND top) { CheckDlgButton(top, chx2, 1); })
        .click(chx2)
        .click(IDOK);
    ASSERT_TRUE(ChooseFont(&cf));
    EXPECT_EQ(face, "Arial");
    EXPECT_EQ(size, "12");
    EXPECT_STREQ(lf.lfFaceName, "Courier New");
    EXPECT_EQ(lf.lfWeight, FW_BOLD);
    EXPECT_EQ(lf.lfItalic, 0);
    EXPECT_EQ(lf.lfUnderline, 1);
    // 14 * 96 / 72 is 18.67, which MulDiv rounds to 19, so the height is -19. Spelling out a
    // truncating division here would give -18.
    EXPECT_EQ(lf.lfHeight, -MulDiv(14, 96, 72));
    // Counted in tenths of a point.
    EXPECT_EQ(cf.iPointSize, 140);
    EXPECT_EQ(cf.rgbColors, RGB(128, 0, 0));
    // Masked, since nFontType can carry other type bits beside the bold one.
    EXPECT_EQ(cf.nFontType & BOLD_FONTTYPE, static_cast<UINT>(BOLD_FONTTYPE));
}

TEST_F(FontDialog, FixedPitchOnlyAndLimitedSizes) {
    cf.Flags = CF_SCREENFONTS | CF_FIXEDPITCHONLY | CF_LIMITSIZE;
    cf.nSizeMin = 8;
    cf.nSizeMax = 12;
    std::vector<std::string> faces;
    // Starts true so that the later EXPECT_FALSE passes only if the step really ran and found the
    // box hidden; CF_EFFECTS is not among the flags.
    bool effects_shown = true;
    DialogScript script;
    script
        .then([&](HWND top) {
            auto count = SendDlgItemMessage(top, cmb1, CB_GETCOUNT, 0, 0);
            for (LRESULT i = 0; i < count; ++i) {
                char text[LF_FACESIZE] = {};
                SendDlgItemMessage(top, cmb1, CB_GETLBTEXT, static_cast<WPARAM>(i), FarPtr(text));
                faces.push_back(text);
            }
            effects_shown = IsWindowVisible(GetDlgItem(top, chx1));
        })
        .set_text(cmb3, "20")
        .click(IDOK)
        .answer(IDOK)
        .set_text(cmb3, "9")
        .click(IDOK);
    ASSERT_TRUE(ChooseFont(&cf));
    EXPECT_FALSE(effects_shown);
    EXPECT_FALSE(faces.empty());
    for (const std::string& f : faces)
        EXPECT_TRUE(f == "Courier" || f == "Courier New" || f == "Fixedsys" || f == "System Monospaced" || f == "Terminal") << f;
    // The 20 lies above nSizeMax, so the first OK brings up one message box and leaves the dialog
    // open. The 9 is then accepted, without a second box, and comes back as 90.
    ASSERT_EQ(script.boxes().size(), 1u);
    EXPECT_EQ(script.boxes()[0], "Size must be between 8 and 12 points.");
    EXPECT_EQ(cf.iPointSize, 90);
}

TEST_F(FontDialog, BadStructuresAreRefused) {
    EXPECT_FALSE(ChooseFont(nullptr));
    EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(CDERR_STRUCTSIZE));
    cf.Flags = CF_SCREENFONTS | CF_LIMITSIZE;
    cf.nSizeMin = 20;
    cf.nSizeMax = 10;
    EXPECT_FALSE(ChooseFont(&cf));
    EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(CFERR_MAXLESSTHANMIN));
    // Assigning drops CF_LIMITSIZE, so the reversed limits still in cf no longer decide the error.
    cf.Flags = CF_PRINTERFONTS; // no printer DC: no fonts to offer
    EXPECT_FALSE(ChooseFont(&cf));
    EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(CFERR_NOFONTS));
}

} // namespace
