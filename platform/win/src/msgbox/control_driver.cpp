// The driver's side of the control requests: a window of this program is
// described and acted on directly, another program's through its owner.
#include "win/testdriver.h"

#include "desktop/desktop.h"
#include "msgbox/answerer.h"
#include "msgbox/control_actions.h"
#include "msgbox/control_requests.h"

#include <unistd.h>


namespace w16drive {
namespace {

// Sorts each request by who owns the window: this process calls the msgbox functions directly,
// while another process gets a window call. Descriptions and acts are too large for that call's
// result, so they travel in a file named after the asker's process id, which the call passes
// along. An empty result here means that no owner was found, which callers report apart from a
// foreign owner.
std::optional<bool> is_own(HWND hwnd) {
    auto owner = desktop::window_owner(hwnd);
    if (!owner)
        return std::nullopt;
    return *owner == desktop::own_pid();
}

ControlResult act(HWND parent, const msgbox::ControlAct& a) {
    auto own = is_own(parent);
    if (!own)
        return ControlResult::no_window;
    if (*own)
        return msgbox::act_on(parent, a, false);
    const std::string path = desktop::controls_path(desktop::own_pid());
    std::optional<LRESULT> r;
    // The file must be complete before the call, since the owner reads it while handling it. If
    // writing or calling fails, r stays empty and the answer is no_window.
    if (msgbox::write_request_file(path, msgbox::encode_act(a)))
        r = desktop::window_call(parent, desktop::CALL_CONTROL_ACTION, desktop::own_pid());
    ::unlink(path.c_str());
    if (!r)
        return ControlResult::no_window;
    return static_cast<ControlResult>(*r);
}

} // namespace

std::optional<std::vector<ControlState>> controls(HWND parent) {
    auto own = is_own(parent);
    if (!own)
        return std::nullopt;
    if (*own)
        return msgbox::describe_controls(parent);
    // Removing a leftover first keeps an earlier description from being taken for this one.
    const std::string path = desktop::controls_path(desktop::own_pid());
    ::unlink(path.c_str());
    if (desktop::window_call(parent, desktop::CALL_DESCRIBE_CONTROLS, desktop::own_pid()).value_or(0) != 1)
        return std::nullopt;
    std::optional<std::string> text = msgbox::read_request_file(path);
    ::unlink(path.c_str());
    return text ? msgbox::decode_controls(*text) : std::nullopt;
}

bool waits_for_user(HWND window) {
    auto own = is_own(window);
    if (!own)
        return false;
    if (*own)
        return msgbox::waits_for_user(window);
    return desktop::window_call(window, desktop::CALL_WAITS_FOR_USER).value_or(0) == 1;
}

ControlResult press_control(HWND parent, const std::string& control) { return act(parent, { "press", control, "" }); }

ControlResult set_control_text(HWND parent, int id, const std::string& text) {
    // The id travels as text and find_control turns it back into a number.
    return act(parent, { "set", std::to_string(id), text });
}

ControlResult select_item(HWND parent, int id, const std::string& item) {
    return act(parent, { "select", std::to_string(id), item });
}

} // namespace w16drive
