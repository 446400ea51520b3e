// The calls on a dialog's items: numbers as text both ways, text into small
// buffers, check states by id, and ids that no item has.
#include "dialog_fixture.h"

#include <cstring>
#include <string>

namespace w16test {
namespace {

// A failed reading gives 0, the same as the text "0" would, so each case checks the translated
// flag along with the value.
TEST_F(DialogTest, GetDlgItemIntReadsSixteenBitNumbersOnly) {
    HWND dialog = open(IDD_FOCUS_SELF);
    // The range follows is_signed: -32768 to 32767 when signed, 0 to 65535 when not. So "32768"
    // fails as signed and "-1" as unsigned. Blanks around the digits are accepted, but "4 2" and
    // "12abc" fail as a whole instead of giving 4 or 12.
    const struct {
        const char* text;
        BOOL is_signed;
        int value;
        BOOL translated;
    } cases[] = {
        { "42", TRUE, 42, TRUE },          { "  42  ", TRUE, 42, TRUE },     { "-32768", TRUE, -32768, TRUE },
        { "32767", TRUE, 32767, TRUE },    { "32768", TRUE, 0, FALSE },      { "-32769", TRUE, 0, FALSE },
        { "65535", FALSE, 65535, TRUE },   { "65536", FALSE, 0, FALSE },     { "-1", FALSE, 0, FALSE },
        { "99999999999999", TRUE, 0, FALSE }, { "12abc", TRUE, 0, FALSE },  { "abc", TRUE, 0, FALSE },
        { "", TRUE, 0, FALSE },            { "-", TRUE, 0, FALSE },          { "4 2", TRUE, 0, FALSE },
    };
    for (const auto& c : cases) {
        SetDlgItemText(dialog, IDC_NUMBER, c.text);
        // Neither TRUE nor FALSE, so a call that leaves the flag unwritten fails the comparison
        // below.
        BOOL translated = -1;
        UINT value = GetDlgItemInt(dialog, IDC_NUMBER, &translated, c.is_signed);
        // A negative number comes sign-extended over the whole UINT: the cast turns it back into
        // -32768, while an unsigned 65535 stays 65535.
        EXPECT_EQ(static_cast<int>(value), c.value) << '"' << c.text << "\" signed " << c.is_signed;
        EXPECT_EQ(translated, c.translated) << '"' << c.text << "\" signed " << c.is_signed;
    }
    SetDlgItemText(dialog, IDC_NUMBER, "7");
    EXPECT_EQ(GetDlgItemInt(dialog, IDC_NUMBER, nullptr, FALSE), 7u) << "the flag is optional";
    // Starts as TRUE to show that the call for a missing item really writes FALSE.
    BOOL translated = TRUE;
    EXPECT_EQ(GetDlgItemInt(dialog, 999, &translated, TRUE), 0u);
    EXPECT_FALSE(translated) << "no such item";
}

// The signed case looks at the low 16 bits only: 65535 is written as "65535" when unsigned but as
// "-1" when signed.
TEST_F(DialogTest, SetDlgItemIntWritesSignedAndUnsigned) {
    HWND dialog = open(IDD_FOCUS_SELF);
    const struct {
        UINT value;
        BOOL is_signed;
        const char* text;
    } cases[] = {
        { static_cast<UINT>(-5), TRUE, "-5" }, { 65535, FALSE, "65535" }, { 65535, TRUE, "-1" },
        { 0, TRUE, "0" }, { 32767, TRUE, "32767" }, { static_cast<UINT>(-32768), TRUE, "-32768" },
    };
    for (const auto& c : cases) {
        SetDlgItemInt(dialog, IDC_NUMBER, c.value, c.is_signed);
        char text[16] = {};
        GetDlgItemText(dialog, IDC_NUMBER, text, sizeof text);
        EXPECT_STREQ(text, c.text) << c.value << " signed " << c.is_signed;
    }
}

// The size given counts the terminating zero and the result does not: size 4 holds "Hel" and
// returns 3, size 8 holds all of "Hello" and returns 5, and size 1 has room for the zero alone.
TEST_F(DialogTest, ItemTextIntoBuffersOfEverySize) {
    HWND dialog = open(IDD_FOCUS_SELF);
    SetDlgItemText(dialog, IDC_NAME, "Hello");
    char buffer[8];
    // The filling tells a buffer that was not touched from one that got an empty text.
    std::memset(buffer, 'x', sizeof buffer);
    EXPECT_EQ(GetDlgItemText(dialog, IDC_NAME, buffer, 0), 0);
    EXPECT_EQ(buffer[0], 'x') << "a buffer of size 0 is not written";
    EXPECT_EQ(GetDlgItemText(dialog, IDC_NAME, buffer, 1), 0);
    EXPECT_EQ(buffer[0], '\0');
    EXPECT_EQ(GetDlgItemText(dialog, IDC_NAME, buffer, 4), 3);
    EXPECT_STREQ(buffer, "Hel");
    EXPECT_EQ(GetDlgItemText(dialog, IDC_NAME, buffer, sizeof buffer), 5);
    EXPECT_STREQ(buffer, "Hello");
    // Filled again because "Hello" is still in the buffer; the zero found next can then only come
    // from the call for the missing item.
    std::memset(buffer, 'x', sizeof buffer);
    EXPECT_EQ(GetDlgItemText(dialog, 999, buffer, sizeof buffer), 0);
    EXPECT_EQ(buffer[0], '\0') << "no such item: an empty text";
    EXPECT_EQ(GetDlgItemText(dialog, IDC_NAME, nullptr, 8), 0);
    SetDlgItemText(dialog, 999, "ignored");
    EXPECT_EQ(GetDlgItem(dialog, 999), 0);
    EXPECT_EQ(GetDlgItem(0, IDC_NAME), 0);
    EXPECT_EQ(SendDlgItemMessage(dialog, 999, WM_GETTEXTLENGTH, 0, 0), 0);
    EXPECT_EQ(SendDlgItemMessage(dialog, IDC_NAME, WM_GETTEXTLENGTH, 0, 0), 5);
}

TEST_F(DialogTest, CheckStatesByIdAndRadioRanges) {
    HWND dialog = open(IDD_OPTIONS);
    CheckDlgButton(dialog, IDC_BOLD, 1);
    EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_BOLD), 1u);
    CheckDlgButton(dialog, IDC_BOLD, 0);
    EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_BOLD), 0u);
    // The second pick also shows the clearing: IDC_LARGE, checked in the first round, must read 0
    // once IDC_SMALL is picked.
    for (int pick : { IDC_LARGE, IDC_SMALL }) {
        CheckRadioButton(dialog, IDC_SMALL, IDC_LARGE, pick);
        for (int id = IDC_SMALL; id <= IDC_LARGE; ++id)
            EXPECT_EQ(IsDlgButtonChecked(dialog, id), id == pick ? 1u : 0u) << pick << " " << id;
    }
    EXPECT_EQ(IsDlgButtonChecked(dialog, 999), 0u);
    CheckRadioButton(dialog, 998, 999, 999); // no such buttons: nothing happens
}

