// BUTTON controls: check states per kind, presses by mouse and space bar
// with their notifications, auto radio groups, dialog codes, styles, owner
// drawing through WM_DRAWITEM, the parent's colours and a few pixels.
#include "control_fixture.h"

using namespace w16test;

namespace {

// Bits of BM_GETSTATE above the check state, which takes the lowest two: an indeterminate button
// (2) that is pushed and has the focus reads 2 + 4 + 8 = 14.
constexpr LRESULT k_pushed_bit = 0x0004, k_focus_bit = 0x0008;

class ButtonTest : public ControlTest {
protected:
    // A client rectangle starts at 0,0, so right and bottom are the width and height: a 120 by 24
    // button gives (60, 12).
    POINT middle(HWND h) {
        RECT r;
        GetClientRect(h, &r);
        return POINT { r.right / 2, r.bottom / 2 };
    }
    LRESULT check(HWND h) { return SendMessage(h, BM_GETCHECK, 0, 0); }
};

} // namespace

// Values beyond a kind's range are brought down to its highest state: 5 reads back as 1 on a check
// box and as 2 on a three-state button. Push buttons, group boxes and owner-drawn buttons stay at
// 0 whatever is set.
TEST_F(ButtonTest, EachKindKeepsTheCheckStatesItHas) {
    struct Case {
        DWORD style;
        LRESULT after[4]; // BM_GETCHECK after BM_SETCHECK 1, 2, 5, 0
    };
    const Case cases[] = {
        { BS_PUSHBUTTON, { 0, 0, 0, 0 } },     { BS_DEFPUSHBUTTON, { 0, 0, 0, 0 } }, { BS_CHECKBOX, { 1, 1, 1, 0 } },
        { BS_AUTOCHECKBOX, { 1, 1, 1, 0 } },   { BS_RADIOBUTTON, { 1, 1, 1, 0 } },   { BS_AUTORADIOBUTTON, { 1, 1, 1, 0 } },
        { BS_3STATE, { 1, 2, 2, 0 } },         { BS_AUTO3STATE, { 1, 2, 2, 0 } },    { BS_GROUPBOX, { 0, 0, 0, 0 } },
        { BS_OWNERDRAW, { 0, 0, 0, 0 } },
    };
    // The index matches Case::after. The 0 comes last so that clearing is tried on a button that
    // has been checked.
    const WPARAM values[] = { 1, 2, 5, 0 };
    for (const Case& c : cases) {
        HWND h = control("BUTTON", "b", c.style, 1);
        EXPECT_EQ(check(h), 0) << "style " << c.style << " starts clear";
        for (int i = 0; i < 4; ++i) {
            SendMessage(h, BM_SETCHECK, values[i], 0);
            EXPECT_EQ(check(h), c.after[i]) << "style " << c.style << " set to " << values[i];
        }
        EXPECT_TRUE(commands().empty()) << "setting the check notifies nobody";
        DestroyWindow(h);
    }
}

// The three parts are added one by one and must not disturb each other: the state goes 2, 6, 14
// and then back to 2.
TEST_F(ButtonTest, StateHoldsTheCheckThePushAndTheFocus) {
    HWND h = control("BUTTON", "b", BS_3STATE, 1);
    SendMessage(h, BM_SETCHECK, 2, 0);
    EXPECT_EQ(SendMessage(h, BM_GETSTATE, 0, 0), 2);
    SendMessage(h, BM_SETSTATE, TRUE, 0);
    EXPECT_EQ(SendMessage(h, BM_GETSTATE, 0, 0), 2 | k_pushed_bit);
    SetFocus(h);
    EXPECT_EQ(SendMessage(h, BM_GETSTATE, 0, 0), 2 | k_pushed_bit | k_focus_bit);
    SendMessage(h, BM_SETSTATE, FALSE, 0);
    // The focus has to leave as well. With the push alone taken back the state would still be 2 +
    // 8 = 10.
    SetFocus(parent);
    EXPECT_EQ(SendMessage(h, BM_GETSTATE, 0, 0), 2);
}

