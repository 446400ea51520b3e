// A dialog from a template driven by the keyboard alone: Tab and Shift+Tab
// over the tab stops, arrows in a radio group, Enter on the default and on
// another push button, Escape as Cancel, and mnemonics.
#include "dialog_fixture.h"

#include <string>

namespace w16test {
namespace {

int focus_id() { return GetDlgCtrlID(GetFocus()); }
UINT button_kind(HWND button) { return static_cast<UINT>(GetWindowLong(button, GWL_STYLE)) & 0xF; }
constexpr UINT push = 0x0, default_push = 0x1;

std::string text_of(HWND hwnd) {
    char buffer[64] = {};
    GetWindowText(hwnd, buffer, sizeof buffer);
    return buffer;
}

TEST_F(DialogTest, TabAndShiftTabWalkTheTabStopsInTemplateOrder) {
    HWND dialog = open(IDD_OPTIONS);
    ASSERT_EQ(focus_id(), IDC_NAME) << "WM_INITDIALOG answered TRUE: the first tab stop";
    SetDlgItemText(dialog, IDC_NAME, "hello");
    std::vector<int> order;
    for (int i = 0; i < 6; ++i) {
        press(dialog, VK_TAB);
        order.push_back(focus_id());
    }
    EXPECT_EQ(order, (std::vector<int> { IDC_SMALL, IDC_BOLD, IDOK, IDC_APPLY, IDCANCEL, IDC_NAME }));
    EXPECT_EQ(SendDlgItemMessage(dialog, IDC_NAME, EM_GETSEL, 0, 0), MAKELONG(0, 5)) << "tabbing into an edit selects it all";
    order.clear();
    for (int i = 0; i < 3; ++i) {
        press_with(dialog, VK_SHIFT, VK_TAB);
        order.push_back(focus_id());
    }
    EXPECT_EQ(order, (std::vector<int> { IDCANCEL, IDC_APPLY, IDOK }));
    // Only the radio button, clear when the focus reached it, chose itself.
    std::vector<Command> got = take_clicks();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].id, IDC_SMALL);
    EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_SMALL), 1u);
}

TEST_F(DialogTest, TabIntoARadioGroupGoesToItsCheckedButton) {
    HWND dialog = open(IDD_OPTIONS);
    CheckRadioButton(dialog, IDC_SMALL, IDC_LARGE, IDC_LARGE);
    press(dialog, VK_TAB);
    EXPECT_EQ(focus_id(), IDC_LARGE) << "not the group's tab stop, which would choose itself";
    EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_LARGE), 1u);
    EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_SMALL), 0u);
    press(dialog, VK_TAB);
    EXPECT_EQ(focus_id(), IDC_BOLD);
    press_with(dialog, VK_SHIFT, VK_TAB);
    EXPECT_EQ(focus_id(), IDC_LARGE);
    EXPECT_TRUE(take_clicks().empty()) << "passing through chose nothing";
}

