// The answerer at the modal loop: a box or dialog waiting for the user is
// recorded (a dialog with its controls) and given the next scripted answer,
// or its default button, through its controls as the user would.
#include "msgbox/answerer.h"
#include "msgbox/control_actions.h"

#include <map>
#include <set>

namespace msgbox {
namespace {

struct Waiting {
    std::size_t entry { 0 };
    bool box { false };
};

std::map<HWND, Waiting>& waiting() {
    static std::map<HWND, Waiting> w;
    return w;
}

// The templates of the modal dialogs made and not yet ended.
std::map<HWND, std::string>& templates() {
    static std::map<HWND, std::string> t;
    return t;
}

// The modal windows of this program that have waited for the user since
// they were made.
std::set<HWND>& modal_windows() {
    static std::set<HWND> w;
    return w;
}

std::string caption_of(HWND hwnd) {
    std::string text(static_cast<std::size_t>(GetWindowTextLength(hwnd)) + 1, '\0');
    text.resize(static_cast<std::size_t>(GetWindowText(hwnd, text.data(), static_cast<int>(text.size()))));
    return text;
}

// The default push button of a dialog (DM_GETDEFID), IDOK when it names none.
int default_id(HWND dialog) {
    DWORD def = static_cast<DWORD>(SendMessage(dialog, DM_GETDEFID, 0, 0));
    return HIWORD(def) == DC_HASDEFID ? LOWORD(def) : IDOK;
}

void apply(HWND modal, const w16drive::ControlSetting& s) {
    HWND control = GetDlgItem(modal, s.id);
    switch (s.how) {
    case w16drive::ControlSetting::How::text: type_text(control, s.value); break;
    case w16drive::ControlSetting::How::select: choose_item(control, s.value); break;
    case w16drive::ControlSetting::How::press: press(control); break;
    }
}

} // namespace

void modal_dialog_made(HWND dialog, const res::Id& template_id) {
    templates()[dialog] = template_id.name ? std::string(template_id.name) : "#" + std::to_string(template_id.number);
}

void box_window_made(HWND box, std::size_t entry) { waiting()[box] = Waiting { entry, true }; }

bool waits_for_user(HWND window) { return modal_windows().count(window) != 0; }

bool answer_waiting(HWND modal) {
    modal_windows().insert(modal);
    if (!answering() || !IsWindow(modal))
        return false;
    auto it = waiting().find(modal);
    if (it == waiting().end()) {
        w16drive::Shown shown;
        shown.kind = w16drive::Shown::Kind::dialog;
        shown.owner = GetWindow(modal, GW_OWNER);
        shown.caption = caption_of(modal);
        shown.style = static_cast<UINT>(GetWindowLong(modal, GWL_STYLE));
        shown.default_button = default_id(modal);
        shown.controls = describe_controls(modal);
        if (auto t = templates().find(modal); t != templates().end())
            shown.dialog_template = t->second;
        it = waiting().emplace(modal, Waiting { record_shown(std::move(shown)), false }).first;
    }
    // Copied: answering may show other boxes, which grow the record.
    const int default_button = w16drive::shown()[it->second.entry].default_button;
    // A box nobody scripted answers its default button; a dialog is left to
    // what the test does with it (its own timers, keys).
    std::optional<w16drive::Answer> answer = next_answer();
    if (!answer && !it->second.box)
        return false;
    if (!answer) {
        press(GetDlgItem(modal, default_button));
        return true;
    }
    for (const w16drive::ControlSetting& s : answer->settings)
        apply(modal, s);
    if (answer->end_id) {
        EndDialog(modal, answer->end_id);
        return true;
    }
    HWND button = !answer->button_text.empty() ? find_control(modal, answer->button_text)
                                                : GetDlgItem(modal, answer->button);
    press(button ? button : GetDlgItem(modal, default_button));
    return true;
}

void modal_ended(HWND modal, int result) {
    modal_windows().erase(modal);
    templates().erase(modal);
    auto it = waiting().find(modal);
    if (it == waiting().end())
        return;
    record_answer(it->second.entry, result);
    waiting().erase(it);
}

} // namespace msgbox