// A dialog procedure's return value normally says only whether it handled the message, and the
// sender gets what was stored at DWL_MSGRESULT. WM_COMPAREITEM is one of the few messages whose
// return value is itself the answer.
TEST_F(DialogTest, DialogProcedureResultsTravelThroughMsgResult) {
    constexpr UINT ask = WM_USER + 40;
    constexpr UINT ask_nested = WM_USER + 41;
    answer = [](HWND dialog, UINT msg, WPARAM, LPARAM) -> std::optional<BOOL> {
        if (msg == ask) {
            // Stored before the nested send on purpose: that send stores 99 in the same place of
            // the same dialog, and the outer sender must still get 1234.
            SetWindowLong(dialog, DWL_MSGRESULT, 1234);
            // A message to itself meanwhile keeps its own result.
            EXPECT_EQ(SendMessage(dialog, ask_nested, 0, 0), 99);
            return TRUE;
        }
        if (msg == ask_nested) {
            SetWindowLong(dialog, DWL_MSGRESULT, 99);
            return TRUE;
        }
        if (msg == WM_COMPAREITEM)
            return -1; // the first item sorts before the second, answered as it is
        return std::nullopt;
    };
    HWND dialog = open(IDD_FOCUS_SELF);
    EXPECT_EQ(SendMessage(dialog, ask, 0, 0), 1234);
    EXPECT_EQ(SendMessage(dialog, WM_USER + 42, 0, 0), 0) << "not handled: the default answer";
    EXPECT_EQ(SendMessage(dialog, WM_COMPAREITEM, 0, 0), -1);
    SetWindowLong(dialog, DWL_USER, 0x12345678);
    EXPECT_EQ(GetWindowLong(dialog, DWL_USER), 0x12345678);
    // DWL_MSGRESULT and DWL_USER lie in these extra bytes of the window, so the class has to
    // reserve exactly DLGWINDOWEXTRA.
    EXPECT_EQ(GetClassWord(dialog, GCW_CBWNDEXTRA), DLGWINDOWEXTRA);
    // Closing is Cancel, posted to the dialog.
    take_clicks();
    SendMessage(dialog, WM_CLOSE, 0, 0);
    EXPECT_TRUE(IsWindow(dialog)) << "WM_CLOSE does not destroy a dialog";
    // The posted command is recorded only when this loop dispatches it. The recording procedure
    // does not act on it, so the dialog stays open.
    run_dialog_loop(dialog);
    std::vector<Command> got = take_clicks();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].id, IDCANCEL);
}

} // namespace
} // namespace w16test
