// w16drive's commands on the controls of a window and on the message box or
// dialog waiting for the user: controls, set, press, select and answer.
#pragma once

#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace w16drive {

// The exit codes and the message the program gives with one.
using Fail = std::function<int(int code, const std::string& message)>;
constexpr int k_exit_done = 0, k_exit_bad_arguments = 1, k_exit_no_window = 2, k_exit_time_out = 3;

// Whether the command is one of these.
bool is_control_command(const std::string& command);
// Runs it; `window` is the window named by the first argument (unused by
// answer, which finds its own). Nothing when the arguments do not fit.
std::optional<int> run_control_command(const std::string& command, HWND window, const std::vector<std::string>& rest,
                                       const Fail& fail);
// answer [TITLE] BUTTON.
std::optional<int> run_answer(const std::vector<std::string>& args, const Fail& fail);

} // namespace w16drive
