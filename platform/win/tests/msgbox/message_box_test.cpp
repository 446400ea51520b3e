// Message boxes as the user sees them: the buttons of each set, what Enter
// and Escape answer, the box sized to its text, modality, the record.
#include "box_fixture.h"

#include <vector>

namespace {

using w16test::BoxTest;

// One message-box style with what it must show and answer. The table in the test below is run
// through twice, once for Enter and once for Escape.
struct ButtonCase {
    UINT style;
    std::vector<std::string> buttons;   // left to right
    int enter;                          // the default button's answer
    int escape;                         // 0: Escape does nothing
};

TEST_F(BoxTest, EachButtonSetShowsItsButtonsAndAnswersEnterAndEscape) {
    // Escape answers Cancel where there is such a button, and OK when OK stands alone; the sets
    // without either give 0. MB_DEFBUTTON3 on the two buttons of MB_YESNO falls back to the first,
    // so Enter answers IDYES.
    const ButtonCase cases[] = {
        { MB_OK, { "OK" }, IDOK, IDOK },
        { MB_OKCANCEL, { "OK", "Cancel" }, IDOK, IDCANCEL },
        { MB_OKCANCEL | MB_DEFBUTTON2, { "OK", "Cancel" }, IDCANCEL, IDCANCEL },
        { MB_ABORTRETRYIGNORE, { "Abort", "Retry", "Ignore" }, IDABORT, 0 },
        { MB_ABORTRETRYIGNORE | MB_DEFBUTTON3, { "Abort", "Retry", "Ignore" }, IDIGNORE, 0 },
        { MB_YESNOCANCEL | MB_DEFBUTTON2, { "Yes", "No", "Cancel" }, IDNO, IDCANCEL },
        { MB_YESNOCANCEL | MB_DEFBUTTON3, { "Yes", "No", "Cancel" }, IDCANCEL, IDCANCEL },
        { MB_YESNO, { "Yes", "No" }, IDYES, 0 },
        { MB_YESNO | MB_DEFBUTTON3, { "Yes", "No" }, IDYES, 0 },
        { MB_RETRYCANCEL, { "Retry", "Cancel" }, IDRETRY, IDCANCEL },
        { MB_TYPEMASK, { "OK" }, IDOK, IDOK }, // an unknown set is OK's
    };
    for (const ButtonCase& c : cases) {
        for (WPARAM vk : { VK_RETURN, VK_ESCAPE }) {
            std::vector<std::string> shown;
            std::vector<LONG> lefts;
            while_shown("Buttons", [&](HWND box) {
                // The walk covers the box's children in their stacking order, which must match the
                // table's order. The class check leaves out children such as the text.
                for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
                    char cls[16] = {};
                    GetClassName(child, cls, sizeof cls);
                    if (std::string(cls) == "BUTTON" && IsWindowVisible(child)) {
                        // Text and position are copied now because the box's windows no longer
                        // exist once MessageBox has returned.
                        shown.push_back(text_of(child));
                        lefts.push_back(rect_of(child).left);
                    }
                }
                // The keys go into the input queue, and the box's loop takes them in order after
                // this callback returns. For MB_YESNO an Escape is therefore passed over before
                // the Enter behind it answers.
                key(box, vk);
                // Escape that answers nothing leaves the box up: Enter ends it.
                if (vk == VK_ESCAPE && c.escape == 0)
                    key(box, VK_RETURN);
            });
            int answer = MessageBox(0, "Which one?", "Buttons", c.style);
            ASSERT_TRUE(looked) << c.style;
            // while_shown does not clear the flag, so without this the next round's check would
            // pass on the old value.
            looked = false;
            EXPECT_EQ(shown, c.buttons) << "style " << c.style;
            // The order of the children alone does not prove where they stand, so their left edges
            // are checked too.
            EXPECT_TRUE(std::is_sorted(lefts.begin(), lefts.end())) << "left to right, style " << c.style;
            // Where Escape answers nothing, both rounds end by Enter: MB_YESNO gives IDYES for
            // VK_RETURN and for VK_ESCAPE, while MB_OKCANCEL gives IDOK and then IDCANCEL.
            int expected = vk == VK_RETURN || c.escape == 0 ? c.enter : c.escape;
            EXPECT_EQ(answer, expected) << "style " << c.style << (vk == VK_RETURN ? " Enter" : " Escape");
        }
    }
}

