// What a list box does with the mouse and the keyboard: clicks and drags
// for each selection kind (Shift ranges and Ctrl toggles in extended
// lists), double clicks, arrows, pages, Home/End, Space and typed letters;
// and a combo box's dropped list, which ends on a choice or a click away.
#include "controls/listbox_state.h"

#include <algorithm>

namespace controls {

namespace {

bool key_down_now(int vk) { return GetKeyState(vk) < 0; }

// Whether the list is still there after its parent heard of a change (a
// parent may destroy it then).
bool still_there(HWND hwnd, const ListBox& lb) { return listbox_of(hwnd) == &lb; }

// Changes the selection as `change` does, moves the caret, redraws what
// changed and tells a notifying parent.
template <typename Change>
void select_by_user(ListBox& lb, int caret, Change change) {
    std::vector<bool> before = selection_of(lb);
    change();
    move_caret(lb, caret);
    if (redraw_changes(lb, before))
        notify_if_asked(lb, LBN_SELCHANGE);
}

// An extended selection: `base` with anchor..index set to `state`.
void apply_range(ListBox& lb, const std::vector<bool>& base, int index, bool state) {
    for (int i = 0; i < lb.model.count(); ++i)
        lb.model.set_selected(i, i < static_cast<int>(base.size()) && base[static_cast<std::size_t>(i)]);
    int anchor = lb.model.valid(lb.model.anchor()) ? lb.model.anchor() : index;
    lb.model.set_range(anchor, index, state);
}

void press_extended(ListBox& lb, int index, bool ctrl, bool shift) {
    std::vector<bool> base = ctrl ? selection_of(lb) : std::vector<bool>(static_cast<std::size_t>(lb.model.count()), false);
    if (!shift || !lb.model.valid(lb.model.anchor()))
        lb.model.set_anchor(shift && lb.model.valid(lb.model.caret()) ? lb.model.caret() : index);
    int anchor = lb.model.anchor();
    bool state = !ctrl || (shift ? base[static_cast<std::size_t>(anchor)] : !base[static_cast<std::size_t>(index)]);
    lb.track_base = base;
    lb.track_state = state;
    select_by_user(lb, index, [&] { apply_range(lb, base, index, state); });
}

// Moves to `index` the way the keyboard does in each selection kind.
void key_move(ListBox& lb, int index, bool ctrl, bool shift) {
    switch (lb.model.kind()) {
    case SelectionKind::single:
        select_by_user(lb, index, [&] { lb.model.select_single(index); });
        break;
    case SelectionKind::multiple:
        move_caret(lb, index);
        break;
    case SelectionKind::extended:
        if (shift) {
            if (!lb.model.valid(lb.model.anchor()))
                lb.model.set_anchor(std::max(0, lb.model.caret()));
            std::vector<bool> none(static_cast<std::size_t>(lb.model.count()), false);
            select_by_user(lb, index, [&] { apply_range(lb, ctrl ? selection_of(lb) : none, index, true); });
        } else if (ctrl) {
            move_caret(lb, index);
        } else {
            lb.model.set_anchor(index);
            select_by_user(lb, index, [&] { lb.model.select_only(index); });
        }
        break;
    }
}

// The item the mouse is over while dragging, scrolling when it is above or
// below the list.
int tracked_item(ListBox& lb, POINT pt) {
    RECT client;
    GetClientRect(lb.hwnd, &client);
    int n = lb.model.count();
    if (n == 0)
        return -1;
    if (!lb.multicolumn()) {
        if (pt.y < 0) {
            set_top(lb, lb.top - 1);
            return lb.top;
        }
        if (pt.y >= client.bottom) {
            set_top(lb, lb.top + 1);
            return std::min(n - 1, lb.top + rows_per_page(lb) - 1);
        }
        pt.x = std::clamp<LONG>(pt.x, 0, client.right - 1);
    }
    int index = item_at(lb, pt);
    return index >= 0 ? index : (pt.y >= 0 ? n - 1 : -1);
}

bool in_client(const ListBox& lb, POINT pt) {
    RECT client;
    GetClientRect(lb.hwnd, &client);
    return PtInRect(&client, pt) != FALSE;
}

// A press on a dropped list: an item, its scroll bar, or away from it.
void drop_press(ListBox& lb, POINT pt) {
    if (in_client(lb, pt)) {
        lb.tracking = true;
        int index = item_at(lb, pt);
        if (index >= 0)
            select_by_user(lb, index, [&] { lb.model.select_single(index); });
        return;
    }
    POINT screen = pt;
    ClientToScreen(lb.hwnd, &screen);
    RECT window;
    GetWindowRect(lb.hwnd, &window);
    if (!PtInRect(&window, screen)) {
        lb.owner.end_drop(false);
        return;
    }
    // The list's own scroll bar tracks the mouse itself, then the list
    // takes the mouse back.
    LRESULT hit = SendMessage(lb.hwnd, WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y));
    DefWindowProc(lb.hwnd, WM_NCLBUTTONDOWN, static_cast<WPARAM>(hit), MAKELPARAM(screen.x, screen.y));
    if (IsWindowVisible(lb.hwnd))
        SetCapture(lb.hwnd);
}

} // namespace

