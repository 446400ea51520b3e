// The control commands: the children of a window listed one a line, and the
// press, text, item and answer carried out by the program that owns them.
#include "control_commands.h"

#include "win/testdriver.h"

#include <chrono>
#include <cstdio>
#include <thread>

namespace w16drive {
namespace {

// Carries out one command on a window of another program and turns the outcome into an exit
// status. The two public run functions answer nullopt when the number of arguments is wrong, and a
// status otherwise. Actions that change a control end in finish, which maps the result to a status
// and a message, while the listing prints its rows directly.
constexpr int k_idle_ms = 5000;
constexpr int k_answer_wait_ms = 5000;

const char* check_name(int checked) {
    switch (checked) {
    case 0: return "unchecked";
    case 1: return "checked";
    case 2: return "indeterminate";
    default: return "-";
    }
}

// Prints tab-separated columns; an absent selection or check state becomes "-", so no such column
// is left empty.
int list_controls(HWND window, const Fail& fail) {
    auto list = controls(window);
    if (!list)
        return fail(k_exit_no_window, "the window went away");
    for (const ControlState& c : *list)
        std::printf("%d\t%s\t\"%s\"\t0x%08lX\t%s\t%s\t%s\t%s\n", c.id, c.class_name.c_str(), one_line(c.text).c_str(),
                    static_cast<unsigned long>(c.style), c.enabled ? "enabled" : "disabled",
                    c.visible ? "visible" : "hidden", check_name(c.checked),
                    c.selection.empty() ? "-" : c.selection.c_str());
    return k_exit_done;
}

int finish(HWND window, ControlResult r, const std::string& control, const Fail& fail) {
    switch (r) {
    // Lets the program react before the command ends, for at most 5000 ms. The result of the wait
    // is not looked at, so a program that stays busy still counts as done.
    case ControlResult::done: wait_idle(window, k_idle_ms); return k_exit_done;
    case ControlResult::no_window: return fail(k_exit_no_window, "the window went away");
    case ControlResult::no_control: return fail(k_exit_bad_arguments, "no control " + control + " in the window");
    case ControlResult::disabled: return fail(k_exit_bad_arguments, "the control " + control + " takes no input");
    case ControlResult::no_item: return fail(k_exit_bad_arguments, "no such item in the control " + control);
    case ControlResult::not_supported:
    default: return fail(k_exit_bad_arguments, "the control " + control + " does not take that");
    }
}

std::optional<int> id_of(const std::string& text) {
    // Digits only and at most six of them, so stoi can neither throw nor overflow: "999999" is the
    // largest id, and "-1" or an empty word is refused.
    if (text.empty() || text.size() > 6 || text.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    return std::stoi(text);
}

// The message box or dialog waiting for the user: the topmost modal one
// shown, with the title when one is given.
HWND waiting_dialog(const std::optional<std::string>& title) {
    for (const TopWindow& w : top_windows())
        if (w.visible && (!title || w.title == *title) && waits_for_user(w.hwnd))
            return w.hwnd;
    return 0;
}

} // namespace

bool is_control_command(const std::string& command) {
    return command == "controls" || command == "set" || command == "press" || command == "select";
}

// Call this only for words that is_control_command accepts: anything other than controls, press or
// set is carried out as select.
std::optional<int> run_control_command(const std::string& command, HWND window, const std::vector<std::string>& rest,
                                       const Fail& fail) {
    if (command == "controls")
        return rest.empty() ? std::optional<int>(list_controls(window, fail)) : std::nullopt;
    // The control is passed on as typed, without id_of, so unlike set and select this is not
    // limited to numeric ids.
    if (command == "press")
        return rest.size() == 1 ? std::optional<int>(finish(window, press_control(window, rest[0]), rest[0], fail))
                                : std::nullopt;
    if (rest.size() != 2)
        return std::nullopt;
    auto id = id_of(rest[0]);
    if (!id)
        return fail(k_exit_bad_arguments, "bad control id: " + rest[0]);
    ControlResult r = command == "set" ? set_control_text(window, *id, rest[1]) : select_item(window, *id, rest[1]);
    return finish(window, r, rest[0], fail);
}

std::optional<int> run_answer(const std::vector<std::string>& args, const Fail& fail) {
    // One argument is the button; with two, the title comes first and the button last.
    if (args.empty() || args.size() > 2)
        return std::nullopt;
    std::optional<std::string> title;
    if (args.size() == 2)
        title = args[0];
    const std::string& button = args.back();
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(k_answer_wait_ms);
    HWND dialog = 0;
    // Looks before it checks the time, so a dialog already open is found at once and at least one
    // look is made. Otherwise it looks again every 20 ms until the deadline.
    while (!(dialog = waiting_dialog(title)) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (!dialog)
        return fail(k_exit_no_window, title ? "no message box or dialog titled \"" + *title + "\" waits"
                                            : "no message box or dialog waits");
    return finish(dialog, press_control(dialog, button), button, fail);
}

} // namespace w16drive