TEST_F(BoxTest, TheBoxIsSizedToItsTextAndCentredOnTheScreen) {
    const std::string long_text =
        "The file could not be saved because the disk is full. Remove some files from the disk, or save the file "
        "on another disk, and then try again. Nothing of the file has been changed.";
    // Filled in by the callbacks while the boxes exist and compared after both have closed.
    RECT short_box {}, long_box {}, short_text {}, long_text_rect {}, ok {};
    while_shown("Short", [&](HWND box) {
        short_box = rect_of(box);
        // 0xFFFF is the id of the box's text control, which is -1 in 16 bits.
        short_text = rect_of(GetDlgItem(box, 0xFFFF));
        key(box, VK_RETURN);
    });
    MessageBox(0, "Saved.", "Short", MB_OK | MB_ICONINFORMATION);
    ASSERT_TRUE(looked);
    looked = false;
    while_shown("Long", [&](HWND box) {
        long_box = rect_of(box);
        long_text_rect = rect_of(GetDlgItem(box, 0xFFFF));
        ok = rect_of(GetDlgItem(box, IDOK));
        key(box, VK_RETURN);
    });
    MessageBox(0, long_text.c_str(), "Long", MB_OK | MB_ICONSTOP);
    ASSERT_TRUE(looked);

    const int screen_width = GetSystemMetrics(SM_CXSCREEN), screen_height = GetSystemMetrics(SM_CYSCREEN);
    // The high word of the dialog base units is the height of the system font, which is the height
    // of one line of the text.
    const int line = HIWORD(GetDialogBaseUnits());
    EXPECT_EQ(short_text.bottom - short_text.top, line) << "one line";
    // The text has no line breaks of its own, so three lines or more can only come from wrapping.
    EXPECT_GE(long_text_rect.bottom - long_text_rect.top, 3 * line) << "wrapped over lines";
    EXPECT_LE(long_text_rect.right - long_text_rect.left, screen_width / 2) << "wrapped at half the screen";
    EXPECT_LT(short_box.right - short_box.left, long_box.right - long_box.left);
    EXPECT_GT(ok.top, long_text_rect.bottom) << "the buttons under the text";
    // The middle is found with whole-number halves, so an odd width or height may put it one pixel
    // off.
    EXPECT_NEAR((long_box.left + long_box.right) / 2, screen_width / 2, 1);
    EXPECT_NEAR((long_box.top + long_box.bottom) / 2, screen_height / 2, 1);
}

