// A fresh machine root and window manager for each dialog test, the test
// dialogs' resources, and a recording of what their procedure was told.
#pragma once

#include "dialog_ids.h"
#include "machine_fixture.h"
#include "win/testdriver.h"

#include <windows.h>

#include <functional>
#include <optional>
#include <vector>

namespace w16test {

struct Command {
    WORD id;
    WORD code;
    HWND control;
};

class DialogTest : public MachineTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A modeless dialog of the test program's resources, with the recording
    // procedure (a parent of 0 makes it unowned).
    HWND open(int template_id, HWND parent = 0);
    // Puts key presses into the input queue (key down and up) and runs the
    // dialog's loop (IsDialogMessage) until the queue is empty.
    void press(HWND dialog, WPARAM vk);
    void press_with(HWND dialog, WPARAM held, WPARAM vk);
    void run_dialog_loop(HWND dialog);
    HWND item(HWND dialog, int id) { return GetDlgItem(dialog, id); }

public:
    // The BN_CLICKED commands the dialog procedure got (taken and forgotten);
    // the edits' notifications are left out.
    static std::vector<Command> take_clicks();
    // A test may answer a message in the recording procedure first.
    static std::function<std::optional<BOOL>(HWND, UINT, WPARAM, LPARAM)> answer;
    static BOOL recording_procedure(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);

private:
    static std::vector<Command> s_commands;
};

} // namespace w16test
