// The answerer and modal dialogs: what a dialog showed is recorded, and a
// scripted answer sets its controls and presses a button as the user would.
#include "answer_ids.h"
#include "box_fixture.h"

namespace {

using w16test::BoxTest;

// What the dialog procedure read from its controls when OK was pressed. A size of -1 is also what
// LB_GETCURSEL gives when nothing is selected.
struct Order {
    std::string customer;
    UINT express { 0 };
    LRESULT size { -1 };
    int help_pressed { 0 };
};
// Global because the dialog procedure is a plain function that gets no pointer from the test. A
// test that uses it resets it first.
Order g_order;

BOOL order_procedure(HWND dialog, UINT msg, WPARAM wParam, LPARAM) {
    if (msg == WM_INITDIALOG) {
        for (const char* size : { "Small", "Medium", "Large" })
            SendDlgItemMessage(dialog, IDC_SIZES, LB_ADDSTRING, 0, FarPtr(size));
        SetDlgItemText(dialog, IDC_CUSTOMER, "Anon");
        return TRUE;
    }
    if (msg != WM_COMMAND)
        return FALSE;
    char text[64] = {};
    // The whole wParam is compared with the ids: 16-bit Windows sends the id alone there and puts
    // the notification code in lParam.
    switch (wParam) {
    case IDOK:
        GetDlgItemText(dialog, IDC_CUSTOMER, text, sizeof text);
        g_order.customer = text;
        g_order.express = IsDlgButtonChecked(dialog, IDC_EXPRESS);
        g_order.size = SendDlgItemMessage(dialog, IDC_SIZES, LB_GETCURSEL, 0, 0);
        EndDialog(dialog, IDOK);
        return TRUE;
    case IDCANCEL: EndDialog(dialog, IDCANCEL); return TRUE;
    case IDC_HELP_BUTTON: ++g_order.help_pressed; return TRUE;
    default: return FALSE;
    }
}

TEST_F(BoxTest, AScriptedAnswerSetsTheControlsAndPressesAButton) {
    g_order = {};
    using How = w16drive::ControlSetting::How;
    w16drive::Answer order;
    // Pressing the check box starts from unchecked, so one press gives the 1 expected below. The
    // text replaces the "Anon" set at WM_INITDIALOG.
    order.settings = { { IDC_CUSTOMER, How::text, "Smith & Sons" }, { IDC_EXPRESS, How::press, "" },
                       { IDC_SIZES, How::select, "Large" } };
    order.button_text = "ok";
    w16drive::script_answers({ order });
    EXPECT_EQ(DialogBox(0, MAKEINTRESOURCE(IDD_ORDER), 0, order_procedure), IDOK);
    EXPECT_EQ(g_order.customer, "Smith & Sons");
    EXPECT_EQ(g_order.express, 1u);
    // "Large" was added third, so its index is 2 as long as the list keeps the order of adding. A
    // sorted list would give 0.
    EXPECT_EQ(g_order.size, 2);

    ASSERT_EQ(w16drive::shown().size(), 1u);
    const w16drive::Shown& d = w16drive::shown()[0];
    EXPECT_EQ(d.kind, w16drive::Shown::Kind::dialog);
    EXPECT_EQ(d.caption, "Order");
    EXPECT_EQ(d.dialog_template, "#" + std::to_string(IDD_ORDER));
    EXPECT_EQ(d.default_button, IDOK);
    EXPECT_EQ(d.answer, IDOK);
    ASSERT_EQ(d.controls.size(), 6u);
    EXPECT_EQ(d.controls[0].class_name, "EDIT");
    // The record is taken before the answer's settings are applied, so it holds "Anon" and an
    // unchecked box although the procedure later read "Smith & Sons" and 1.
    EXPECT_EQ(d.controls[0].text, "Anon") << "as it was when it waited for the user";
    EXPECT_EQ(d.controls[1].checked, 0);
    EXPECT_EQ(d.controls[5].text, "&Help");
}

TEST_F(BoxTest, AScriptedDialogCanBeEndedOrAnsweredOverSeveralWaits) {
    g_order = {};
    w16drive::Answer help = w16drive::press(IDC_HELP_BUTTON);
    w16drive::Answer end;
    // 77 is no button of the dialog, so getting it back shows that the dialog was ended directly
    // and not through a button's command.
    end.end_id = 77;
    // The Help button does not call EndDialog, so after each press the dialog waits again and
    // takes another answer: two presses, then the end.
    w16drive::script_answers({ help, w16drive::press(IDC_HELP_BUTTON), end });
    EXPECT_EQ(DialogBox(0, MAKEINTRESOURCE(IDD_ORDER), 0, order_procedure), 77);
    EXPECT_EQ(g_order.help_pressed, 2) << "each wait took the next answer";
    ASSERT_EQ(w16drive::shown().size(), 1u) << "one dialog, recorded once";
    EXPECT_EQ(w16drive::shown()[0].answer, 77);
}

TEST_F(BoxTest, ABoxOpenedByADialogTakesTheNextAnswer) {
    // Static because a lambda used as a dialog procedure cannot capture. It is set again below
    // since a static keeps its value when the test is repeated.
    static bool asked = false;
    asked = false;
    auto procedure = [](HWND dialog, UINT msg, WPARAM wParam, LPARAM) -> BOOL {
        if (msg == WM_COMMAND && wParam == IDCANCEL) {
            if (MessageBox(dialog, "Discard the order?", "Order", MB_YESNO | MB_ICONQUESTION) == IDYES)
                EndDialog(dialog, IDCANCEL);
            asked = true;
            return TRUE;
        }
        return msg == WM_INITDIALOG;
    };
    // Cancel on the dialog opens the first box, No keeps the dialog up, Cancel opens the second
    // box, and Yes ends the dialog with IDCANCEL.
    w16drive::script_answers({ w16drive::press(IDCANCEL), w16drive::press(IDNO), w16drive::press(IDCANCEL),
                               w16drive::press("Yes") });
    EXPECT_EQ(DialogBox(0, MAKEINTRESOURCE(IDD_ORDER), 0, procedure), IDCANCEL);
    EXPECT_TRUE(asked);
    // Records stand in the order of showing, so the dialog is first even though its own answer
    // comes last, after both boxes are gone.
    const auto& shown = w16drive::shown();
    ASSERT_EQ(shown.size(), 3u) << "the dialog and two boxes";
    EXPECT_EQ(shown[1].kind, w16drive::Shown::Kind::message_box);
    EXPECT_EQ(shown[1].answer, IDNO);
    EXPECT_EQ(shown[2].answer, IDYES);
    EXPECT_EQ(shown[0].answer, IDCANCEL);
}

} // namespace
