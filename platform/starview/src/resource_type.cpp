// The names of the resource kinds, as failure reports give them.
#include "starview/resource_type.h"

// Gives the readable name of a resource kind, which MissingResource::Text puts into its message:
// kind menu with id 7 and no module name reads "Resource menu 7 not found in the program."
const char* ResourceTypeName(ResourceType type) {
    switch (type) {
    // An id that was never given a kind still gets a usable word.
    case ResourceType::none:
        return "resource";
    case ResourceType::string:
        return "string";
    case ResourceType::bitmap:
        return "bitmap";
    case ResourceType::icon:
        return "icon";
    case ResourceType::menu:
        return "menu";
    case ResourceType::accelerator:
        return "accelerator table";
    case ResourceType::work_window:
        return "work window";
    case ResourceType::modal_dialog:
        return "modal dialog";
    case ResourceType::modeless_dialog:
        return "modeless dialog";
    case ResourceType::push_button:
        return "push button";
    case ResourceType::ok_button:
        return "OK button";
    case ResourceType::cancel_button:
        return "cancel button";
    case ResourceType::help_button:
        return "help button";
    case ResourceType::check_box:
        return "check box";
    case ResourceType::edit:
        return "edit";
    case ResourceType::multi_line_edit:
        return "multi-line edit";
    case ResourceType::fixed_text:
        return "fixed text";
    case ResourceType::group_box:
        return "group box";
    case ResourceType::list_box:
        return "list box";
    case ResourceType::multi_list_box:
        return "multi-selection list box";
    case ResourceType::spin_button:
        return "spin button";
    }
    // Reached for a value that matches no enumerator. Keeping it outside the switch, with no
    // default label, lets a compiler warn when a new kind has no name here.
    return "resource";
}
