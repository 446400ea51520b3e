// Every kind of button, static and scroll bar in one window each, in the
// dialog font: the pictures kept under docs/screens (W16_WRITE_SCREENS=1
// writes them anew, to be looked at before they are kept).
#include "control_fixture.h"

#include <cstdlib>
#include <filesystem>

using namespace w16test;

namespace {

// Puts controls on an enlarged parent through add(), and shoot() then paints them and may save the
// picture. The tests finish with drew(), which reads pixels back, so shoot() has to come before
// it.
class ScreensTest : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        // A negative height asks for the height of the characters, not of the whole cell with its
        // leading.
        font = CreateFont(-11, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "MS Sans Serif");
        // The layouts reach x = 450 (370 + 80 for the last push button), past the 400 wide window
        // made by the base.
        SetWindowPos(parent, 0, 0, 0, 460, 330, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    void TearDown() override {
        ControlTest::TearDown();
        // The controls hold this handle from WM_SETFONT but do not own it, so it is deleted only
        // after the base teardown has run.
        DeleteObject(font);
    }
    HWND add(const char* cls, const char* text, DWORD style, int id, int x, int y, int cx, int cy) {
        HWND h = control(cls, text, style, id, x, y, cx, cy);
        // The 0 asks for no immediate redraw; shoot() invalidates the parent before the picture is
        // taken. `font` must already exist, so add() is for use after SetUp.
        SendMessage(h, WM_SETFONT, font, 0);
        return h;
    }
    // Paints everything and, when asked, writes the window's picture.
    void shoot(const char* title, const char* file) {
        SetWindowText(parent, title);
        InvalidateRect(parent, nullptr, TRUE);
        w16drive::pump();
        // Only the presence of the variable counts; its value is not read.
        if (std::getenv("W16_WRITE_SCREENS")) {
            std::filesystem::create_directories(screens_dir());
            // A failed ASSERT leaves shoot() alone, not the test that called it, so the pixel
            // checks after it still run.
            ASSERT_TRUE(w16drive::save_shot(parent, screens_dir() + "/" + file));
        }
    }
    // Whether anything but the window colour was drawn inside a control.
    bool drew(HWND h) {
        RECT r;
        GetClientRect(h, &r);
        // Stops at the first pixel that is not white. A control with an empty client area runs no
        // loop and counts as not drawn.
        for (int y = 0; y < r.bottom; ++y)
            for (int x = 0; x < r.right; ++x)
                if (client_pixel(h, x, y) != k_white)
                    return true;
        return false;
    }
    HFONT font {};
};

} // namespace

TEST_F(ScreensTest, Buttons) {
    // The order matters twice. The calls below pick controls by index, which is the id less one
    // (all[7] is id 8, "Checked box"), and WS_GROUP marks where a radio group starts, so moving an
    // entry means checking both.
    std::vector<HWND> all {
        add("BUTTON", "&Push", BS_PUSHBUTTON | WS_TABSTOP, 1, 10, 10, 80, 24),
        add("BUTTON", "OK", BS_DEFPUSHBUTTON | WS_TABSTOP, 2, 100, 10, 80, 24),
        add("BUTTON", "Focused", BS_PUSHBUTTON | WS_TABSTOP, 3, 190, 10, 80, 24),
        add("BUTTON", "Pushed", BS_PUSHBUTTON, 4, 280, 10, 80, 24),
        add("BUTTON", "Disabled", BS_PUSHBUTTON | WS_DISABLED, 5, 370, 10, 80, 24),
        add("BUTTON", "Options", BS_GROUPBOX, 6, 10, 44, 210, 176),
        add("BUTTON", "&Check box", BS_AUTOCHECKBOX | WS_TABSTOP | WS_GROUP, 7, 20, 62, 190, 20),
        add("BUTTON", "Checked box", BS_CHECKBOX, 8, 20, 84, 190, 20),
        add("BUTTON", "Three-state, grey", BS_AUTO3STATE, 9, 20, 106, 190, 20),
        add("BUTTON", "Held down", BS_CHECKBOX, 10, 20, 128, 190, 20),
        add("BUTTON", "Disabled, checked", BS_CHECKBOX | WS_DISABLED, 11, 20, 150, 190, 20),
        add("BUTTON", "Text on the left", BS_CHECKBOX | BS_LEFTTEXT, 12, 20, 172, 190, 20),
        add("BUTTON", "Station", BS_GROUPBOX, 13, 230, 44, 220, 176),
        add("BUTTON", "&Radio button", BS_AUTORADIOBUTTON | WS_GROUP, 14, 240, 62, 200, 20),
        add("BUTTON", "Chosen radio", BS_AUTORADIOBUTTON, 15, 240, 84, 200, 20),
        add("BUTTON", "Held radio", BS_RADIOBUTTON, 16, 240, 106, 200, 20),
        add("BUTTON", "Disabled radio", BS_RADIOBUTTON | WS_DISABLED, 17, 240, 128, 200, 20),
    };
    SendMessage(all[7], BM_SETCHECK, 1, 0);
    // State 2 is the grey, undecided one, which only three-state buttons have.
    SendMessage(all[8], BM_SETCHECK, 2, 0);
    // BM_SETSTATE shows a button as held down with no mouse involved, so the picture does not
    // depend on input or timing. "Held radio" and "Pushed" get the same below.
    SendMessage(all[9], BM_SETSTATE, TRUE, 0);
    SendMessage(all[10], BM_SETCHECK, 1, 0);
    SendMessage(all[14], BM_SETCHECK, 1, 0);
    SendMessage(all[15], BM_SETSTATE, TRUE, 0);
    SendMessage(all[3], BM_SETSTATE, TRUE, 0);
    // The focus look belongs to one control, all[2], labelled "Focused".
    SetFocus(all[2]);
    shoot("Buttons", "buttons.png");
    for (HWND h : all)
        EXPECT_TRUE(drew(h)) << "control " << GetDlgCtrlID(h);
}