// The auto kinds change their own check: a check box toggles, a three-state button goes 0, 1, 2,
// 0, and a radio button that is checked stays so. The plain kinds merely notify, leaving the check
// to the parent.
TEST_F(ButtonTest, AClickChangesTheAutoKindsAndNotifiesTheParent) {
    struct Case {
        DWORD style;
        WPARAM start;
        LRESULT after;
        bool notified;
    };
    const Case cases[] = {
        { BS_PUSHBUTTON, 0, 0, true },     { BS_DEFPUSHBUTTON, 0, 0, true },   { BS_CHECKBOX, 0, 0, true },
        { BS_CHECKBOX, 1, 1, true },       { BS_AUTOCHECKBOX, 0, 1, true },    { BS_AUTOCHECKBOX, 1, 0, true },
        { BS_3STATE, 2, 2, true },         { BS_AUTO3STATE, 0, 1, true },      { BS_AUTO3STATE, 1, 2, true },
        { BS_AUTO3STATE, 2, 0, true },     { BS_RADIOBUTTON, 0, 0, true },     { BS_AUTORADIOBUTTON, 0, 1, true },
        { BS_AUTORADIOBUTTON, 1, 1, true }, { BS_OWNERDRAW, 0, 0, true },      { BS_GROUPBOX, 0, 0, false },
    };
    for (const Case& c : cases) {
        HWND h = control("BUTTON", "b", c.style, 7);
        SendMessage(h, BM_SETCHECK, c.start, 0);
        // The focus starts on the parent so that the check below shows what the press did with it.
        // Reading the commands next discards those of the set-up.
        SetFocus(parent);
        commands();
        click(h, middle(h));
        EXPECT_EQ(check(h), c.after) << "style " << c.style << " from " << c.start;
        // Comparing the whole list also catches a second notification or one with the wrong id or
        // window, not just a missing one.
        auto expected = c.notified ? std::vector<std::tuple<int, HWND, int>> { { 7, h, BN_CLICKED } }
                                   : std::vector<std::tuple<int, HWND, int>> {};
        EXPECT_EQ(commands(), expected) << "style " << c.style;
        EXPECT_EQ(SendMessage(h, BM_GETSTATE, 0, 0) & k_pushed_bit, 0) << "let out after the release";
        EXPECT_EQ(GetCapture(), 0);
        // `notified` serves for the focus too, because the group box is the one kind here that
        // neither reports a click nor takes the focus.
        EXPECT_EQ(GetFocus() == h, c.notified) << "a press takes the focus";
        DestroyWindow(h);
    }
}

TEST_F(ButtonTest, APressFollowsThePointerAndAReleaseOutsideIsNoClick) {
    HWND h = control("BUTTON", "b", BS_AUTOCHECKBOX, 3, 10, 10, 120, 24);
    // Both points are in client coordinates. The button is 120 wide, so x = 200 lies to the right
    // of it.
    POINT in = middle(h), out { 200, 12 };
    w16drive::inject_mouse(h, WM_LBUTTONDOWN, screen_of(h, in));
    w16drive::pump();
    // The capture is what lets the button see the pointer's moves outside its own area, which the
    // next steps depend on.
    EXPECT_EQ(GetCapture(), h);
    EXPECT_TRUE(SendMessage(h, BM_GETSTATE, 0, 0) & k_pushed_bit);
    w16drive::inject_mouse(h, WM_MOUSEMOVE, screen_of(h, out));
    w16drive::pump();
    EXPECT_FALSE(SendMessage(h, BM_GETSTATE, 0, 0) & k_pushed_bit) << "out of the button it comes up";
    w16drive::inject_mouse(h, WM_MOUSEMOVE, screen_of(h, in));
    w16drive::pump();
    EXPECT_TRUE(SendMessage(h, BM_GETSTATE, 0, 0) & k_pushed_bit) << "and back in goes down again";
    commands();
    // Pressed inside and let go at `out`: the release has to end the capture and the push, yet
    // leave the check at 0 and the parent untold.
    click(h, in, &out);
    EXPECT_TRUE(commands().empty());
    EXPECT_EQ(check(h), 0);
    EXPECT_EQ(GetCapture(), 0);
    EXPECT_FALSE(SendMessage(h, BM_GETSTATE, 0, 0) & k_pushed_bit);
    // WM_CANCELMODE (a menu or a box coming up) ends a press without a click.
    w16drive::inject_mouse(h, WM_LBUTTONDOWN, screen_of(h, in));
    w16drive::pump();
    // The press is over before the button comes up, so the release that follows, although inside,
    // must find nothing to complete.
    SendMessage(h, WM_CANCELMODE, 0, 0);
    EXPECT_EQ(GetCapture(), 0);
    w16drive::inject_mouse(h, WM_LBUTTONUP, screen_of(h, in));
    w16drive::pump();
    EXPECT_TRUE(commands().empty());
    EXPECT_EQ(check(h), 0);
}

