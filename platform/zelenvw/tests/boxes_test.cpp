// The environment library's boxes shown as real message boxes: their texts,
// styles, buttons and answers as the window layer's answerer sees them, and
// the About item ZELABOUTDLG adds to a dialog's system menu.
#include "zelenvw_fixture.h"

#include "starview/dialog.h"
#include "win/testdriver.h"
#include "zelenvw.h"

#include <memory>
#include <vector>

namespace {

using Box = std::unique_ptr<ZelBox>;

Box query(WORD number, const char* i1 = nullptr, const char* i2 = nullptr, const char* i3 = nullptr) {
    return Box(ZelQueryBox(nullptr, 0x2040, "Maintenance Message", number, i1, i2, i3, nullptr, nullptr, nullptr,
                           nullptr, nullptr, nullptr));
}

using BoxesTest = ZelenvTest;

TEST_F(BoxesTest, BoxesShowTheirMessageButtonsAndIcon) {
    EXPECT_EQ(query(756, "2", "C:\\A", "C:\\B")->Execute(), ZELBOX_YES); // unanswered: the default, Yes
    Box error(ZelErrorBox(nullptr, 0x10, "Caption", 752, "X", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                          nullptr, nullptr));
    EXPECT_EQ(error->Execute(), ZELBOX_OK);
    Box info(ZelInfoBox(nullptr, "Info", 65000, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                        nullptr));
    EXPECT_EQ(info->Execute(), ZELBOX_OK);
    Box about(ZelAboutBox(nullptr, "Title", "1.00", 4));
    EXPECT_EQ(about->Execute(), ZELBOX_OK);

    const std::vector<w16drive::Shown>& shown = w16drive::shown();
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown[0].caption, "Maintenance Message");
    EXPECT_EQ(shown[0].text, "Error 2 copying file C:\\A to C:\\B.\n");
    EXPECT_EQ(shown[0].buttons, (std::vector<std::string> { "&Yes", "&No" }));
    EXPECT_EQ(shown[0].default_button, IDYES);
    EXPECT_EQ(shown[0].icon, static_cast<UINT>(MB_ICONASTERISK));
    EXPECT_EQ(shown[0].style & MB_TASKMODAL, static_cast<UINT>(MB_TASKMODAL));
    EXPECT_EQ(shown[1].icon, static_cast<UINT>(MB_ICONHAND));
    EXPECT_EQ(shown[1].buttons, (std::vector<std::string> { "OK" }));
    // A message the file does not hold: the retrieval-error text instead.
    EXPECT_EQ(shown[2].text, "Error 6 retrieving message 65000 from \"ZEL.MSG\".");
    EXPECT_EQ(shown[3].caption, "Title");
    EXPECT_EQ(shown[3].text, "Title\n\nVersion 1.00");
}

TEST_F(BoxesTest, AQueryBoxAnswersNoWhenNoIsPressed) {
    w16drive::script_answers({ w16drive::press(IDNO), w16drive::press("Yes") });
    EXPECT_EQ(query(757, "C:\\A.TXT")->Execute(), ZELBOX_NO);
    EXPECT_EQ(query(757, "C:\\A.TXT")->Execute(), ZELBOX_YES);
}

TEST_F(BoxesTest, TheObserverSeesTheRequestAsShown) {
    std::vector<ZelBoxRequest> seen;
    ZelSetBoxObserver([&](const ZelBoxRequest& r) { seen.push_back(r); });
    query(756, "2", "C:\\A", "C:\\B")->Execute();
    ZelSetBoxObserver({});
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].kind, ZelBoxKind::query);
    EXPECT_EQ(seen[0].number, 756);
    EXPECT_EQ(seen[0].style, 0x2040);
}

} // namespace
