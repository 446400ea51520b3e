// The kinds of resource a resource id is looked up as: one id may name a
// resource of each kind (a push button 90 and an edit 90 in one dialog).
#pragma once

#include <cstdint>

enum class ResourceType : std::uint8_t {
    none, // not yet given: the class that takes the id sets it
    string,
    bitmap,
    icon,
    menu,
    accelerator,
    work_window,
    modal_dialog,
    modeless_dialog,
    push_button,
    ok_button,
    cancel_button,
    help_button,
    check_box,
    edit,
    multi_line_edit,
    fixed_text,
    group_box,
    list_box,
    multi_list_box,
    spin_button,
};

// The name a failure report gives the kind ("push button", "string").
const char* ResourceTypeName(ResourceType type);

// Window class under which dialog resources hold spin buttons, which the
// window system has none of; the controls layer registers it.
constexpr const char* SPIN_BUTTON_CLASS = "SPINBUTTON";
