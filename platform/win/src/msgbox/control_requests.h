// The control requests between w16drive and the program that owns a
// window: the description of its children and an act on one of them, in a
// file of the desktop directory, and the owner's side of carrying them out.
#pragma once

#include "win/testdriver.h"

#include <optional>
#include <string>
#include <vector>

namespace msgbox {

// One line per control, tab-separated, the text with \\, \t and \n escaped.
std::string encode_controls(const std::vector<w16drive::ControlState>& controls);
std::optional<std::vector<w16drive::ControlState>> decode_controls(const std::string& text);

// An act: "press", "set" or "select", the control's name, and the text or
// item; one per line, the value running to the end.
struct ControlAct {
    std::string kind;
    std::string control;
    std::string value;
};
std::string encode_act(const ControlAct& act);
std::optional<ControlAct> decode_act(const std::string& text);

// Carries out an act on a window of this program now (the driver in the
// same process) or, for another program's driver, when this program next
// retrieves messages, so a box it opens never holds the driver; the checks
// that can fail are made at once.
w16drive::ControlResult act_on(HWND parent, const ControlAct& act, bool later);

// The request file: written new (a link there is not followed), and read
// whole, at most a megabyte; both sides remove it when done.
bool write_request_file(const std::string& path, const std::string& text);
std::optional<std::string> read_request_file(const std::string& path);

// The window calls: the description written to the asker's file (1 when
// written), and the act read from it (a ControlResult).
LRESULT describe_for_peer(HWND parent, int asker);
LRESULT act_for_peer(HWND parent, int asker);

} // namespace msgbox
