// Dialogs made from templates: the focus rule of WM_INITDIALOG, geometry in
// dialog units of the template's font or the system font, the screen clamp,
// and templates that cannot be made.
#include "dialog_fixture.h"

namespace w16test {
namespace {

// A window's rectangle in its parent's client coordinates.
RECT placed(HWND hwnd) {
    RECT r;
    GetWindowRect(hwnd, &r);
    // The two corners are converted separately because ScreenToClient takes one point at a time.
    POINT tl { r.left, r.top }, br { r.right, r.bottom };
    ScreenToClient(GetParent(hwnd), &tl);
    ScreenToClient(GetParent(hwnd), &br);
    return RECT { tl.x, tl.y, br.x, br.y };
}

// Scales the edges, not the size, so rounding falls on each edge. With base_x 5, x 6 and cx 3 the
// left is 8 (7.5) and the right 11 (11.25), a width of 3, where scaling cx alone would give 4.
RECT in_units(int x, int y, int cx, int cy, int base_x, int base_y) {
    return RECT { MulDiv(x, base_x, 4), MulDiv(y, base_y, 8), MulDiv(x + cx, base_x, 4), MulDiv(y + cy, base_y, 8) };
}

// Compares edge by edge, so a failure names the edge that is off as well as the window in `what`.
void expect_rect(const RECT& got, const RECT& want, const char* what) {
    EXPECT_EQ(got.left, want.left) << what;
    EXPECT_EQ(got.top, want.top) << what;
    EXPECT_EQ(got.right, want.right) << what;
    EXPECT_EQ(got.bottom, want.bottom) << what;
}

TEST_F(DialogTest, InitDialogAnswerDecidesWhoSetsTheFocus) {
    // Static, so the lambda can read it without a capture while the loop below changes it between
    // dialogs.
    static bool set_it_myself = false;
    answer = [](HWND dialog, UINT msg, WPARAM wParam, LPARAM) -> std::optional<BOOL> {
        if (msg != WM_INITDIALOG)
            return std::nullopt;
        EXPECT_EQ(static_cast<HWND>(wParam), GetDlgItem(dialog, IDC_NAME)) << "wParam: the first tab stop";
        // TRUE leaves the focus to the dialog manager, which gives it to the control in wParam.
        // FALSE says that the procedure has set it, and the dialog manager must then leave it
        // alone.
        if (!set_it_myself)
            return TRUE;
        SetFocus(GetDlgItem(dialog, IDC_NUMBER));
        return FALSE;
    };
    for (bool mine : { false, true }) {
        set_it_myself = mine;
        HWND dialog = open(IDD_FOCUS_SELF);
        EXPECT_EQ(GetDlgCtrlID(GetFocus()), mine ? IDC_NUMBER : IDC_NAME) << "procedure set the focus: " << mine;
        DestroyWindow(dialog);
    }
}

TEST_F(DialogTest, TemplateFontGivesTheBaseUnitsOfEveryControl) {
    HWND dialog = open(IDD_OPTIONS);
    auto font = static_cast<HFONT>(SendMessage(dialog, WM_GETFONT, 0, 0));
    ASSERT_NE(font, 0) << "DS_SETFONT: the dialog has the template's font";
    EXPECT_EQ(SendDlgItemMessage(dialog, IDC_NAME, WM_GETFONT, 0, 0), font) << "and so has each control";
    // The base units are the font's average width and height.
    HDC dc = CreateCompatibleDC(0);
    // Text metrics describe the font selected into the DC, so the dialog's font has to go in
    // before they are read. The old object goes back before the DC is deleted.
    HGDIOBJ old = SelectObject(dc, font);
    TEXTMETRIC tm {};
    GetTextMetrics(dc, &tm);
    SelectObject(dc, old);
    DeleteDC(dc);
    // Packed as GetDialogBaseUnits packs its result: width in the low word, height in the high
    // word.
    EXPECT_NE(MAKELONG(tm.tmAveCharWidth, tm.tmHeight), static_cast<LONG>(GetDialogBaseUnits()))
        << "an 8-point font is not the system font";
    LOGFONT lf {};
    ASSERT_GT(GetObject(font, sizeof lf, &lf), 0);
    EXPECT_STREQ(lf.lfFaceName, "MS Sans Serif");
    // 8 points at 96 dots per inch are 10.67 pixels, which MulDiv rounds to 11, so the height is
    // -11. The minus sign asks for character height and not cell height.
    EXPECT_EQ(lf.lfHeight, -MulDiv(8, 96, 72));

    RECT client;
    GetClientRect(dialog, &client);
    expect_rect(client, in_units(0, 0, 200, 100, tm.tmAveCharWidth, tm.tmHeight), "client area");
    expect_rect(placed(item(dialog, IDC_NAME)), in_units(40, 6, 100, 12, tm.tmAveCharWidth, tm.tmHeight), "edit");
    expect_rect(placed(item(dialog, IDCANCEL)), in_units(150, 42, 44, 14, tm.tmAveCharWidth, tm.tmHeight), "Cancel");
    // The same edit as above, given by its edges: 40 + 100 = 140 and 6 + 12 = 18.
    RECT mapped { 40, 6, 140, 18 };
    MapDialogRect(dialog, &mapped);
    expect_rect(mapped, placed(item(dialog, IDC_NAME)), "MapDialogRect");
    // The dialog's client area starts at the template's place on the screen.
    POINT origin { 0, 0 };
    ClientToScreen(dialog, &origin);
    // With no owner, the template's place (10, 30) is scaled from the corner of the screen.
    EXPECT_EQ(origin.x, MulDiv(10, tm.tmAveCharWidth, 4));
    EXPECT_EQ(origin.y, MulDiv(30, tm.tmHeight, 8));
}

TEST_F(DialogTest, WithoutAFontTheSystemFontsBaseUnitsAndAnOwnersOrigin) {
    // A plain popup has no frame or caption, so its client area begins at its own corner. That
    // lets the sums below start from 100 and 50.
    HWND owner = CreateWindow("#32770", "owner", WS_POPUP | WS_VISIBLE, 100, 50, 300, 200, 0, 0, 0, nullptr);
    HWND dialog = open(IDD_SYSTEM_FONT, owner);
    EXPECT_EQ(SendMessage(dialog, WM_GETFONT, 0, 0), 0) << "the system font";
    DWORD units = GetDialogBaseUnits();
    expect_rect(placed(item(dialog, IDC_NUMBER)), in_units(4, 8, 40, 12, LOWORD(units), HIWORD(units)), "edit");
    POINT origin { 0, 0 };
    ClientToScreen(dialog, &origin);
    EXPECT_EQ(origin.x, 100 + MulDiv(8, LOWORD(units), 4)) << "relative to the owner's client area";
    EXPECT_EQ(origin.y, 50 + MulDiv(16, HIWORD(units), 8));
    EXPECT_EQ(GetWindow(dialog, GW_OWNER), owner);
}

TEST_F(DialogTest, ADialogPlacedBeyondTheScreenIsKeptOnIt) {
    HWND dialog = open(IDD_FAR_RIGHT);
    RECT r;
    GetWindowRect(dialog, &r);
    // Both far edges must meet the screen's edges exactly, and the left edge must stay above 0:
    // the dialog is shifted just far enough, not sent to the corner.
    EXPECT_EQ(r.right, GetSystemMetrics(SM_CXSCREEN));
    EXPECT_EQ(r.bottom, GetSystemMetrics(SM_CYSCREEN));
    EXPECT_GT(r.left, 0);
}

TEST_F(DialogTest, ATemplateThatCannotBeMadeLeavesNothingBehind) {
    HWND owner = CreateWindow("#32770", "owner", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, 0, 0, 0, nullptr);
    static int initialised = 0;
    // A static keeps its count when the test is repeated in one process, so it is set back on each
    // run.
    initialised = 0;
    answer = [](HWND, UINT msg, WPARAM, LPARAM) -> std::optional<BOOL> {
        if (msg == WM_INITDIALOG)
            ++initialised;
        return std::nullopt;
    };
    // CreateDialog reports failure as 0, but DialogBox as -1. Both paths are tried with a class
    // that does not exist and with a template that does not.
    EXPECT_EQ(CreateDialog(0, MAKEINTRESOURCE(IDD_UNKNOWN_CLASS), owner, recording_procedure), 0);
    EXPECT_EQ(DialogBox(0, MAKEINTRESOURCE(IDD_UNKNOWN_CLASS), owner, recording_procedure), -1);
    EXPECT_EQ(DialogBox(0, MAKEINTRESOURCE(999), owner, recording_procedure), -1) << "no such template";
    EXPECT_EQ(CreateDialog(0, MAKEINTRESOURCE(999), owner, recording_procedure), 0);
    EXPECT_EQ(CreateDialog(0, nullptr, owner, recording_procedure), 0);
    EXPECT_EQ(initialised, 0) << "no procedure was told a dialog began";
    EXPECT_EQ(FindWindow(nullptr, "Unknown class"), 0) << "the half-made dialog is gone";
    // A modal dialog disables its owner while it runs, so a failed DialogBox must not leave it
    // that way.
    EXPECT_TRUE(IsWindowEnabled(owner)) << "the owner is left enabled";
    EXPECT_EQ(GetWindow(owner, GW_HWNDNEXT), 0);
}

TEST_F(DialogTest, AControlPastTheDialogsEdgeIsMadeAndClipped) {
    HWND dialog = open(IDD_OUTSIDE);
    HWND lost = item(dialog, IDC_LOST);
    ASSERT_NE(lost, 0);
    RECT client, r = placed(lost);
    GetClientRect(dialog, &client);
    // The control keeps its full rectangle; clipping affects what is drawn, not the size that
    // GetWindowRect gives.
    EXPECT_GT(r.right, client.right);
    EXPECT_GT(r.bottom, client.bottom);
    EXPECT_EQ(GetNextDlgTabItem(dialog, item(dialog, IDC_NAME), FALSE), lost) << "and it takes part as any other";
}

TEST_F(DialogTest, APrivateDialogClassAndAControlClassOfTheProgram) {
    WNDCLASS wc {};
    // Answers one message itself, to prove that the class's procedure is called, and hands the
    // rest to DefDlgProc, which calls the dialog procedure.
    wc.lpfnWndProc = [](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
        return m == WM_USER + 70 ? 70 : DefDlgProc(h, m, w, l);
    };
    // DefDlgProc keeps its state for the dialog in these extra bytes, so a private dialog class
    // must reserve them.
    wc.cbWndExtra = DLGWINDOWEXTRA;
    wc.lpszClassName = "PrivateDialog";
    ASSERT_NE(RegisterClass(&wc), 0);
    wc.lpfnWndProc = DefWindowProc;
    // The same structure is used for the second class, and a plain control needs no dialog bytes.
    wc.cbWndExtra = 0;
    wc.lpszClassName = "OwnControl";
    ASSERT_NE(RegisterClass(&wc), 0);
    HWND dialog = open(IDD_PRIVATE_CLASS);
    char name[32] = {};
    GetClassName(dialog, name, sizeof name);
    EXPECT_STREQ(name, "PrivateDialog");
    EXPECT_EQ(SendMessage(dialog, WM_USER + 70, 0, 0), 70) << "the class's own procedure";
    EXPECT_EQ(GetDlgCtrlID(GetFocus()), IDC_OWN) << "the dialog procedure's WM_INITDIALOG through DefDlgProc";
    press(dialog, VK_RETURN);
    std::vector<Command> got = take_clicks();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].id, IDOK);
}

} // namespace
} // namespace w16test
