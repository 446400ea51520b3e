// The controls of a window as the user sees and operates them: their
// description, and a press, a text typed or an item chosen, each sending
// what the user's act sends. Shared by w16drive and the answerer.
#pragma once

#include "win/testdriver.h"

#include <string>
#include <vector>

namespace msgbox {

std::vector<w16drive::ControlState> describe_controls(HWND parent);
// A child named by its id (a decimal or 0x number), or else by its text
// ('&' left out, case ignored); 0 when there is none.
HWND find_control(HWND parent, const std::string& name);

// Each act either acts, or only says whether it could (for a driver that
// hears the answer now and has it done later).
enum class Mode { act, check };
w16drive::ControlResult press(HWND control, Mode mode = Mode::act);
w16drive::ControlResult type_text(HWND control, const std::string& text, Mode mode = Mode::act);
w16drive::ControlResult choose_item(HWND control, const std::string& item, Mode mode = Mode::act);

} // namespace msgbox
