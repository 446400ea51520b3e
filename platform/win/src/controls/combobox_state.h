// One combo box's state: its kind, its edit and list children, where its
// field and arrow button lie, and whether its list is dropped down; and
// the operations its messages, drawing and drop-down share.
#pragma once

#include "win/user.h"

namespace controls {

enum class ComboKind { simple, dropdown, droplist };

struct ComboBox {
    ComboBox(HWND h, DWORD s);

    HWND hwnd;
    DWORD style;
    ComboKind kind;
    HWND edit { 0 };                // CBS_SIMPLE and CBS_DROPDOWN
    HWND list { 0 };                // a child (simple) or a pop-up (the others)
    WNDPROC edit_proc { nullptr };  // the edit's own procedure under ours
    int item_height { 16 };         // the field's inside (CB_SETITEMHEIGHT -1)
    int list_height { 0 };          // the dropped list's height
    RECT field {};                  // client coordinates, border included
    RECT button {};                 // empty for CBS_SIMPLE
    bool dropped { false };
    bool focused { false };         // the combo or its edit has the focus
    bool button_pushed { false };
    bool setting_text { false };    // the combo itself is changing the edit
    int selection_at_drop { -1 };

    bool has_edit() const { return kind != ComboKind::droplist; }
    bool owner_draw() const { return (style & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) != 0; }
    bool has_strings() const { return !owner_draw() || (style & CBS_HASSTRINGS); }
};

ComboBox* combobox_of(HWND hwnd);

// ---- drawing and layout (combobox_paint.cpp) ---------------------------------------
// The field's total height, border included.
int field_height(const ComboBox& cb);
// Places the field, the button and the children for the combo's size.
void lay_out(ComboBox& cb);
void paint(ComboBox& cb, HDC dc);
// Draws the field again (the selection or the focus changed).
void redraw_field(ComboBox& cb);

// ---- the list and its selection (combobox_dropdown.cpp) ------------------------------
void open_list(ComboBox& cb, bool mouse_held);
// Closes a dropped list: accepted, the choice stands; else the selection
// it had when it opened comes back.
void close_list(ComboBox& cb, bool accept);
// The list's selection shown in the edit or the field.
void show_selection(ComboBox& cb);
// What the list tells its combo (LBN_ codes).
void list_event(ComboBox& cb, int code);
// The user changed the edit's text.
void edit_changed(ComboBox& cb);
// Keys of the combo or its edit; true when the combo took the key.
bool combo_key(ComboBox& cb, UINT msg, WPARAM vk);
// The dropped list's place on the screen.
RECT dropped_rect(const ComboBox& cb);

} // namespace controls
