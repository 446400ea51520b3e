// Menus, accelerators, boxes and the common dialogs: select handlers told
// the item, items enabled and checked, an accelerator choosing a command,
// message and query boxes with their answers, and the file and font dialogs.
#include "app_fixture.h"

#include "starview/accelerator.h"
#include "starview/file_dialog.h"
#include "starview/font_dialog.h"
#include "starview/menu.h"
#include "starview/message_box.h"
#include "starview/work_window.h"
#include "win/commdlg_ids.h"

#include <filesystem>
#include <fstream>

namespace {

using MenusAndBoxes = sv_test::AppTest;

// Keeps the ids in the order the handler hears them, so a test can check both which item was
// chosen and when.
struct Chosen {
    std::vector<std::uint16_t> ids;
    // The id is read from the menu during the call, since the handler is given the menu and not
    // the item; the comma expression then answers 1.
    long Select(Menu* m) { return ids.push_back(m->GetCurItemId()), 1; }
};

TEST_F(MenusAndBoxes, TheMenuHearsItsItemsByMouseAndByAccelerator) {
    WorkWindow window(nullptr, ResId(400));
    MenuBar menu(ResId(400));
    Accelerator keys(ResId(400));
    Chosen chosen;
    menu.SetSelectHdl(Link(&chosen, &Chosen::Select));
    app.SetAppWindow(&window);
    app.SetAppMenu(&menu);
    app.InsertAccel(&keys);
    window.Show();
    EXPECT_EQ(GetMenu(window.GetHandle()), menu.GetHandle());
    // SendMessage returns after the command is handled, so 42 is recorded first. The injected key
    // needs Reschedule to run the waiting messages before the accelerator turns F3 into item 41.
    SendMessage(window.GetHandle(), WM_COMMAND, 42, 0);
    w16drive::inject_key(window.GetHandle(), WM_KEYDOWN, 0x72); // F3
    app.Reschedule();
    EXPECT_EQ(chosen.ids, (std::vector<std::uint16_t> { 42, 41 }));
    EXPECT_EQ(menu.GetCurItemId(), 41);

    menu.CheckItem(42);
    EXPECT_TRUE(menu.IsItemChecked(42));
    menu.CheckItem(42, false);
    EXPECT_FALSE(menu.IsItemChecked(42));
    menu.EnableItem(44, false);
    EXPECT_FALSE(menu.IsItemEnabled(44));
    EXPECT_FALSE(menu.IsItemChecked(999)) << "an item that does not exist";
    // Takes the menu back from the application before the local MenuBar is destroyed.
    app.SetAppMenu(nullptr);
}

TEST_F(MenusAndBoxes, BoxesShowTheirTextAndAnswerInTheLibrarysNumbers) {
    WorkWindow window(nullptr, ResId(400));
    app.SetAppWindow(&window);
    // The script holds one answer, No for the first box. The three boxes after it have no scripted
    // answer and end with their default button: Yes, OK, and Cancel through WB_DEF_CANCEL.
    w16drive::script_answers({ w16drive::press(IDNO) });
    EXPECT_EQ(QueryBox(&window, "Question", "Go on?").Execute(), RET_NO);
    EXPECT_EQ(QueryBox(&window, "Question", ResId(258)).Execute(), RET_YES) << "Yes is the default";
    EXPECT_EQ(MessBox(nullptr, WB_OK, "", "Done.").Execute(), RET_OK);
    EXPECT_EQ(MessBox(nullptr, WB_OK_CANCEL | WB_DEF_CANCEL, "Ask", "Sure?").Execute(), RET_CANCEL);
    // The boxes are listed in the order they were shown. The third was given no owner and an empty
    // title, and is expected to have taken both from the application window.
    const auto& shown = w16drive::shown();
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown[0].buttons, (std::vector<std::string> { "Yes", "No" }));
    EXPECT_EQ(shown[0].owner, window.GetHandle());
    EXPECT_EQ(shown[1].text, "Are you sure you want to exit the KAV interpreter?");
    EXPECT_EQ(shown[1].default_button, IDYES);
    EXPECT_EQ(shown[2].caption, "Work") << "the main window's title when none is given";
    EXPECT_EQ(shown[2].owner, window.GetHandle());
    EXPECT_EQ(shown[3].default_button, IDCANCEL);
}

TEST_F(MenusAndBoxes, TheFileDialogHandsBackThePathChosen) {
    // The temporary stream closes at the end of this statement, so the file is complete on the
    // test's drive C before the dialog looks for it.
    std::ofstream(std::filesystem::path(drive_c()) / "SETUP.KVS") << "SAY 1\r\n";
    FileDialog files(nullptr);
    files.SetPath("C:\\");
    files.AddFilter("Scripts (*.KVS)", "*.KVS");
    files.AddFilter("All Files (*.*)", "*.*");
    files.SetCurFilter("All Files (*.*)");
    // A filter name that was not added leaves the current filter as it was.
    files.SetCurFilter("Unknown");
    EXPECT_STREQ(files.GetCurFilter(), "All Files (*.*)");
    w16drive::Answer answer = w16drive::press(IDOK);
    // edt1 is the file name field of the common dialog. The scripted user types a bare name there,
    // and GetPath joins it to the folder: "C:\" and "SETUP.KVS" give "C:\SETUP.KVS".
    answer.settings.push_back({ edt1, w16drive::ControlSetting::How::text, "SETUP.KVS" });
    w16drive::script_answers({ answer, w16drive::press(IDCANCEL) });
    EXPECT_EQ(files.Execute(), 1);
    EXPECT_STREQ(files.GetPath(), "C:\\SETUP.KVS");
    EXPECT_EQ(files.Execute(), 0);
    EXPECT_STREQ(files.GetPath(), "C:\\SETUP.KVS") << "a cancel keeps the path";
}

TEST_F(MenusAndBoxes, TheFontDialogStartsFromTheFontAndHandsItBack) {
    Font fixed;
    fixed.SetFamily(FAMILY_SYSTEM);
    fixed.SetPitch(PITCH_FIXED);
    fixed.SetName("Courier New");
    // A width of 0 leaves the width to the font mapper; the height of 10 is what must come back
    // when OK is pressed without changing anything.
    fixed.SetSize(Size(0, 10));
    FontDialog fonts(nullptr);
    fonts.SetFont(fixed);
    w16drive::script_answers({ w16drive::press(IDOK) });
    EXPECT_EQ(fonts.Execute(), 1);
    EXPECT_EQ(fonts.GetFont().GetSize().Height(), 10);
    EXPECT_GT(fonts.GetFont().GetName().Len(), 0u);
}

} // namespace
