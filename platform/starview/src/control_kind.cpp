// Control kinds from window class and style: push-style buttons are push,
// OK, cancel and help buttons; an edit is multi-line by its style, a list
// box multi-selection by its style.
#include "control_kind.h"

#include "win/kernel.h"

#include <cstdint>
#include <initializer_list>

namespace {

// The style bits of the window system's button, edit, static and list box
// classes that tell the kinds apart.
constexpr DWORD BUTTON_TYPE_MASK = 0x000F;
constexpr DWORD BUTTON_PUSH = 0x0, BUTTON_DEFAULT_PUSH = 0x1, BUTTON_CHECK = 0x2, BUTTON_AUTO_CHECK = 0x3,
                BUTTON_3STATE = 0x5, BUTTON_AUTO_3STATE = 0x6, BUTTON_GROUP_BOX = 0x7;
constexpr DWORD EDIT_MULTILINE = 0x0004;
constexpr DWORD STATIC_TYPE_MASK = 0x000F;
constexpr DWORD STATIC_LEFT = 0x0, STATIC_CENTER = 0x1, STATIC_RIGHT = 0x2, STATIC_SIMPLE = 0xB,
                STATIC_LEFT_NO_WRAP = 0xC;
constexpr DWORD LIST_MULTIPLE = 0x0008, LIST_EXTENDED = 0x0800;

bool is_class(const res::DialogControl& control, const char* name) {
    return control.class_name && lstrcmpi(control.class_name, name) == 0;
}

bool type_among(DWORD type, std::initializer_list<DWORD> types) {
    for (DWORD t : types)
        if (t == type)
            return true;
    return false;
}

} // namespace

bool ControlIsOfType(const res::DialogControl& control, ResourceType type) {
    const DWORD button = control.style & BUTTON_TYPE_MASK;
    const bool multiple = control.style & (LIST_MULTIPLE | LIST_EXTENDED);
    switch (type) {
    case ResourceType::push_button:
    case ResourceType::ok_button:
    case ResourceType::cancel_button:
    case ResourceType::help_button:
        return is_class(control, "BUTTON") && type_among(button, { BUTTON_PUSH, BUTTON_DEFAULT_PUSH });
    case ResourceType::check_box:
        return is_class(control, "BUTTON") &&
               type_among(button, { BUTTON_CHECK, BUTTON_AUTO_CHECK, BUTTON_3STATE, BUTTON_AUTO_3STATE });
    case ResourceType::group_box:
        return is_class(control, "BUTTON") && button == BUTTON_GROUP_BOX;
    case ResourceType::edit:
        return is_class(control, "EDIT") && !(control.style & EDIT_MULTILINE);
    case ResourceType::multi_line_edit:
        return is_class(control, "EDIT") && (control.style & EDIT_MULTILINE);
    case ResourceType::fixed_text:
        return is_class(control, "STATIC") &&
               type_among(control.style & STATIC_TYPE_MASK,
                          { STATIC_LEFT, STATIC_CENTER, STATIC_RIGHT, STATIC_SIMPLE, STATIC_LEFT_NO_WRAP });
    case ResourceType::list_box:
        return is_class(control, "LISTBOX") && !multiple;
    case ResourceType::multi_list_box:
        return is_class(control, "LISTBOX") && multiple;
    case ResourceType::spin_button:
        return is_class(control, SPIN_BUTTON_CLASS);
    default:
        return false;
    }
}
