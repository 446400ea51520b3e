// The environment library's boxes shown as the class library's message
// boxes: their texts, buttons, icons, help contexts and answers as the
// window layer's answerer records them, and the About item ZELABOUTDLG adds
// to a dialog's system menu.
#include "zelenvw_fixture.h"

#include "starview/application.h"
#include "starview/dialog.h"
#include "win/testdriver.h"
#include "win/testdriver_menus.h"
#include "zelenvw.h"

#include <memory>
#include <vector>

namespace {

using Box = std::unique_ptr<ZelBox>;

// Builds an ownerless query box with up to three inserts; the remaining six of the nine insert
// places are null. The returned pointer is owned by the Box, which deletes it after use.
Box query(WORD number, const char* i1 = nullptr, const char* i2 = nullptr, const char* i3 = nullptr) {
    return Box(ZelQueryBox(nullptr, 0x2040, "Maintenance Message", number, i1, i2, i3, nullptr, nullptr, nullptr,
                           nullptr, nullptr, nullptr));
}

class BoxesTest : public ZelenvTest {
protected:
    void TearDown() override {
        // The tests count shown boxes from zero, so the records must not carry over from one test
        // to the next.
        w16drive::reset_process();
        ZelenvTest::TearDown();
    }
};

TEST_F(BoxesTest, WithoutAUserBoxesCloseOnTheirDefault) {
    // No answers are scripted in this test, so each box has to end by itself. For message 757 that
    // means No, not Yes.
    EXPECT_EQ(query(757, "C:\\A.TXT")->Execute(), ZELBOX_NO);
    Box error(ZelErrorBox(nullptr, 0x10, "Caption", 752, "X", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                          nullptr, nullptr));
    EXPECT_EQ(error->Execute(), ZELBOX_OK);
    Box about(ZelAboutBox(nullptr, "Title", "1.00", 4));
    EXPECT_EQ(about->Execute(), ZELBOX_OK);
}

TEST_F(BoxesTest, TheBoxShowsTheRequest) {
    // The scripted press must win over the default, which is No for this box, so a result of Yes
    // proves that the script was used. The info and about boxes have no scripted answer.
    w16drive::script_answers({ w16drive::press("Yes") });
    EXPECT_EQ(query(756, "2", "C:\\A", "C:\\B")->Execute(), ZELBOX_YES);
    Box info(ZelInfoBox(nullptr, "Info", 65000, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                        nullptr));
    info->Execute();
    Box about(ZelAboutBox(nullptr, "Maintenance Status and Option", "1.00", 0));
    about->Execute();
    const std::vector<w16drive::Shown>& seen = w16drive::shown();
    // Three boxes were executed, and the fatal check keeps the indexing below within the list.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].buttons, (std::vector<std::string> { "Yes", "No" })) << "a query";
    EXPECT_EQ(seen[0].icon, static_cast<UINT>(MB_ICONQUESTION));
    EXPECT_EQ(seen[0].default_button, IDNO);
    EXPECT_EQ(seen[0].caption, "Maintenance Message");
    // The inserts fill the message in order: "2" is the error number, then come the source and the
    // target file. The line end belongs to the message text.
    EXPECT_EQ(seen[0].text, "Error 2 copying file C:\\A to C:\\B.\n");
    EXPECT_EQ(seen[0].help_context, 756u) << "the message number";
    // A number the message file does not hold: the retrieval-error text.
    EXPECT_EQ(seen[1].text, "Error 6 retrieving message 65000 from \"ZEL.MSG\".");
    EXPECT_EQ(seen[1].icon, static_cast<UINT>(MB_ICONINFORMATION));
    EXPECT_EQ(seen[2].buttons, (std::vector<std::string> { "OK" })) << "the about box";
    // Unlike the query and the info box, the about box carries no icon flag.
    EXPECT_EQ(seen[2].icon, 0u);
    EXPECT_EQ(seen[2].caption, "Maintenance Status and Option");
    // The title serves both as the caption and as the first line of the text, with a blank line
    // before the version.
    EXPECT_EQ(seen[2].text, "Maintenance Status and Option\n\nVersion 1.00");
}

TEST_F(BoxesTest, AQueryBoxOverAWindowIsOwnedByIt) {
    // Main is overridden only so that the class can be instantiated; the test never runs it. The
    // object stays alive for the whole test, around the dialog.
    class Program : public Application {
        void Main(int, char*[]) override { }
    } program;
    ModelessDialog dialog(nullptr, ResId(100));
    // A dialog without a window would have handle 0, and the owner check at the end could then
    // pass for a box that has no owner.
    ASSERT_NE(dialog.GetHandle(), 0);
    Box box(ZelQueryBox(&dialog, 0x2040, "Caption", 757, "C:\\A.TXT", nullptr, nullptr, nullptr, nullptr, nullptr,
                        nullptr, nullptr, nullptr));
    box->Execute();
    ASSERT_EQ(w16drive::shown().size(), 1u);
    EXPECT_EQ(w16drive::shown()[0].owner, dialog.GetHandle());
}

TEST_F(BoxesTest, TheAboutItemOfTheSystemMenuShowsTheAboutBox) {
    class Program : public Application {
        void Main(int, char*[]) override { }
    } program;
    ModelessDialog dialog(nullptr, ResId(100));
    ZELABOUTDLG(&dialog, "Maintenance Status and Option", "1.00", 0);
    EXPECT_TRUE(w16drive::shown().empty()) << "nothing is shown at start";
    // FALSE asks for the window's own copy of the system menu, the one an added item lives in, and
    // does not reset it.
    HMENU system = GetSystemMenu(dialog.GetHandle(), FALSE);
    // Menu positions count from 0, so the last item is at the count less one; the About item is
    // expected there.
    int last = GetMenuItemCount(system) - 1;
    char text[32] = {};
    GetMenuString(system, static_cast<UINT>(last), text, sizeof text, MF_BYPOSITION);
    EXPECT_STREQ(text, "&About...");
    // Sends what choosing the item would send. The identifier is read from the menu, so the test
    // does not depend on its value.
    SendMessage(dialog.GetHandle(), WM_SYSCOMMAND, GetMenuItemID(system, last), 0);
    ASSERT_EQ(w16drive::shown().size(), 1u);
    EXPECT_EQ(w16drive::shown()[0].caption, "Maintenance Status and Option");
    EXPECT_EQ(w16drive::shown()[0].owner, dialog.GetHandle());
}

} // namespace
