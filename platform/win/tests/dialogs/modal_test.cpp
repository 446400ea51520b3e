// Modal dialogs: the owner disabled while one runs and active again after,
// keys ending it, nesting, the owner destroyed meanwhile and WM_QUIT.
#include "dialog_fixture.h"

namespace w16test {
namespace {

constexpr UINT step = WM_USER + 60; // posted to the dialog once it runs

// What the dialog procedure saw while DialogBox kept the test body waiting, compared once it has
// returned. A BOOL still at -1 was never written, and fails an EXPECT_FALSE.
struct Seen {
    BOOL owner_enabled { -1 };
    HWND dialog_owner { 0 };
    int inner_result { 0 };
    BOOL outer_enabled_in_inner { -1 };
};
Seen g_seen;
HWND g_owner = 0;

// The owner is made active here so that a test can tell whether the activation comes back to it
// after the dialog.
HWND make_owner() {
    HWND owner = CreateWindow("#32770", "Owner", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 400, 300, 0, 0, 0, nullptr);
    SetActiveWindow(owner);
    return owner;
}

class ModalTest : public DialogTest {
protected:
    // The base class resets the process, so the owner is created after it. g_seen is cleared
    // because globals outlive a single test.
    void SetUp() override {
        DialogTest::SetUp();
        g_seen = Seen {};
        g_owner = make_owner();
    }
};

TEST_F(ModalTest, OwnerIsDisabledWhileTheDialogRunsAndActiveAfter) {
    answer = [](HWND dialog, UINT msg, WPARAM, LPARAM) -> std::optional<BOOL> {
        if (msg == WM_INITDIALOG)
            SetTimer(dialog, 1, 20, nullptr); // comes when the queue is empty
        if (msg == WM_TIMER) {
            // On a loaded machine the first tick can be due before the queue
            // was ever empty; the dialog must show by a later one.
            static int ticks = 0;
            // Up to 49 ticks of 20 ms, about a second, are passed over while the dialog is hidden.
            // The 50th goes on regardless, so a dialog that never shows fails the check below
            // instead of hanging the test.
            if (!IsWindowVisible(dialog) && ++ticks < 50)
                return TRUE;
            g_seen.owner_enabled = IsWindowEnabled(g_owner);
            g_seen.dialog_owner = GetWindow(dialog, GW_OWNER);
            EXPECT_TRUE(IsWindowVisible(dialog)) << "a dialog without WS_VISIBLE shows once the queue was empty";
            EXPECT_EQ(GetActiveWindow(), dialog);
            // This value becomes the result of DialogBox, which does not return before the dialog
            // has ended.
            EndDialog(dialog, 42);
            return TRUE;
        }
        return std::nullopt;
    };
    EXPECT_EQ(DialogBox(0, MAKEINTRESOURCE(IDD_OPTIONS), g_owner, recording_procedure), 42);
    EXPECT_FALSE(g_seen.owner_enabled);
    EXPECT_EQ(g_seen.dialog_owner, g_owner);
    EXPECT_TRUE(IsWindowEnabled(g_owner));
    EXPECT_EQ(GetActiveWindow(), g_owner);
    EXPECT_EQ(FindWindow(nullptr, "Options"), 0) << "the dialog is destroyed";
}

struct Key {
    UINT msg;
    WPARAM vk;
};

// DialogBox blocks the test body, so the keys are queued from WM_INITDIALOG, before the modal loop
// starts to read them. The dialog ends with the id of the command it gets, and the result thus
// names the button that was pressed.
TEST_F(ModalTest, KeysEndTheDialogWithTheButtonsId) {
    // Static, so the lambda can read it without a capture; each case fills it before opening its
    // dialog.
    static std::vector<Key> keys;
    answer = [](HWND dialog, UINT msg, WPARAM wParam, LPARAM) -> std::optional<BOOL> {
        if (msg == WM_INITDIALOG)
            for (const Key& k : keys)
                w16drive::inject_key(dialog, k.msg, k.vk, k.msg == WM_KEYUP ? static_cast<LPARAM>(0xC0000001) : 1);
        if (msg == WM_COMMAND && (wParam == IDOK || wParam == IDCANCEL || wParam == IDC_APPLY))
            EndDialog(dialog, static_cast<int>(wParam));
        return std::nullopt;
    };
    const struct {
        std::vector<Key> keys;
        int result;
    } cases[] = {
        { { { WM_KEYDOWN, VK_ESCAPE }, { WM_KEYUP, VK_ESCAPE } }, IDCANCEL },
        // From the edit to the radio group, then Enter: the default button.
        { { { WM_KEYDOWN, VK_TAB }, { WM_KEYUP, VK_TAB }, { WM_KEYDOWN, VK_RETURN }, { WM_KEYUP, VK_RETURN } }, IDOK },
        // Shift+Tab back to Apply past Cancel, Enter on the focused push button.
        { { { WM_KEYDOWN, VK_SHIFT }, { WM_KEYDOWN, VK_TAB }, { WM_KEYUP, VK_TAB }, { WM_KEYDOWN, VK_TAB },
            { WM_KEYUP, VK_TAB }, { WM_KEYUP, VK_SHIFT }, { WM_KEYDOWN, VK_RETURN }, { WM_KEYUP, VK_RETURN } },
          IDC_APPLY },
    };
    for (const auto& c : cases) {
        keys = c.keys;
        EXPECT_EQ(DialogBox(0, MAKEINTRESOURCE(IDD_OPTIONS), g_owner, recording_procedure), c.result) << c.result;
        EXPECT_TRUE(IsWindowEnabled(g_owner));
        // Otherwise they would still be queued when the next case opens its dialog.
        w16drive::pump(); // the key-up messages left when the dialog ended
    }
}

// One lambda serves both dialogs and tells them apart by their owner: g_owner owns the outer one,
// and the outer one owns the inner.
TEST_F(ModalTest, ANestedDialogDisablesTheOuterOneUntilItEnds) {
    answer = [](HWND dialog, UINT msg, WPARAM, LPARAM) -> std::optional<BOOL> {
        if (msg == WM_INITDIALOG)
            PostMessage(dialog, step, 0, 0);
        if (msg != step)
            return std::nullopt;
        if (GetWindow(dialog, GW_OWNER) == g_owner) { // the outer dialog
            // Blocks inside the outer dialog's step message until the inner dialog ends with 2.
            // Only then is the outer one looked at and ended with 1.
            g_seen.inner_result = DialogBox(0, MAKEINTRESOURCE(IDD_FOCUS_SELF), dialog, recording_procedure);
            // In this test owner_enabled holds the state of the outer dialog, the owner of the
            // inner one, not that of g_owner.
            g_seen.owner_enabled = IsWindowEnabled(dialog);
            EndDialog(dialog, 1);
        } else {
            g_seen.outer_enabled_in_inner = IsWindowEnabled(GetWindow(dialog, GW_OWNER));
            EndDialog(dialog, 2);
        }
        return TRUE;
    };
    EXPECT_EQ(DialogBox(0, MAKEINTRESOURCE(IDD_OPTIONS), g_owner, recording_procedure), 1);
    EXPECT_EQ(g_seen.inner_result, 2);
    EXPECT_FALSE(g_seen.outer_enabled_in_inner);
    EXPECT_TRUE(g_seen.owner_enabled) << "the outer dialog is enabled again once the inner one ended";
    EXPECT_TRUE(IsWindowEnabled(g_owner));
}

TEST_F(ModalTest, DestroyingTheOwnerEndsTheDialog) {
    answer = [](HWND dialog, UINT msg, WPARAM, LPARAM) -> std::optional<BOOL> {
        if (msg == WM_INITDIALOG)
            PostMessage(dialog, step, 0, 0);
        // Nothing calls EndDialog here. An owned window is destroyed with its owner, and the modal
        // loop has to notice that its dialog is gone, which gives IDCANCEL.
        if (msg == step)
            DestroyWindow(g_owner);
        return std::nullopt;
    };
    EXPECT_EQ(DialogBox(0, MAKEINTRESOURCE(IDD_OPTIONS), g_owner, recording_procedure), IDCANCEL);
    EXPECT_FALSE(IsWindow(g_owner));
    EXPECT_EQ(FindWindow(nullptr, "Options"), 0);
}

// The modal loop ends on WM_QUIT, but the message with its exit code 7 must be in the queue again
// afterwards, or the program's own loop would not learn of it.
TEST_F(ModalTest, QuitEndsTheDialogAndIsLeftForTheProgramsLoop) {
    answer = [](HWND, UINT msg, WPARAM, LPARAM) -> std::optional<BOOL> {
        if (msg == WM_INITDIALOG)
            PostQuitMessage(7);
        return std::nullopt;
    };
    EXPECT_EQ(DialogBox(0, MAKEINTRESOURCE(IDD_OPTIONS), g_owner, recording_procedure), IDCANCEL);
    EXPECT_TRUE(IsWindowEnabled(g_owner));
    MSG msg {};
    ASSERT_TRUE(PeekMessage(&msg, 0, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
    EXPECT_EQ(msg.wParam, 7);
}

// The dialog is ended before its modal loop has handled a message, and the 5 must still arrive as
// the result.
TEST_F(ModalTest, EndDialogDuringInitDialogEndsAtOnce) {
    answer = [](HWND dialog, UINT msg, WPARAM, LPARAM) -> std::optional<BOOL> {
        if (msg == WM_INITDIALOG)
            EndDialog(dialog, 5);
        return std::nullopt;
    };
    EXPECT_EQ(DialogBox(0, MAKEINTRESOURCE(IDD_OPTIONS), g_owner, recording_procedure), 5);
    EXPECT_FALSE(EndDialog(0, 1));
    // The owner has the dialog class #32770 but was made by CreateWindow, so the class alone is
    // not enough for EndDialog to accept it.
    EXPECT_FALSE(EndDialog(g_owner, 1)) << "not a dialog";
}

} // namespace
} // namespace w16test