// The box is given a child window as its owner, yet the window that must be disabled is the
// top-level one above that child.
TEST_F(BoxTest, AnApplicationModalBoxDisablesItsOwnersWindowUntilAnswered) {
    HWND owner = CreateWindow("#32770", "Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 400, 300, 0, 0, 0, nullptr);
    HWND child = CreateWindow("BUTTON", "Child", WS_CHILD | WS_VISIBLE, 10, 10, 60, 20, owner, 0, 0, nullptr);
    // Starts as true, the value that fails the test, so the result must come from the callback.
    bool enabled_during = true;
    RECT box_rect {};
    while_shown("Modal", [&](HWND box) {
        // The state has to be read from inside the modal loop, because the owner is enabled again
        // by the time MessageBox returns.
        enabled_during = IsWindowEnabled(owner) != 0;
        box_rect = rect_of(box);
        key(box, VK_RETURN);
    });
    MessageBox(child, "Owned.", "Modal", MB_OK | MB_APPLMODAL);
    ASSERT_TRUE(looked);
    EXPECT_FALSE(enabled_during) << "the owner's top-level window is disabled";
    EXPECT_TRUE(IsWindowEnabled(owner)) << "and enabled again after";
    RECT o = rect_of(owner);
    EXPECT_NEAR((box_rect.left + box_rect.right) / 2, (o.left + o.right) / 2, 1) << "centred on the owner";
    // Destroying the owner takes its child button with it.
    DestroyWindow(owner);
}

// The box gets no owner here, so it is MB_TASKMODAL that must make it find and disable the
// program's top-level windows, and enable them again afterwards.
TEST_F(BoxTest, ATaskModalBoxDisablesEveryWindowOfTheProgram) {
    HWND a = CreateWindow("#32770", "A", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 100, 100, 0, 0, 0, nullptr);
    HWND b = CreateWindow("#32770", "B", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 100, 100, 0, 0, 0, nullptr);
    bool a_during = true, b_during = true;
    while_shown("Task", [&](HWND box) {
        a_during = IsWindowEnabled(a) != 0;
        b_during = IsWindowEnabled(b) != 0;
        key(box, VK_RETURN);
    });
    MessageBox(0, "Everything waits.", "Task", MB_OK | MB_TASKMODAL);
    ASSERT_TRUE(looked);
    EXPECT_FALSE(a_during);
    EXPECT_FALSE(b_during);
    EXPECT_TRUE(IsWindowEnabled(a));
    EXPECT_TRUE(IsWindowEnabled(b));
}

TEST_F(BoxTest, ASystemModalBoxIsAboveEveryWindowOfTheDesktop) {
    HWND owner = CreateWindow("#32770", "Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 300, 0, 0, 0, nullptr);
    HWND other = CreateWindow("#32770", "Other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 300, 0, 0, 0, nullptr);
    // Raises the window that does not own the box, so being above the owner is not enough to pass.
    SetWindowPos(other, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    HWND topmost = 0, box_seen = 0;
    LONG ex_style = 0;
    while_shown("System", [&](HWND box) {
        box_seen = box;
        // A window raised while the box is up stays under it.
        HWND later = CreateWindow("#32770", "Later", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 300, 0, 0, 0, nullptr);
        SetWindowPos(later, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        // Activation normally raises a window too, so both ways of getting above the box are tried
        // before the order is read.
        SetActiveWindow(later);
        // The front of the list is the topmost window. It is read while the later window still
        // exists, or there would be nothing to compete with the box.
        topmost = w16drive::top_windows().front().hwnd;
        DestroyWindow(later);
        // The style is also read here, as the box's handle is no longer valid after the answer.
        ex_style = GetWindowLong(box, GWL_EXSTYLE);
        key(box, VK_RETURN);
    });
    MessageBox(owner, "Stop everything.", "System", MB_OK | MB_SYSTEMMODAL | MB_ICONSTOP);
    ASSERT_TRUE(looked);
    EXPECT_EQ(topmost, box_seen) << "above the other windows, also one raised later";
    EXPECT_TRUE(ex_style & WS_EX_TOPMOST);
}

// No while_shown here, so the boxes are not shown for real: the answerer takes scripted answers in
// order and then falls back to the default button.
TEST_F(BoxTest, TheAnswererRecordsEachBoxAndAnswersAsScripted) {
    // An answer can name its button by id or by its text. Two answers are scripted for three
    // boxes, which leaves the last one to the default.
    w16drive::script_answers({ w16drive::press(IDNO), w16drive::press("Cancel") });
    EXPECT_EQ(MessageBox(0, "Save the changes?", "Editor", MB_YESNOCANCEL | MB_ICONQUESTION), IDNO);
    EXPECT_EQ(MessageBox(0, "Really?", "Editor", MB_OKCANCEL), IDCANCEL);
    // MB_DEFBUTTON2 makes the second button of Retry and Cancel the default, so the unscripted box
    // answers IDCANCEL and not the first button's IDRETRY.
    EXPECT_EQ(MessageBox(0, "Unscripted", nullptr, MB_RETRYCANCEL | MB_ICONEXCLAMATION | MB_DEFBUTTON2), IDCANCEL)
        << "without a script the default button";
    const auto& shown = w16drive::shown();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].kind, w16drive::Shown::Kind::message_box);
    EXPECT_EQ(shown[0].text, "Save the changes?");
    EXPECT_EQ(shown[0].caption, "Editor");
    // The icon is recorded by itself, without the bits of the button set that were passed in the
    // same style.
    EXPECT_EQ(shown[0].icon, static_cast<UINT>(MB_ICONQUESTION));
    EXPECT_EQ(shown[0].buttons, (std::vector<std::string> { "Yes", "No", "Cancel" }));
    EXPECT_EQ(shown[0].answer, IDNO);
    EXPECT_EQ(shown[1].answer, IDCANCEL);
    EXPECT_EQ(shown[2].caption, "Error") << "a null caption";
    EXPECT_EQ(shown[2].default_button, IDCANCEL);
    EXPECT_EQ(shown[2].answer, IDCANCEL);
}

TEST_F(BoxTest, MessageBeepIsRecorded) {
    MessageBeep(MB_ICONEXCLAMATION);
    // The value -1 asks for the plain speaker beep and has no sound of its own. It must be
    // recorded as passed and not turned into MB_OK.
    MessageBeep(static_cast<UINT>(-1));
    MessageBeep(MB_OK);
    EXPECT_EQ(w16drive::beeps(), (std::vector<UINT> { MB_ICONEXCLAMATION, static_cast<UINT>(-1), MB_OK }));
}

} // namespace