TEST_F(ScreensTest, Statics) {
    // Ids again run one ahead of the index. The icon control at the end is made 0 by 0 and its
    // text names the icon; it must take its size from that icon, or drew() would find no client
    // area to look at and the test would fail.
    std::vector<HWND> all {
        add("STATIC", "Left: the text wraps between words at the right edge.", SS_LEFT, 1, 10, 10, 140, 44),
        add("STATIC", "Centred text that wraps as well.", SS_CENTER, 2, 160, 10, 140, 44),
        add("STATIC", "Right-aligned text that wraps.", SS_RIGHT, 3, 310, 10, 140, 44),
        add("STATIC", "No word wrap: the line is cut at the edge", SS_LEFTNOWORDWRAP, 4, 10, 64, 200, 18),
        add("STATIC", "&Mnemonic underlined", SS_LEFT, 5, 10, 86, 200, 18),
        add("STATIC", "No prefix: Fish && Chips", SS_LEFT | SS_NOPREFIX, 6, 230, 86, 220, 18),
        add("STATIC", "Simple, one line", SS_SIMPLE, 7, 10, 108, 200, 18),
        add("STATIC", "Disabled text", SS_LEFT | WS_DISABLED, 8, 230, 108, 200, 18),
        add("STATIC", "", SS_BLACKRECT, 9, 10, 140, 60, 40),
        add("STATIC", "", SS_GRAYRECT, 10, 80, 140, 60, 40),
        add("STATIC", "", SS_WHITERECT | WS_BORDER, 11, 150, 140, 60, 40),
        add("STATIC", "", SS_BLACKFRAME, 12, 10, 190, 60, 40),
        add("STATIC", "", SS_GRAYFRAME, 13, 80, 190, 60, 40),
        add("STATIC", "", SS_WHITEFRAME, 14, 150, 190, 60, 40),
        add("STATIC", "square", SS_ICON, 15, 230, 144, 0, 0),
    };
    shoot("Statics", "static.png");
    // all[10] is the white rectangle and all[13] the white frame, neither of which can be told
    // from the white background. The border of all[10] does not help, because it lies outside the
    // client area that drew() scans.
    for (HWND h : all)
        EXPECT_TRUE(h == all[10] || h == all[13] || drew(h)) << "control " << GetDlgCtrlID(h); // white on white
}

TEST_F(ScreensTest, ScrollBars) {
    HWND horz = add("SCROLLBAR", "", SBS_HORZ, 1, 10, 10, 300, 17);
    HWND vert = add("SCROLLBAR", "", SBS_VERT, 2, 330, 10, 17, 200);
    HWND middle = add("SCROLLBAR", "", SBS_HORZ, 3, 10, 40, 300, 17);
    HWND empty = add("SCROLLBAR", "", SBS_HORZ, 4, 10, 70, 300, 17);
    HWND off = add("SCROLLBAR", "", SBS_HORZ, 5, 10, 100, 300, 17);
    HWND left_off = add("SCROLLBAR", "", SBS_HORZ, 6, 10, 130, 300, 17);
    // `empty` is left out on purpose of the picture: its range stays 0..0, which shows a bar
    // without a thumb. The FALSE here and below puts off drawing until shoot().
    for (HWND h : { horz, vert, middle, off, left_off })
        SetScrollRange(h, SB_CTL, 0, 100, FALSE);
    SetScrollPos(vert, SB_CTL, 30, FALSE);
    SetScrollPos(middle, SB_CTL, 50, FALSE);
    // At 100, the end of the range, the thumb stands against the far arrow, while the near arrow
    // is the one disabled two lines on.
    SetScrollPos(left_off, SB_CTL, 100, FALSE);
    EnableScrollBar(off, SB_CTL, ESB_DISABLE_BOTH);
    EnableScrollBar(left_off, SB_CTL, ESB_DISABLE_LTUP);
    shoot("Scroll bars", "scrollbar.png");
    for (HWND h : { horz, vert, middle, empty, off, left_off })
        EXPECT_TRUE(drew(h)) << "control " << GetDlgCtrlID(h);
}
