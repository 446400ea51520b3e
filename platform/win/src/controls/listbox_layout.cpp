// Where a list box's items lie: rows and columns, the first item shown,
// the window scroll bars that move it, and the height cut to whole items.
#include "controls/listbox_state.h"

#include <algorithm>

namespace controls {

namespace {

// GetClientRect gives a rectangle whose left and top are 0, so right and bottom serve as the width
// and height in the helpers below.
RECT client_of(const ListBox& lb) {
    RECT r;
    GetClientRect(lb.hwnd, &r);
    return r;
}

int client_height(const ListBox& lb) { return client_of(lb).bottom; }
int client_width(const ListBox& lb) { return client_of(lb).right; }

// At least 1, because the callers divide by it to find a column.
int column_width_of(const ListBox& lb) { return std::max(1, lb.column_width); }

// Counts whole columns only, since the division drops a partly visible one, but gives 1 even when
// the window is narrower than a column.
int columns_shown(const ListBox& lb) { return std::max(1, client_width(lb) / column_width_of(lb)); }

// The top index at or after which the items from `top` on fit the client
// height in a list of variable height.
int variable_last_top(const ListBox& lb) {
    // Walks back from the end, taking items while they still fit. With heights 20, 30, 40 and a
    // client height of 75, the last two use 70 and the first no longer fits, so the result is 1.
    int room = client_height(lb);
    int top = lb.model.count();
    while (top > 0 && room - item_height_of(lb, top - 1) >= 0) {
        room -= item_height_of(lb, top - 1);
        --top;
    }
    // When even the last item is taller than the window the walk stops at once with top equal to
    // the count. The cap brings it back to the last item, and an empty list gives 0.
    return std::min(top, std::max(0, lb.model.count() - 1));
}

} // namespace

// The item's own height counts only in a variable-height list and for a valid index; otherwise the
// common height applies. The minimum of 1 keeps the loops that add up heights moving forward.
int item_height_of(const ListBox& lb, int index) {
    if (lb.variable() && lb.model.valid(index))
        return std::max(1, lb.model.item(index).height);
    return std::max(1, lb.item_height);
}

// Whole rows that fit, at least 1 so that callers can divide by it. In a variable-height list the
// answer depends on lb.top, because it counts from the item shown first, and it changes as the
// list scrolls.
int rows_per_page(const ListBox& lb) {
    int height = client_height(lb);
    if (!lb.variable())
        return std::max(1, height / std::max(1, lb.item_height));
    int rows = 0;
    for (int i = lb.top; i < lb.model.count(); ++i) {
        height -= item_height_of(lb, i);
        if (height < 0)
            break;
        ++rows;
    }
    return std::max(1, rows);
}

int last_top(const ListBox& lb) {
    int count = lb.model.count();
    if (lb.variable())
        return variable_last_top(lb);
    int rows = rows_per_page(lb);
    if (lb.multicolumn()) {
        // Rounds up to count a partly filled last column. With 10 items, 4 rows and 2 columns
        // shown there are 3 columns, so the last top is (3 - 2) * 4 = 4.
        int columns = (count + rows - 1) / rows;
        return std::max(0, columns - columns_shown(lb)) * rows;
    }
    return std::max(0, count - rows);
}

RECT item_rect(const ListBox& lb, int index) {
    RECT client = client_of(lb);
    if (lb.multicolumn()) {
        int rows = rows_per_page(lb);
        // Columns are counted from the one lb.top lies in. With 4 rows and top 4, item 9 is in
        // column 2 - 1 = 1, row 1; items before the top get a negative x.
        int column = index / rows - lb.top / rows, row = index % rows;
        int x = column * column_width_of(lb), y = row * lb.item_height;
        return RECT { x, y, x + column_width_of(lb), y + lb.item_height };
    }
    int y = 0;
    if (lb.variable()) {
        for (int i = lb.top; i < index; ++i)
            y += item_height_of(lb, i);
        // An item above the top gets a negative y, the sum of the heights from it up to the top.
        // Only one of these two loops runs for a given index.
        for (int i = index; i < lb.top; ++i)
            y -= item_height_of(lb, i);
    } else {
        y = (index - lb.top) * lb.item_height;
    }
    // A row is at least as wide as the client area, and wider when the horizontal extent is; the
    // whole row then moves left by x_offset.
    int width = std::max<int>(client.right, lb.horizontal_extent);
    return RECT { -lb.x_offset, y, width - lb.x_offset, y + item_height_of(lb, index) };
}

int item_at(const ListBox& lb, POINT pt) {
    if (lb.multicolumn()) {
        int rows = rows_per_page(lb);
        // A strip below the last whole row belongs to no item. Without the row check, a point
        // there would be taken for an item at the head of the next column.
        if (pt.x < 0 || pt.y < 0 || pt.y / lb.item_height >= rows)
            return -1;
        int index = lb.top + (pt.x / column_width_of(lb)) * rows + pt.y / lb.item_height;
        return lb.model.valid(index) ? index : -1;
    }
    // Needed before the division: -5 / 20 is 0 in C++, which would report the top item for a point
    // above the list.
    if (pt.y < 0)
        return -1;
    if (!lb.variable()) {
        int index = lb.top + pt.y / std::max(1, lb.item_height);
        return lb.model.valid(index) ? index : -1;
    }
    int y = 0;
    for (int i = lb.top; i < lb.model.count(); ++i) {
        y += item_height_of(lb, i);
        if (pt.y < y)
            return i;
    }
    return -1;
}

// Out-of-range values are clamped, so callers may pass lb.top - 1 or a whole page too far.
void set_top(ListBox& lb, int top) {
    top = std::clamp(top, 0, last_top(lb));
    // The top of a multicolumn list has to start a column, as item_rect and item_at count rows
    // from it. With 4 rows, a top of 6 becomes 4.
    if (lb.multicolumn())
        top -= top % rows_per_page(lb);
    if (top == lb.top)
        return;
    lb.top = top;
    invalidate(lb);
    if (lb.redraw)
        update_scroll_bars(lb);
}

// Scrolls no further than needed: an item above the view becomes the top, one below it ends up at
// the bottom, and one already in full view moves nothing.
void make_visible(ListBox& lb, int index) {
    if (!lb.model.valid(index))
        return;
    if (lb.multicolumn()) {
        int rows = rows_per_page(lb);
        int first = lb.top / rows, column = index / rows, shown = columns_shown(lb);
        if (column < first)
            set_top(lb, column * rows);
        else if (column >= first + shown)
            set_top(lb, (column - shown + 1) * rows);
        return;
    }
    if (index < lb.top) {
        set_top(lb, index);
        return;
    }
    int top = lb.top, height = client_height(lb);
    auto bottom_of = [&](int t) {
        int y = 0;
        for (int i = t; i <= index; ++i)
            y += item_height_of(lb, i);
        return y;
    };
    // Drops items from the top until the bottom edge of `index` fits. With height 50 and items of
    // 20, showing item 3 from top 0 needs 80, then 60, then 40, so the top becomes 2. An item
    // taller than the window stops the loop as the top itself.
    while (top < index && bottom_of(top) > height)
        ++top;
    set_top(lb, top);
}

// Showing or hiding a bar resizes the client area, which can lead back here while the bars are
// being set; the sizing flag makes such a nested call return at once.
void update_scroll_bars(ListBox& lb) {
    if (lb.sizing)
        return;
    lb.sizing = true;
    bool keep = (lb.style & LBS_DISABLENOSCROLL) != 0;
    auto show = [&](int bar, int max, int pos) {
        if (max > 0) {
            SetScrollRange(lb.hwnd, bar, 0, max, FALSE);
            SetScrollPos(lb.hwnd, bar, pos, TRUE);
            EnableScrollBar(lb.hwnd, bar, ESB_ENABLE_BOTH);
        } else if (keep) {
            // An empty range would hide the bar, so a list that keeps its bar gets the dummy range
            // 0 to 1 and is disabled instead.
            SetScrollRange(lb.hwnd, bar, 0, 1, FALSE);
            SetScrollPos(lb.hwnd, bar, 0, FALSE);
            EnableScrollBar(lb.hwnd, bar, ESB_DISABLE_BOTH);
        } else {
            SetScrollRange(lb.hwnd, bar, 0, 0, TRUE);
        }
    };
    // Twice: a bar that comes or goes changes the room the other has.
    for (int pass = 0; pass < 2; ++pass) {
        if ((lb.style & WS_VSCROLL) && !lb.multicolumn())
            show(SB_VERT, last_top(lb), lb.top);
        if (lb.style & WS_HSCROLL) {
            if (lb.multicolumn()) {
                int rows = rows_per_page(lb);
                // The horizontal bar of a multicolumn list counts columns, not items; scroll
                // multiplies the position back.
                show(SB_HORZ, last_top(lb) / rows, lb.top / rows);
            } else {
                int room = std::max(0, lb.horizontal_extent - client_width(lb));
                // A wider window leaves less to scroll, so the offset is cut before it is shown as
                // the position.
                lb.x_offset = std::min(lb.x_offset, room);
                show(SB_HORZ, room, lb.x_offset);
            }
        }
    }
    lb.top = std::min(lb.top, last_top(lb));
    lb.sizing = false;
}

void scroll(ListBox& lb, bool vertical, int code, int pos) {
    bool by_items = vertical || lb.multicolumn();
    int step = 1, page = 1, now = 0, max = 0;
    if (by_items) {
        int rows = rows_per_page(lb);
        step = lb.multicolumn() ? rows : 1;
        // A page in a single column is one row less than what fits, so one row stays in view: with
        // 5 rows it moves by 4. A multicolumn page moves by the full number of columns shown.
        page = lb.multicolumn() ? rows * columns_shown(lb) : std::max(1, rows - 1);
        now = lb.top;
        max = last_top(lb);
        // Turns a thumb position in columns into an item index: column 3 with 4 rows is item 12.
        // For a vertical bar the step is 1 and nothing changes.
        pos *= step;
    } else {
        step = lb.char_width;
        page = std::max(1, client_width(lb));
        now = lb.x_offset;
        max = std::max(0, lb.horizontal_extent - client_width(lb));
    }
    int next = now;
    switch (code) {
    case SB_LINEUP: next = now - step; break;
    case SB_LINEDOWN: next = now + step; break;
    case SB_PAGEUP: next = now - page; break;
    case SB_PAGEDOWN: next = now + page; break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: next = pos; break;
    case SB_TOP: next = 0; break;
    case SB_BOTTOM: next = max; break;
    default: return;
    }
    // set_top clamps the item index and updates the bars; the pixel offset below has to do both
    // for itself.
    if (by_items) {
        set_top(lb, next);
        return;
    }
    next = std::clamp(next, 0, max);
    if (next != lb.x_offset) {
        lb.x_offset = next;
        invalidate(lb);
        SetScrollPos(lb.hwnd, SB_HORZ, next, TRUE);
    }
}

void fit_integral_height(ListBox& lb) {
    if ((lb.style & LBS_NOINTEGRALHEIGHT) || lb.variable() || lb.sizing)
        return;
    RECT window, client = client_of(lb);
    GetWindowRect(lb.hwnd, &window);
    // Rounds down to whole rows, but a window shorter than one row grows to hold one. A client
    // height of 105 with rows of 20 gives 5 rows and 100.
    int rows = std::max(1, client.bottom / std::max(1, lb.item_height));
    int want = rows * lb.item_height;
    if (want == client.bottom)
        return;
    lb.sizing = true;
    // SetWindowPos takes the outer height, so whatever lies outside the client area, borders and a
    // horizontal bar included, is added back.
    int frame = (window.bottom - window.top) - client.bottom;
    SetWindowPos(lb.hwnd, 0, 0, 0, window.right - window.left, want + frame, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    lb.sizing = false;
}

} // namespace controls
