// The table of the classes every program has; a class is registered for the
// process the first time a window of it is made or its information asked.
#include "user/system_classes.h"

#include "controls/edit_control.h"
#include "controls/button.h"
#include "controls/scrollbar.h"
#include "controls/static.h"
#include "controls/combobox.h"
#include "controls/listbox.h"
#include "menus/popup_window.h"

#include <vector>

namespace user {

std::span<const SystemClass> system_classes() {
    static const std::vector<SystemClass> classes = {
        { "#32770", DefDlgProc, 0, DLGWINDOWEXTRA, IDC_ARROW, 0 },
        { "EDIT", controls::edit_window_proc, CS_DBLCLKS, 0, IDC_IBEAM, 0 },
        { "BUTTON", controls::button_proc, CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, 0, IDC_ARROW, 0 },
        { "STATIC", controls::static_proc, CS_HREDRAW | CS_VREDRAW, 0, IDC_ARROW, 0 },
        { "SCROLLBAR", controls::scroll_bar_proc, CS_HREDRAW | CS_VREDRAW, 0, IDC_ARROW, 0 },
        { "LISTBOX", controls::listbox_proc, CS_DBLCLKS, 0, IDC_ARROW, 0 },
        { "ComboLBox", controls::listbox_proc, CS_DBLCLKS | CS_SAVEBITS, 0, IDC_ARROW, 0 },
        { "COMBOBOX", controls::combobox_proc, CS_DBLCLKS, 0, IDC_ARROW, 0 },
        { "#32768", menus::popup_proc, CS_SAVEBITS, 0, IDC_ARROW, COLOR_MENU + 1 },
    };
    return classes;
}

} // namespace user
