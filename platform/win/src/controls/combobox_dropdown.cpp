// A combo box's list: dropping it down over the screen and closing it with
// its notifications, the list's selection shown in the field, the edit's
// text finding its item, and the keys that open, close and move the list.
#include "controls/combobox_state.h"

#include "controls/control_common.h"
#include "controls/listbox_state.h"

#include <string>

namespace controls {

namespace {

// The function keys have consecutive codes: 0x70 for F1 plus 3 gives 0x73.
constexpr WPARAM k_vk_f4 = VK_F1 + 3;

int current(const ComboBox& cb) { return static_cast<int>(SendMessage(cb.list, LB_GETCURSEL, 0, 0)); }

void set_current(ComboBox& cb, int index) { SendMessage(cb.list, LB_SETCURSEL, static_cast<WPARAM>(index), 0); }

std::string item_text(const ComboBox& cb, int index) {
    LRESULT len = SendMessage(cb.list, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
    if (len < 0)
        return {};
    // One byte more than the length, for the terminator LB_GETTEXT writes; the text is then cut
    // back to it.
    std::string text(static_cast<std::size_t>(len) + 1, '\0');
    SendMessage(cb.list, LB_GETTEXT, static_cast<WPARAM>(index), FarPtr(text.data()));
    text.resize(std::char_traits<char>::length(text.c_str()));
    return text;
}

bool is_move_key(const ComboBox& cb, WPARAM vk) {
    switch (vk) {
    case VK_UP:
    case VK_DOWN:
    case VK_PRIOR:
    case VK_NEXT: return true;
    // In an edit these move the caret, unless the list is down.
    case VK_HOME:
    case VK_END:
    case VK_LEFT:
    case VK_RIGHT: return !cb.has_edit() || cb.dropped;
    default: return false;
    }
}

} // namespace

RECT dropped_rect(const ComboBox& cb) {
    // As high as the list is: it cuts the height it is given to whole items.
    RECT r, list;
    GetWindowRect(cb.hwnd, &r);
    GetWindowRect(cb.list, &list);
    // The list hangs from the field's lower edge: for a combo at y 100 with a field 22 high and a
    // list of 98, it runs from 122 to 220.
    int top = r.top + cb.field.bottom;
    return RECT { r.left, top, r.right, top + (list.bottom - list.top) };
}

void open_list(ComboBox& cb, bool mouse_held) {
    if (cb.kind == ComboKind::simple || cb.dropped)
        return;
    HWND combo = cb.hwnd;
    // The parent is told first so that it can fill the list before its selection and height are
    // read. Its handler may also destroy the combo or open the list, so the handle is kept apart
    // from cb and both are checked afterwards.
    notify_parent(combo, CBN_DROPDOWN);
    if (!combobox_of(combo) || cb.dropped)
        return;
    // Kept for close_list, which goes back to it on a cancel.
    cb.selection_at_drop = current(cb);
    RECT r = dropped_rect(cb);
    SetWindowPos(cb.list, HWND_TOP, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_SHOWWINDOW | SWP_NOACTIVATE);
    cb.dropped = true;
    if (ListBox* lb = listbox_of(cb.list)) {
        lb->tracking = mouse_held;
        make_visible(*lb, current(cb));
    }
    // With the capture the list also gets clicks outside itself while it is down.
    SetCapture(cb.list);
    redraw_field(cb);
}

void close_list(ComboBox& cb, bool accept) {
    if (!cb.dropped)
        return;
    // Cleared before any call that can lead back here, so a nested close returns at once and the
    // parent is not notified twice.
    cb.dropped = false;
    cb.button_pushed = false;
    if (ListBox* lb = listbox_of(cb.list))
        lb->tracking = false;
    if (GetCapture() == cb.list)
        ReleaseCapture();
    ShowWindow(cb.list, SW_HIDE);
    HWND combo = cb.hwnd;
    if (accept) {
        notify_parent(combo, CBN_SELENDOK);
    } else {
        // Moving through an open list changes its selection at once. Opened at 2, moved to 5 and
        // cancelled, it is set back to 2, and CBN_SELCHANGE is sent by hand because LB_SETCURSEL
        // does not report.
        if (current(cb) != cb.selection_at_drop) {
            set_current(cb, cb.selection_at_drop);
            show_selection(cb);
            notify_parent(combo, CBN_SELCHANGE);
        }
        if (combobox_of(combo))
            notify_parent(combo, CBN_SELENDCANCEL);
    }
    // A handler of the notifications above may have destroyed the combo, and cb with it.
    if (!combobox_of(combo))
        return;
    if (cb.edit && accept)
        SendMessage(cb.edit, EM_SETSEL, 0, MAKELPARAM(0, -1));
    redraw_field(cb);
    notify_parent(combo, CBN_CLOSEUP);
}

void show_selection(ComboBox& cb) {
    if (!cb.edit) {
        redraw_field(cb);
        return;
    }
    // Items without strings have no text to give the edit, so it is left alone.
    if (!cb.has_strings())
        return;
    int sel = current(cb);
    std::string text = sel >= 0 ? item_text(cb, sel) : std::string();
    // Keeps the edit's own notifications from being taken for typing, which would run edit_changed
    // and alter the selection just shown.
    cb.setting_text = true;
    SetWindowText(cb.edit, text.c_str());
    SendMessage(cb.edit, EM_SETSEL, 0, MAKELPARAM(0, -1));
    cb.setting_text = false;
}

void list_event(ComboBox& cb, int code) {
    HWND combo = cb.hwnd;
    switch (code) {
    case LBN_SELCHANGE:
        // The field is brought up to date first, so a parent that reads the text in its handler
        // gets the new item.
        show_selection(cb);
        notify_parent(combo, CBN_SELCHANGE);
        break;
    case LBN_DBLCLK: notify_parent(combo, CBN_DBLCLK); break;
    case LBN_ERRSPACE: notify_parent(combo, static_cast<WORD>(CBN_ERRSPACE)); break;
    default: break;
    }
}

void edit_changed(ComboBox& cb) {
    // The item the text starts, shown in an open list; closed, none.
    int match = -1;
    // With "Apple" and "Orange" in an open list, typing "Or" selects index 1 and scrolls it to the
    // top. Empty text, or a closed list, leaves match at -1, which clears the selection.
    if (cb.dropped) {
        int len = GetWindowTextLength(cb.edit);
        std::string text(static_cast<std::size_t>(len) + 1, '\0');
        GetWindowText(cb.edit, text.data(), len + 1);
        text.resize(static_cast<std::size_t>(len));
        if (!text.empty())
            match = static_cast<int>(SendMessage(cb.list, LB_FINDSTRING, static_cast<WPARAM>(-1), FarPtr(text.c_str())));
    }
    set_current(cb, match);
    if (match >= 0)
        SendMessage(cb.list, LB_SETTOPINDEX, static_cast<WPARAM>(match), 0);
}

// Returns true when the key is used up and the caller must not pass it on.
bool combo_key(ComboBox& cb, UINT msg, WPARAM vk) {
    bool alt = msg == WM_SYSKEYDOWN;
    if ((alt && (vk == VK_DOWN || vk == VK_UP)) || (!alt && vk == k_vk_f4)) {
        if (cb.dropped)
            close_list(cb, true);
        else
            open_list(cb, false);
        // A simple combo has nothing to drop, so its key goes on to the usual handling.
        return cb.kind != ComboKind::simple;
    }
    if (alt)
        return false;
    if (cb.dropped && (vk == VK_RETURN || vk == VK_ESCAPE)) {
        close_list(cb, vk == VK_RETURN);
        return true;
    }
    if (!is_move_key(cb, vk))
        return false;
    // The list moves its own selection, hidden or not, and reports back through list_event, which
    // updates the field and tells the parent.
    SendMessage(cb.list, WM_KEYDOWN, vk, 0);
    return true;
}

} // namespace controls