// The key acts like the mouse button: down pushes the button in, and the click and the change of
// the check wait for the key to come up.
TEST_F(ButtonTest, TheSpaceBarPressesAndReleasesTheFocusedButton) {
    HWND h = control("BUTTON", "b", BS_AUTOCHECKBOX, 4);
    SetFocus(h);
    commands();
    w16drive::inject_key(h, WM_KEYDOWN, VK_SPACE);
    w16drive::pump();
    EXPECT_TRUE(SendMessage(h, BM_GETSTATE, 0, 0) & k_pushed_bit);
    EXPECT_TRUE(commands().empty()) << "nothing before the key is let go";
    w16drive::inject_key(h, WM_KEYUP, VK_SPACE, static_cast<LPARAM>(0xC0000001));
    w16drive::pump();
    EXPECT_EQ(commands(), (std::vector<std::tuple<int, HWND, int>> { { 4, h, BN_CLICKED } }));
    EXPECT_EQ(check(h), 1);
    // The focus leaving mid-press cancels it.
    w16drive::inject_key(h, WM_KEYDOWN, VK_SPACE);
    w16drive::pump();
    // The focus goes while the key is down, and the key-up is still delivered to the button. It
    // must not count: a second click would have toggled the check from 1 back to 0.
    SetFocus(parent);
    w16drive::inject_key(h, WM_KEYUP, VK_SPACE, static_cast<LPARAM>(0xC0000001));
    w16drive::pump();
    EXPECT_TRUE(commands().empty());
    EXPECT_EQ(check(h), 1);
    EXPECT_FALSE(SendMessage(h, BM_GETSTATE, 0, 0) & k_pushed_bit);
}

// Both rows begin with the click of the first press. The second press is a double click to radio
// and owner-drawn buttons, while the other kinds take it as one more ordinary press.
TEST_F(ButtonTest, DoubleClicksAreReportedByRadioAndOwnerDrawnButtonsOnly) {
    struct Case {
        DWORD style;
        std::vector<int> codes;
    };
    const Case cases[] = {
        { BS_RADIOBUTTON, { BN_CLICKED, BN_DOUBLECLICKED } },
        { BS_AUTORADIOBUTTON, { BN_CLICKED, BN_DOUBLECLICKED } },
        { BS_OWNERDRAW, { BN_CLICKED, BN_DOUBLECLICKED } },
        { BS_PUSHBUTTON, { BN_CLICKED, BN_CLICKED } },
        { BS_AUTOCHECKBOX, { BN_CLICKED, BN_CLICKED } },
    };
    for (const Case& c : cases) {
        HWND h = control("BUTTON", "b", c.style, 5);
        // Focusing a clear auto radio button clicks it by itself, so the focus is set first and
        // that notification discarded. Otherwise the list would begin with an extra BN_CLICKED.
        SetFocus(h);
        commands();
        double_click(h, middle(h));
        std::vector<int> codes;
        for (auto& [id, from, code] : commands())
            codes.push_back(code);
        EXPECT_EQ(codes, c.codes) << "style " << c.style;
        DestroyWindow(h);
    }
}