void mouse_press(ListBox& lb, POINT pt, WPARAM keys, bool double_click) {
    if (lb.owner.end_drop) {
        drop_press(lb, pt);
        return;
    }
    // A combo box's list leaves the focus with its combo.
    HWND hwnd = lb.hwnd, focus = GetFocus();
    if (focus != lb.owner.item_window && !IsChild(lb.owner.item_window, focus))
        SetFocus(lb.owner.item_window);
    if (!still_there(hwnd, lb))
        return;
    SetCapture(hwnd);
    lb.tracking = true;
    int index = item_at(lb, pt);
    if (index >= 0) {
        switch (lb.model.kind()) {
        case SelectionKind::single:
            select_by_user(lb, index, [&] { lb.model.select_single(index); });
            break;
        case SelectionKind::multiple:
            select_by_user(lb, index, [&] { lb.model.set_selected(index, !lb.model.is_selected(index)); });
            break;
        case SelectionKind::extended:
            press_extended(lb, index, (keys & MK_CONTROL) != 0, (keys & MK_SHIFT) != 0);
            break;
        }
    }
    if (double_click && still_there(hwnd, lb))
        notify_if_asked(lb, LBN_DBLCLK);
}

void mouse_move(ListBox& lb, POINT pt) {
    if (!lb.tracking)
        return;
    if (lb.owner.end_drop) {
        int index = in_client(lb, pt) ? item_at(lb, pt) : -1;
        if (index >= 0 && index != lb.model.current())
            select_by_user(lb, index, [&] { lb.model.select_single(index); });
        return;
    }
    RECT client;
    GetClientRect(lb.hwnd, &client);
    bool outside = !lb.multicolumn() && (pt.y < 0 || pt.y >= client.bottom);
    lb.drag_point = pt;
    if (outside && !lb.drag_timer)
        lb.drag_timer = SetTimer(lb.hwnd, k_drag_timer, 50, nullptr) != 0;
    int index = tracked_item(lb, pt);
    if (index < 0 || index == lb.model.caret())
        return;
    switch (lb.model.kind()) {
    case SelectionKind::single:
        select_by_user(lb, index, [&] { lb.model.select_single(index); });
        break;
    case SelectionKind::multiple:
        break;
    case SelectionKind::extended:
        select_by_user(lb, index, [&] { apply_range(lb, lb.track_base, index, lb.track_state); });
        break;
    }
}

void drag_tick(ListBox& lb) {
    RECT client;
    GetClientRect(lb.hwnd, &client);
    if (lb.tracking && (lb.drag_point.y < 0 || lb.drag_point.y >= client.bottom)) {
        mouse_move(lb, lb.drag_point);
        return;
    }
    KillTimer(lb.hwnd, k_drag_timer);
    lb.drag_timer = false;
}

void end_tracking(ListBox& lb) {
    lb.tracking = false;
    if (lb.drag_timer)
        KillTimer(lb.hwnd, k_drag_timer);
    lb.drag_timer = false;
    if (GetCapture() == lb.hwnd)
        ReleaseCapture();
}

void mouse_release(ListBox& lb, POINT pt) {
    if (!lb.tracking)
        return;
    lb.tracking = false;
    if (lb.owner.end_drop) {
        HWND hwnd = lb.hwnd;
        if (lb.owner.released)
            lb.owner.released();
        if (!still_there(hwnd, lb))
            return;
        // A release on an item chooses it; elsewhere the list stays open.
        int index = in_client(lb, pt) ? item_at(lb, pt) : -1;
        if (index >= 0) {
            if (index != lb.model.current())
                select_by_user(lb, index, [&] { lb.model.select_single(index); });
            if (still_there(hwnd, lb))
                lb.owner.end_drop(true);
        }
        return;
    }
    end_tracking(lb);
}

void key_down(ListBox& lb, WPARAM vk) {
    int n = lb.model.count();
    if (n == 0)
        return;
    bool ctrl = key_down_now(VK_CONTROL), shift = key_down_now(VK_SHIFT);
    int caret = std::max(0, lb.model.caret());
    int rows = rows_per_page(lb);
    int across = lb.multicolumn() ? rows : 1;
    RECT client;
    GetClientRect(lb.hwnd, &client);
    int columns = std::max<int>(1, client.right / std::max(1, lb.column_width));
    int page = lb.multicolumn() ? rows * columns : std::max(1, rows - 1);
    int target = caret;
    switch (vk) {
    case VK_UP: target = caret - 1; break;
    case VK_DOWN: target = caret + 1; break;
    case VK_LEFT: target = caret - across; break;
    case VK_RIGHT: target = caret + across; break;
    case VK_PRIOR: target = caret - page; break;
    case VK_NEXT: target = caret + page; break;
    case VK_HOME: target = 0; break;
    case VK_END: target = n - 1; break;
    case VK_SPACE:
        if (lb.model.kind() == SelectionKind::multiple)
            select_by_user(lb, caret, [&] { lb.model.set_selected(caret, !lb.model.is_selected(caret)); });
        else if (lb.model.kind() == SelectionKind::extended) {
            lb.model.set_anchor(caret);
            if (ctrl)
                select_by_user(lb, caret, [&] { lb.model.set_selected(caret, !lb.model.is_selected(caret)); });
            else
                select_by_user(lb, caret, [&] { lb.model.select_only(caret); });
        }
        return;
    default: return;
    }
    // A single-selection list with nothing chosen chooses the caret item first.
    if (lb.model.kind() == SelectionKind::single && lb.model.current() < 0 && vk != VK_HOME && vk != VK_END)
        target = caret;
    key_move(lb, std::clamp(target, 0, n - 1), ctrl, shift);
}

void char_typed(ListBox& lb, char ch) {
    if (!lb.has_strings() || static_cast<unsigned char>(ch) < ' ')
        return;
    int index = lb.model.find_text(lb.model.caret(), std::string(1, ch), false);
    if (index >= 0)
        key_move(lb, index, false, false);
}

} // namespace controls