TEST_F(DialogTest, TheDefaultLookFollowsTheFocusedPushButton) {
    HWND dialog = open(IDD_OPTIONS);
    HWND ok = item(dialog, IDOK), apply = item(dialog, IDC_APPLY), cancel = item(dialog, IDCANCEL);
    EXPECT_EQ(SendMessage(dialog, DM_GETDEFID, 0, 0), MAKELONG(IDOK, DC_HASDEFID));
    struct Step {
        HWND focus;
        UINT ok, apply, cancel;
    };
    const Step steps[] = {
        { apply, push, default_push, push },
        { cancel, push, push, default_push },
        { item(dialog, IDC_BOLD), default_push, push, push }, // not a push button: the default id's button again
    };
    for (const Step& s : steps) {
        SendMessage(dialog, WM_NEXTDLGCTL, s.focus, TRUE);
        EXPECT_EQ(GetFocus(), s.focus);
        EXPECT_EQ(button_kind(ok), s.ok) << GetDlgCtrlID(s.focus);
        EXPECT_EQ(button_kind(apply), s.apply) << GetDlgCtrlID(s.focus);
        EXPECT_EQ(button_kind(cancel), s.cancel) << GetDlgCtrlID(s.focus);
    }
    // DM_SETDEFID moves the default to Apply while the focus is elsewhere.
    SendMessage(dialog, DM_SETDEFID, IDC_APPLY, 0);
    EXPECT_EQ(SendMessage(dialog, DM_GETDEFID, 0, 0), MAKELONG(IDC_APPLY, DC_HASDEFID));
    EXPECT_EQ(button_kind(apply), default_push);
    EXPECT_EQ(button_kind(ok), push);
    // A click that gives a push button the focus moves the look too.
    ShowWindow(dialog, SW_SHOW);
    UpdateWindow(dialog);
    RECT r;
    GetWindowRect(cancel, &r);
    POINT centre { (r.left + r.right) / 2, (r.top + r.bottom) / 2 };
    w16drive::inject_mouse(dialog, WM_LBUTTONDOWN, centre);
    w16drive::inject_mouse(dialog, WM_LBUTTONUP, centre);
    run_dialog_loop(dialog);
    EXPECT_EQ(GetFocus(), cancel);
    EXPECT_EQ(button_kind(cancel), default_push);
    EXPECT_EQ(button_kind(apply), push);
    SendMessage(dialog, WM_NEXTDLGCTL, item(dialog, IDC_BOLD), TRUE);
    // WM_NEXTDLGCTL without a handle: the next and the previous tab stop.
    SendMessage(dialog, WM_NEXTDLGCTL, 0, FALSE);
    EXPECT_EQ(focus_id(), IDOK);
    SendMessage(dialog, WM_NEXTDLGCTL, 1, FALSE);
    EXPECT_EQ(focus_id(), IDC_BOLD);
}

TEST_F(DialogTest, ArrowsMoveAndCheckWithinTheRadioGroupOnly) {
    HWND dialog = open(IDD_OPTIONS);
    CheckRadioButton(dialog, IDC_SMALL, IDC_LARGE, IDC_SMALL);
    SendMessage(dialog, WM_NEXTDLGCTL, item(dialog, IDC_SMALL), TRUE);
    const struct {
        WPARAM key;
        int focus;
    } steps[] = { { VK_DOWN, IDC_MEDIUM }, { VK_RIGHT, IDC_LARGE }, { VK_DOWN, IDC_SMALL }, { VK_UP, IDC_LARGE }, { VK_LEFT, IDC_MEDIUM } };
    for (const auto& s : steps) {
        press(dialog, s.key);
        EXPECT_EQ(focus_id(), s.focus) << "key " << s.key;
        for (int id = IDC_SMALL; id <= IDC_LARGE; ++id)
            EXPECT_EQ(IsDlgButtonChecked(dialog, id), id == s.focus ? 1u : 0u) << "key " << s.key << " button " << id;
    }
    std::vector<Command> got = take_clicks();
    ASSERT_EQ(got.size(), 5u);
    EXPECT_EQ(got.back().id, IDC_MEDIUM);
    // A disabled button is passed over.
    EnableWindow(item(dialog, IDC_LARGE), FALSE);
    press(dialog, VK_DOWN);
    EXPECT_EQ(focus_id(), IDC_SMALL);
    // The edit keeps its arrows.
    SendMessage(dialog, WM_NEXTDLGCTL, item(dialog, IDC_NAME), TRUE);
    press(dialog, VK_DOWN);
    EXPECT_EQ(focus_id(), IDC_NAME);
}