// WS_GROUP starts a group that runs up to the next control with that style, so a, b, c and box
// form one group and d and e another.
TEST_F(ButtonTest, AutoRadioButtonsClearTheOthersOfTheirGroupOnly) {
    HWND a = control("BUTTON", "a", BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 1, 10, 10);
    HWND b = control("BUTTON", "b", BS_AUTORADIOBUTTON, 2, 10, 40);
    HWND c = control("BUTTON", "c", BS_AUTORADIOBUTTON, 3, 10, 70);
    HWND box = control("BUTTON", "box", BS_AUTOCHECKBOX, 8, 100, 10);
    HWND d = control("BUTTON", "d", BS_AUTORADIOBUTTON | WS_GROUP, 4, 10, 100);
    HWND e = control("BUTTON", "e", BS_AUTORADIOBUTTON, 5, 10, 130);
    // One button is checked in each group, plus the check box. A click on b must clear a but leave
    // d, in the other group, as it is.
    SendMessage(a, BM_SETCHECK, 1, 0);
    SendMessage(d, BM_SETCHECK, 1, 0);
    SendMessage(box, BM_SETCHECK, 1, 0);
    click(b, middle(b));
    EXPECT_EQ(check(box), 1) << "a check box in the group is no radio button";
    EXPECT_EQ(std::vector<LRESULT>({ check(a), check(b), check(c), check(d), check(e) }), std::vector<LRESULT>({ 0, 1, 0, 1, 0 }));
    EXPECT_EQ(commands(), (std::vector<std::tuple<int, HWND, int>> { { 2, b, BN_CLICKED } }));
    // The checked button of a group is its tab stop.
    EXPECT_FALSE(GetWindowLong(a, GWL_STYLE) & WS_TABSTOP);
    // a was created with WS_TABSTOP and b without it, so the style has moved along with the check.
    EXPECT_TRUE(GetWindowLong(b, GWL_STYLE) & WS_TABSTOP);
    // The keyboard moving the focus to a clear one (the dialog's arrows) chooses it.
    SetFocus(c);
    EXPECT_EQ(std::vector<LRESULT>({ check(a), check(b), check(c), check(d), check(e) }), std::vector<LRESULT>({ 0, 0, 1, 1, 0 }));
    EXPECT_EQ(commands(), (std::vector<std::tuple<int, HWND, int>> { { 3, c, BN_CLICKED } }));
    // These two moves choose b and then c again. Their notifications are dropped, leaving c
    // checked and focused for the step that must stay silent.
    SetFocus(b);
    SetFocus(c);
    commands();
    SetFocus(c);
    EXPECT_TRUE(commands().empty()) << "a checked one is not clicked again";
    // Plain radio buttons leave the choosing to the parent.
    HWND p = control("BUTTON", "p", BS_RADIOBUTTON | WS_GROUP, 6, 200, 10);
    // q belongs to p's group, yet a click on it neither checks q nor clears p, as this parent does
    // not react to the notification.
    HWND q = control("BUTTON", "q", BS_RADIOBUTTON, 7, 200, 40);
    SendMessage(p, BM_SETCHECK, 1, 0);
    click(q, middle(q));
    EXPECT_EQ(check(p), 1);
    EXPECT_EQ(check(q), 0);
}

// The dialog manager uses these codes to find the default button and to move among radio buttons.
// The comparison is exact, so an extra flag fails as well as a missing one.
TEST_F(ButtonTest, DialogCodesTellTheKindsApart) {
    struct Case {
        DWORD style;
        LRESULT code;
    };
    const Case cases[] = {
        { BS_PUSHBUTTON, DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON }, { BS_DEFPUSHBUTTON, DLGC_BUTTON | DLGC_DEFPUSHBUTTON },
        { BS_CHECKBOX, DLGC_BUTTON },                        { BS_AUTO3STATE, DLGC_BUTTON },
        { BS_RADIOBUTTON, DLGC_BUTTON | DLGC_RADIOBUTTON },  { BS_AUTORADIOBUTTON, DLGC_BUTTON | DLGC_RADIOBUTTON },
        { BS_GROUPBOX, DLGC_STATIC },                        { BS_OWNERDRAW, DLGC_BUTTON },
    };
    for (const Case& c : cases) {
        HWND h = control("BUTTON", "b", c.style, 1);
        EXPECT_EQ(SendMessage(h, WM_GETDLGCODE, 0, 0), c.code) << "style " << c.style;
        DestroyWindow(h);
    }
}

