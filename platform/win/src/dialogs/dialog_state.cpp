// The dialog windows' state, by handle; an entry is checked against the
// window it was made for (and its class's dialog bytes), so a handle reused
// by another window after the process forgot its windows is no dialog.
#include "dialogs/dialog_state.h"

#include "user/window_manager.h"
#include "win/gdi.h"

#include <map>

namespace dialogs {
namespace {

struct Entry {
    const user::Window* window;
    DialogState state;
};

std::map<HWND, Entry>& entries() {
    static std::map<HWND, Entry> map;
    return map;
}

} // namespace

DialogState* dialog_state(HWND dialog) {
    auto it = entries().find(dialog);
    if (it == entries().end())
        return nullptr;
    const user::Window* w = user::WindowManager::get().find(dialog);
    if (w != it->second.window || w->cls->wnd_extra < DLGWINDOWEXTRA) {
        entries().erase(it); // the process forgot its windows since
        return nullptr;
    }
    return &it->second.state;
}

DialogState& attach_dialog(HWND dialog) {
    Entry& e = entries()[dialog];
    e = Entry { user::WindowManager::get().find(dialog), DialogState {} };
    return e.state;
}

void detach_dialog(HWND dialog) {
    auto it = entries().find(dialog);
    if (it == entries().end())
        return;
    if (it->second.state.font)
        DeleteObject(it->second.state.font);
    entries().erase(it);
}

} // namespace dialogs
