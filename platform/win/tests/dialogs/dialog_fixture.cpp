/*
 * Drives dialogs by injected keys and records the commands that come of them. A key waits in the
 * input queue until run_dialog_loop offers it to IsDialogMessage; a resulting WM_COMMAND reaches
 * recording_procedure, which stores clicks in s_commands before the test's answer sees the
 * message, and take_clicks hands the list over. Both are static, as the procedure has no object to
 * work on, so SetUp has to clear them for each test.
 */
#include "dialog_fixture.h"

namespace w16test {

std::vector<Command> DialogTest::s_commands;
std::function<std::optional<BOOL>(HWND, UINT, WPARAM, LPARAM)> DialogTest::answer;

BOOL DialogTest::recording_procedure(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
    // The high word of lParam is the notification code and the low word the control. BN_CLICKED is
    // 0, so an edit's EN_CHANGE is not recorded.
    if (msg == WM_COMMAND && HIWORD(static_cast<DWORD>(lParam)) == 0)
        s_commands.push_back(Command { static_cast<WORD>(wParam), HIWORD(static_cast<DWORD>(lParam)),
                                       static_cast<HWND>(LOWORD(static_cast<DWORD>(lParam))) });
    if (answer)
        if (auto r = answer(dialog, msg, wParam, lParam))
            return *r;
    return msg == WM_INITDIALOG;
}

void DialogTest::SetUp() {
    MachineTest::SetUp();
    w16drive::reset_process();
    s_commands.clear();
    answer = nullptr;
}

void DialogTest::TearDown() {
    // Dropped before the reset, so that no message sent during it can reach the test's lambda.
    answer = nullptr;
    w16drive::reset_process();
    MachineTest::TearDown();
}

std::vector<Command> DialogTest::take_clicks() {
    std::vector<Command> out;
    out.swap(s_commands);
    return out;
}

HWND DialogTest::open(int template_id, HWND parent) {
    HWND dialog = CreateDialog(0, MAKEINTRESOURCE(template_id), parent, recording_procedure);
    EXPECT_NE(dialog, 0) << "dialog " << template_id;
    return dialog;
}

void DialogTest::run_dialog_loop(HWND dialog) {
    MSG msg;
    while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE))
        if (!IsDialogMessage(dialog, &msg)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
}

void DialogTest::press(HWND dialog, WPARAM vk) {
    w16drive::inject_key(dialog, WM_KEYDOWN, vk);
    // Repeat count 1, with bits 30 and 31 set: the key was down and is now released.
    w16drive::inject_key(dialog, WM_KEYUP, vk, static_cast<LPARAM>(0xC0000001));
    run_dialog_loop(dialog);
}

void DialogTest::press_with(HWND dialog, WPARAM held, WPARAM vk) {
    UINT down = held == VK_MENU ? WM_SYSKEYDOWN : WM_KEYDOWN;
    UINT up = held == VK_MENU ? WM_SYSKEYUP : WM_KEYUP;
    // Bit 29 says that Alt is held during the key.
    LPARAM alt = held == VK_MENU ? (1L << 29) : 0;
    w16drive::inject_key(dialog, down, held, 1 | alt);
    w16drive::inject_key(dialog, down, vk, 1 | alt);
    w16drive::inject_key(dialog, up, vk, static_cast<LPARAM>(0xC0000001) | alt);
    // Alt is let go last, so its own release is a plain WM_KEYUP without bit 29.
    w16drive::inject_key(dialog, held == VK_MENU ? WM_KEYUP : up, held, static_cast<LPARAM>(0xC0000001));
    run_dialog_loop(dialog);
}

} // namespace w16test