TEST_F(ButtonTest, SetStyleMakesADefaultButtonAndRedrawsWhenAsked) {
    HWND h = control("BUTTON", "OK", BS_PUSHBUTTON, 1, 10, 10, 80, 24);
    w16drive::pump();
    // Pixel (1, 1) tells the two kinds apart: it is white highlight in a plain push button and
    // black in a default one, whose border is two lines thick.
    EXPECT_EQ(client_pixel(h, 1, 1), 0xFFFFFFu) << "a plain button's highlight inside its border";
    // The last argument is the redraw flag. With FALSE the kind changes at once, as the dialog
    // code shows, while the old picture stays on the screen.
    SendMessage(h, BM_SETSTYLE, BS_DEFPUSHBUTTON, FALSE);
    EXPECT_EQ(SendMessage(h, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_DEFPUSHBUTTON);
    EXPECT_EQ(client_pixel(h, 1, 1), 0xFFFFFFu) << "not redrawn yet";
    SendMessage(h, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    // Read without pumping messages first, so the repaint has to happen within the SendMessage
    // itself.
    EXPECT_EQ(client_pixel(h, 1, 1), 0x000000u) << "the default button's second border line";
    SendMessage(h, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    EXPECT_EQ(client_pixel(h, 1, 1), 0xFFFFFFu);
    // The kind sits in the low four bits of the style. The other bits, such as WS_CHILD, must
    // survive the change.
    EXPECT_EQ(GetWindowLong(h, GWL_STYLE) & 0x0F, BS_PUSHBUTTON);
    EXPECT_TRUE(GetWindowLong(h, GWL_STYLE) & WS_CHILD) << "only the kind changes";
}

TEST_F(ButtonTest, PushButtonPixels) {
    // The button has no text, so the middle shows the bare face. At 60 by 24 its last column is 59
    // and its last row 23.
    HWND h = control("BUTTON", "", BS_PUSHBUTTON, 1, 10, 10, 60, 24);
    w16drive::pump();
    EXPECT_EQ(client_pixel(h, 0, 0), k_white) << "the corner left out shows the parent";
    EXPECT_EQ(client_pixel(h, 59, 23), k_white);
    EXPECT_EQ(client_pixel(h, 1, 0), k_black) << "the border";
    EXPECT_EQ(client_pixel(h, 0, 12), k_black);
    EXPECT_EQ(client_pixel(h, 59, 12), k_black);
    EXPECT_EQ(client_pixel(h, 2, 2), k_white) << "two lines of highlight";
    EXPECT_EQ(client_pixel(h, 57, 21), 0x808080u) << "two lines of shadow";
    EXPECT_EQ(client_pixel(h, 58, 22), 0x808080u);
    EXPECT_EQ(client_pixel(h, 30, 12), 0xC0C0C0u) << "the face";
    // A pushed button has a single line of shadow at the top left and no highlight. Pixels (2, 2)
    // and (57, 21), highlight and shadow before, therefore both take the face colour.
    SendMessage(h, BM_SETSTATE, TRUE, 0);
    EXPECT_EQ(client_pixel(h, 1, 1), 0x808080u) << "pushed in: shadow top left";
    EXPECT_EQ(client_pixel(h, 2, 2), 0xC0C0C0u);
    EXPECT_EQ(client_pixel(h, 57, 21), 0xC0C0C0u);
}

TEST_F(ButtonTest, CheckBoxPixels) {
    // The height is 21, so the box starts at row (21 - 13) / 2 = 4. Its middle is column 6, row
    // 10.
    HWND h = control("BUTTON", "", BS_CHECKBOX, 1, 10, 10, 100, 21);
    w16drive::pump();
    // The 13-pixel box sits at the left, centred in height (rows 4 to 16).
    EXPECT_EQ(client_pixel(h, 0, 4), k_black);
    EXPECT_EQ(client_pixel(h, 12, 16), k_black);
    EXPECT_EQ(client_pixel(h, 6, 3), k_white) << "above the box: the parent's colour";
    EXPECT_EQ(client_pixel(h, 6, 10), k_white) << "clear";
    SendMessage(h, BM_SETCHECK, 1, 0);
    // The strokes run between the inner corners, (1, 5) and (11, 5) being the upper two, and meet
    // at (6, 10). Pixel (6, 6) lies between the arms and stays white.
    EXPECT_EQ(client_pixel(h, 6, 10), k_black) << "the X crosses the middle";
    EXPECT_EQ(client_pixel(h, 1, 5), k_black);
    EXPECT_EQ(client_pixel(h, 11, 5), k_black);
    EXPECT_EQ(client_pixel(h, 6, 6), k_white);
    SendMessage(h, BM_SETSTATE, TRUE, 0);
    // Row 5 is just inside the border in row 4, so it is black here only when the border is two
    // lines thick.
    EXPECT_EQ(client_pixel(h, 6, 5), k_black) << "held: a double border";
}

TEST_F(ButtonTest, TheParentsButtonColoursFillAroundTheBox) {
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    std::vector<std::pair<HWND, int>> asked;
    // Returning nullopt leaves a message to its usual handling. Just the parent's WM_CTLCOLOR is
    // answered, with the brush for the background, after the text colour has been set in the DC.
    answer = [&](HWND h, UINT msg, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
        if (h != parent || msg != WM_CTLCOLOR)
            return std::nullopt;
        // In this message layout the low word of lParam is the control's window and the high word
        // its kind, which should be CTLCOLOR_BTN for buttons.
        asked.emplace_back(static_cast<HWND>(LOWORD(static_cast<DWORD>(lParam))), HIWORD(static_cast<DWORD>(lParam)));
        SetTextColor(static_cast<HDC>(wParam), RGB(0, 0, 255));
        return red;
    };
    HWND box = control("BUTTON", "WWWW", BS_AUTOCHECKBOX, 1, 10, 10, 100, 21);
    HWND group = control("BUTTON", "", BS_GROUPBOX, 2, 10, 40, 100, 60);
    w16drive::pump();
    EXPECT_EQ(client_pixel(box, 90, 2), k_red);
    EXPECT_EQ(client_pixel(group, 50, 1), k_red) << "above the group box's line";
    EXPECT_NE(std::find(asked.begin(), asked.end(), std::make_pair(box, CTLCOLOR_BTN)), asked.end());
    bool blue_text = false;
    // The search starts at x = 17, clear of the 13-pixel box, and covers the whole height, so it
    // does not depend on the exact shape or place of the letters.
    for (int x = 17; x < 60; ++x)
        for (int y = 0; y < 21; ++y)
            blue_text = blue_text || client_pixel(box, x, y) == k_blue;
    EXPECT_TRUE(blue_text) << "the text in the colour the parent chose";
    // The handler refers to `asked` and `red`, which are local to this test, so it is removed
    // before they go. The brush is deleted last, when no window is left that could be painted with
    // it.
    answer = nullptr;
    DestroyWindow(box);
    DestroyWindow(group);
    DeleteObject(red);
}

TEST_F(ButtonTest, DisabledTextIsGreyAndEnablingRepaints) {
    HWND h = control("BUTTON", "WWWW", BS_PUSHBUTTON | WS_DISABLED, 1, 10, 10, 80, 24);
    w16drive::pump();
    // Counts within columns 3 to 76 and rows 3 to 20 of the 80 by 24 button. That leaves out the
    // black border and the shadow lines, whose grey is the same as that of disabled text.
    auto count = [&](std::uint32_t color) {
        int n = 0;
        for (int y = 3; y < 21; ++y)
            for (int x = 3; x < 77; ++x)
                n += client_pixel(h, x, y) == color;
        return n;
    };
    EXPECT_EQ(count(k_black), 0);
    EXPECT_GT(count(0x808080u), 20);
    EnableWindow(h, TRUE);
    EXPECT_GT(count(k_black), 20) << "WM_ENABLE repaints at once";
}

// Neither the new text nor the font is followed by a pump, so the drawing checked here has to come
// from the SetWindowText call itself.
TEST_F(ButtonTest, TextAndFontChangesRepaint) {
    HWND h = control("BUTTON", "", BS_PUSHBUTTON, 1, 10, 10, 80, 24);
    w16drive::pump();
    EXPECT_EQ(client_pixel(h, 40, 12), 0xC0C0C0u);
    SetWindowText(h, "\xDB\xDB\xDB\xDBWWWWWWWWWW");
    bool inked = false;
    for (int x = 10; x < 70; ++x)
        inked = inked || client_pixel(h, x, 12) == k_black;
    EXPECT_TRUE(inked) << "the new text is drawn at once";
    HFONT font = CreateFont(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "MS Sans Serif");
    SendMessage(h, WM_SETFONT, font, TRUE);
    // The control hands back the very handle it was given. It does not own the font, so the test
    // deletes it, and only after the window is destroyed.
    EXPECT_EQ(static_cast<HFONT>(SendMessage(h, WM_GETFONT, 0, 0)), font);
    SendMessage(h, WM_SETFONT, 0, FALSE);
    EXPECT_EQ(SendMessage(h, WM_GETFONT, 0, 0), 0) << "0 stands for the system font";
    DestroyWindow(h);
    DeleteObject(font);
}

// The parent paints blue when ODS_SELECTED is set and red otherwise, so a pixel shows which state
// the button reported as well as that the drawing arrived.
TEST_F(ButtonTest, OwnerDrawnButtonsAreDrawnByTheParent) {
    std::vector<DRAWITEMSTRUCT> items;
    answer = [&](HWND h, UINT msg, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
        if (h != parent || msg != WM_DRAWITEM)
            return std::nullopt;
        const auto* dis = FarPtrTo<DRAWITEMSTRUCT>(lParam);
        // The structure is copied because the pointer is good only while the message is being
        // handled.
        items.push_back(*dis);
        HBRUSH b = CreateSolidBrush((dis->itemState & ODS_SELECTED) ? RGB(0, 0, 255) : RGB(255, 0, 0));
        FillRect(dis->hDC, &dis->rcItem, b);
        DeleteObject(b);
        return TRUE;
    };
    HWND h = control("BUTTON", "x", BS_OWNERDRAW, 42, 10, 10, 50, 20);
    w16drive::pump();
    ASSERT_FALSE(items.empty());
    // The last request is taken, since the button may have been asked to draw more than once while
    // it came up.
    const DRAWITEMSTRUCT& first = items.back();
    EXPECT_EQ(first.CtlType, static_cast<UINT>(ODT_BUTTON));
    EXPECT_EQ(first.CtlID, 42u);
    EXPECT_EQ(first.itemAction, static_cast<UINT>(ODA_DRAWENTIRE));
    EXPECT_EQ(first.itemState, 0u);
    EXPECT_EQ(first.hwndItem, h);
    EXPECT_EQ(first.rcItem.right, 50);
    EXPECT_EQ(first.rcItem.bottom, 20);
    EXPECT_EQ(client_pixel(h, 25, 10), k_red) << "what the parent drew";

    struct Step {
        std::function<void()> act;
        UINT action;
        UINT state;
        std::uint32_t pixel;
    };
    // The order matters, as each step starts from the state the one before it left. The push is
    // seen with the focus on, and the focus is gone before the button is disabled, so that
    // ODS_DISABLED stands alone.
    const Step steps[] = {
        { [&] { SetFocus(h); }, ODA_FOCUS, ODS_FOCUS, k_red },
        { [&] { SendMessage(h, BM_SETSTATE, TRUE, 0); }, ODA_SELECT, ODS_FOCUS | ODS_SELECTED, k_blue },
        { [&] { SendMessage(h, BM_SETSTATE, FALSE, 0); }, ODA_SELECT, ODS_FOCUS, k_red },
        { [&] { SetFocus(parent); }, ODA_FOCUS, 0, k_red },
        { [&] { EnableWindow(h, FALSE); }, ODA_DRAWENTIRE, ODS_DISABLED, k_red },
    };
    for (const Step& s : steps) {
        items.clear();
        s.act();
        // One change must cause exactly one request, with the action that fits it. A full redraw
        // on top of a focus or push change would make two.
        ASSERT_EQ(items.size(), 1u) << "action " << s.action;
        EXPECT_EQ(items[0].itemAction, s.action);
        EXPECT_EQ(items[0].itemState, s.state) << "action " << s.action;
        EXPECT_EQ(client_pixel(h, 25, 10), s.pixel);
    }
    // The handler refers to the local `items`, so it must not outlive this test's body.
    answer = nullptr;
}

TEST_F(ButtonTest, GroupBoxesLetTheMouseThroughToTheButtonsInThem) {
    // The group covers x 10 to 210 and y 10 to 110 of the parent, and the check box at (20, 30),
    // 100 by 20, lies wholly within it.
    HWND group = control("BUTTON", "Group", BS_GROUPBOX, 1, 10, 10, 200, 100);
    HWND inside = control("BUTTON", "in", BS_AUTOCHECKBOX, 2, 20, 30, 100, 20);
    // The group box lies above the box in Z order, as a dialog makes them.
    SetWindowPos(group, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // HTTRANSPARENT makes the system look further, at the windows below. Without it a group box on
    // top would take the clicks meant for its buttons.
    EXPECT_EQ(SendMessage(group, WM_NCHITTEST, 0, 0), HTTRANSPARENT);
    click(inside, POINT { 5, 10 });
    EXPECT_EQ(check(inside), 1);
    EXPECT_EQ(commands(), (std::vector<std::tuple<int, HWND, int>> { { 2, inside, BN_CLICKED } }));
}

TEST_F(ButtonTest, ANullTextAndAGoneParentAreHarmless) {
    HWND h = control("BUTTON", nullptr, BS_DEFPUSHBUTTON, 1);
    ASSERT_NE(h, 0);
    EXPECT_EQ(GetWindowTextLength(h), 0);
    // A refused WM_SETTEXT returns 0. The pump that follows gives the button the chance to paint
    // with no text at all.
    EXPECT_FALSE(SendMessage(h, WM_SETTEXT, 0, 0)) << "a NULL text is refused";
    w16drive::pump();
    // A button without a parent clicks without telling anyone.
    HWND alone = CreateWindow("BUTTON", "alone", WS_POPUP | WS_VISIBLE | BS_AUTOCHECKBOX, 50, 50, 80, 20, 0, 0, 0, nullptr);
    ASSERT_NE(alone, 0);
    click(alone, POINT { 5, 10 });
    EXPECT_EQ(check(alone), 1);
    DestroyWindow(alone);
    // The check was 1 just before, so the 0 shows that the handle no longer reaches any button.
    EXPECT_EQ(SendMessage(alone, BM_GETCHECK, 0, 0), 0) << "a destroyed button answers nothing";
}

// The button is captured without and with the focus, and the two pictures are compared. Nothing is
// assumed about where the text or the rectangle lies, just that the difference is an outline.
TEST_F(ButtonTest, TheFocusIsADottedRectangleAroundTheText) {
    for (DWORD style : { BS_PUSHBUTTON, BS_CHECKBOX, BS_RADIOBUTTON }) {
        HWND h = control("BUTTON", "Wide text", style, 1, 10, 10, 120, 24);
        SetFocus(parent);
        w16drive::pump();
        // Rows are stored one after another, so index i stands for column i % 120 and row i / 120:
        // i = 250 is (10, 2).
        auto pixels = [&] {
            std::vector<std::uint32_t> out;
            for (int y = 0; y < 24; ++y)
                for (int x = 0; x < 120; ++x)
                    out.push_back(client_pixel(h, x, y));
            return out;
        };
        std::vector<std::uint32_t> plain = pixels();
        SetFocus(h);
        std::vector<std::uint32_t> focused = pixels();
        // Starts inside out, with left and top past the last pixel and right and bottom before the
        // first, so that the first changed pixel sets all four sides.
        RECT box { 120, 24, -1, -1 };
        int changed = 0;
        for (int i = 0; i < 120 * 24; ++i)
            if (plain[i] != focused[i]) {
                ++changed;
                box = RECT { std::min<LONG>(box.left, i % 120), std::min<LONG>(box.top, i / 120),
                             std::max<LONG>(box.right, i % 120), std::max<LONG>(box.bottom, i / 120) };
            }
        ASSERT_GT(changed, 20) << "style " << style;
        // A second pass is needed because the bounds are final only after the first. A changed
        // pixel that is not on one of the four edges means something besides the outline was
        // redrawn.
        for (int i = 0; i < 120 * 24; ++i) {
            int x = i % 120, y = i / 120;
            bool on_edge = x == box.left || x == box.right || y == box.top || y == box.bottom;
            EXPECT_TRUE(plain[i] == focused[i] || on_edge) << "style " << style << " changed inside the rectangle at " << x << "," << y;
        }
        EXPECT_LT(changed, 2 * ((box.right - box.left) + (box.bottom - box.top)) + 4) << "dotted, not solid";
        SetFocus(parent);
        // All 2880 pixels have to match again, so the rectangle must be removed without a trace in
        // the text or the face.
        EXPECT_EQ(pixels(), plain) << "style " << style << ": gone with the focus";
        DestroyWindow(h);
    }
}

TEST_F(ButtonTest, LeftTextPutsTheBoxOnTheRight) {
    HWND h = control("BUTTON", "", BS_CHECKBOX | BS_LEFTTEXT, 1, 10, 10, 100, 21);
    w16drive::pump();
    // The box is 13 pixels wide and the button 100, so it takes columns 87 to 99. Row 10 is its
    // middle, where an unchecked box is black just at its two sides.
    EXPECT_EQ(client_pixel(h, 99, 10), k_black) << "the box's right side at the right edge";
    EXPECT_EQ(client_pixel(h, 87, 10), k_black) << "and its left side";
    // Column 0, where the box of an ordinary check box would have its left border, now shows the
    // parent's colour.
    EXPECT_EQ(client_pixel(h, 0, 10), k_white);
}
