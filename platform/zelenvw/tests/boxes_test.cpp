#include "zelenvw_fixture.h"

#include "zelenvw.h"

#include "win/testdriver.h"

#include <memory>
#include <vector>

namespace {

class BoxesTest : public ZelenvTest {
protected:
    void TearDown() override {
        w16drive::reset_process();
        ZelenvTest::TearDown();
    }
};

TEST_F(BoxesTest, WithoutAUserBoxesCloseOnTheirDefault) {
    std::unique_ptr<ZelBox> query(ZelQueryBox(nullptr, 0x2040, "Maintenance Message", 757, "C:\\A.TXT", nullptr,
                                              nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr));
    EXPECT_EQ(query->Execute(), ZELBOX_NO);
    std::unique_ptr<ZelBox> error(ZelErrorBox(nullptr, 0x10, "Caption", 752, "X", nullptr, nullptr, nullptr, nullptr,
                                              nullptr, nullptr, nullptr, nullptr));
    EXPECT_EQ(error->Execute(), ZELBOX_OK);
    std::unique_ptr<ZelBox> about(ZelAboutBox(nullptr, "Title", "1.00", 4));
    EXPECT_EQ(about->Execute(), ZELBOX_OK);
}

TEST_F(BoxesTest, TheWindowSystemsBoxShowsTheRequest) {
    w16drive::script_answers({ w16drive::press("Yes") });
    std::unique_ptr<ZelBox> box(ZelQueryBox(nullptr, 0x2040, "Maintenance Message", 756, "2", "C:\\A", "C:\\B",
                                            nullptr, nullptr, nullptr, nullptr, nullptr, nullptr));
    EXPECT_EQ(box->Execute(), ZELBOX_YES);
    std::unique_ptr<ZelBox> info(ZelInfoBox(nullptr, "Info", 65000, nullptr, nullptr, nullptr, nullptr, nullptr,
                                            nullptr, nullptr, nullptr, nullptr));
    info->Execute();
    ZELABOUTDLG(nullptr, "Maintenance Status and Option", "1.00", 0);
    const std::vector<w16drive::Shown>& seen = w16drive::shown();
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].buttons, (std::vector<std::string> { "Yes", "No" })) << "a query";
    EXPECT_EQ(seen[0].icon, static_cast<UINT>(MB_ICONQUESTION));
    EXPECT_EQ(seen[0].default_button, IDNO);
    EXPECT_EQ(seen[0].caption, "Maintenance Message");
    EXPECT_EQ(seen[0].text, "Error 2 copying file C:\\A to C:\\B.\n");
    EXPECT_EQ(seen[0].help_context, 756u) << "the message number";
    EXPECT_EQ(seen[1].text, "Error 6 retrieving message 65000 from \"ZEL.MSG\".");
    EXPECT_EQ(seen[1].icon, static_cast<UINT>(MB_ICONINFORMATION));
    EXPECT_EQ(seen[2].buttons, (std::vector<std::string> { "OK" })) << "the about box";
    EXPECT_EQ(seen[2].icon, 0u);
    EXPECT_EQ(seen[2].caption, "Maintenance Status and Option");
    EXPECT_EQ(seen[2].text, "1.00");
}

} // namespace
