// The one answerer of message boxes and modal dialogs: the record of what
// was shown, and for tests the scripted answers given instead of the user.
#pragma once

#include "win/resources.h"
#include "win/testdriver.h"

#include <cstddef>
#include <optional>

namespace msgbox {

// Whether boxes and dialogs are answered from the script (tests) rather
// than waiting for the user.
bool answering();
// Keeps what a box or dialog showed; the index of the entry.
std::size_t record_shown(w16drive::Shown shown);
void record_answer(std::size_t entry, int answer);
// The next scripted answer, taken off the script; nothing when the script
// is empty.
std::optional<w16drive::Answer> next_answer();

// A message box's dialog and its entry in the record, for answering it
// when it waits for the user.
void box_window_made(HWND box, std::size_t entry);

// A modal dialog made from a template: the record names the template
// ("#n", or its name).
void modal_dialog_made(HWND dialog, const res::Id& template_id);

// Called by the modal loop when its modal window waits for the user: when
// answering, the next scripted answer (or the default button) is given and
// true is answered; false leaves the window to the user.
bool answer_waiting(HWND modal);
// Whether a window of this program is a modal box or dialog waiting for
// the user (its loop has waited for input).
bool waits_for_user(HWND window);
// The modal window ended with the result; what was answered is recorded.
void modal_ended(HWND modal, int result);

void record_help(w16drive::HelpCall call);
void record_beep(UINT type);

} // namespace msgbox