TEST_F(DialogTest, EnterPressesTheFocusedOrDefaultButtonAndEscapeCancels) {
    HWND dialog = open(IDD_OPTIONS);
    const struct {
        int focus;
        WPARAM key;
        WORD command;
    } cases[] = {
        { IDC_NAME, VK_RETURN, IDOK },       // the default push button
        { IDC_BOLD, VK_RETURN, IDOK },
        { IDC_APPLY, VK_RETURN, IDC_APPLY }, // the push button with the focus
        { IDC_NAME, VK_ESCAPE, IDCANCEL },
        { IDC_APPLY, VK_ESCAPE, IDCANCEL },
    };
    for (const auto& c : cases) {
        SendMessage(dialog, WM_NEXTDLGCTL, item(dialog, c.focus), TRUE);
        press(dialog, c.key);
        std::vector<Command> got = take_clicks();
        ASSERT_EQ(got.size(), 1u) << c.focus << " key " << c.key;
        EXPECT_EQ(got[0].id, c.command) << c.focus << " key " << c.key;
        EXPECT_EQ(got[0].code, 0) << "BN_CLICKED";
        EXPECT_EQ(got[0].control, item(dialog, c.command));
    }
    // A hidden default button still takes Enter.
    ShowWindow(item(dialog, IDOK), SW_HIDE);
    SendMessage(dialog, WM_NEXTDLGCTL, item(dialog, IDC_NAME), TRUE);
    press(dialog, VK_RETURN);
    std::vector<Command> got = take_clicks();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].id, IDOK);
    // A disabled Cancel button takes no Escape.
    EnableWindow(item(dialog, IDCANCEL), FALSE);
    press(dialog, VK_ESCAPE);
    EXPECT_TRUE(take_clicks().empty());
}

TEST_F(DialogTest, MnemonicsPressButtonsAndAStaticGivesTheNextControl) {
    HWND dialog = open(IDD_OPTIONS);
    SendMessage(dialog, WM_NEXTDLGCTL, item(dialog, IDOK), TRUE);
    press_with(dialog, VK_MENU, 'N'); // the label "&Name:" before the edit
    EXPECT_EQ(focus_id(), IDC_NAME);
    EXPECT_TRUE(take_clicks().empty());

    press(dialog, 'M'); // the edit takes plain characters itself
    EXPECT_EQ(text_of(item(dialog, IDC_NAME)), "m");
    EXPECT_EQ(focus_id(), IDC_NAME);

    press_with(dialog, VK_MENU, 'A'); // "&Apply" is pressed
    std::vector<Command> got = take_clicks();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].id, IDC_APPLY);

    press_with(dialog, VK_MENU, 'M'); // "&Medium" is focused and checked
    EXPECT_EQ(focus_id(), IDC_MEDIUM);
    EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_MEDIUM), 1u);

    press(dialog, 'B'); // a button has the focus: a plain letter is a mnemonic
    EXPECT_EQ(focus_id(), IDC_BOLD);
    EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_BOLD), 1u);
    take_clicks();
    press(dialog, 'Q'); // nobody's mnemonic
    EXPECT_EQ(focus_id(), IDC_BOLD);
    EXPECT_TRUE(take_clicks().empty());
}

TEST_F(DialogTest, ActivatedAgainTheDialogGivesTheFocusBackToItsControl) {
    HWND dialog = open(IDD_OPTIONS);
    ShowWindow(dialog, SW_SHOW);
    HWND other = CreateWindow("#32770", "other", WS_POPUP | WS_VISIBLE, 300, 300, 50, 50, 0, 0, 0, nullptr);
    SendMessage(dialog, WM_NEXTDLGCTL, item(dialog, IDC_APPLY), TRUE);
    SetActiveWindow(other);
    EXPECT_NE(GetFocus(), item(dialog, IDC_APPLY));
    SetActiveWindow(dialog);
    EXPECT_EQ(focus_id(), IDC_APPLY);
    // The dialog itself given the focus passes it on the same way.
    SetFocus(dialog);
    EXPECT_EQ(focus_id(), IDC_APPLY);
}

} // namespace
} // namespace w16test
