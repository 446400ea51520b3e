// The table of the classes every program has; a class is registered for the
// process the first time a window of it is made or its information asked.
#include "user/system_classes.h"

#include "menus/popup_window.h"

#include <vector>

namespace user {

std::span<const SystemClass> system_classes() {
    static const std::vector<SystemClass> classes = {
        { "#32768", menus::popup_proc, CS_SAVEBITS, 0, IDC_ARROW, COLOR_MENU + 1 },
    };
    return classes;
}

} // namespace user
