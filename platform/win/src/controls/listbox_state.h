// One list box's state beside its item model, and the operations its
// message handling, drawing and input share; one state per window.
#pragma once

#include "controls/listbox_model.h"
#include "win/user.h"

#include <functional>
#include <vector>

namespace controls {

// Who hears of a list box: the window that gets WM_COMMAND and the
// owner-draw messages, and what those messages name. A combo box installs
// itself as the owner of its list.
struct ListOwner {
    HWND window { 0 };
    HWND item_window { 0 };         // hwndItem of the owner-draw structures
    UINT ctl_type { ODT_LISTBOX };
    UINT ctl_id { 0 };
    // In place of WM_COMMAND to `window`, when set.
    std::function<void(int code)> notify;
    // A drop-down list: the mouse outside it or a finished choice ends it
    // (true: the choice stands).
    std::function<void(bool accept)> end_drop;
    // The mouse that opened a drop-down list was let go of.
    std::function<void()> released;
};

// The timer id a list's held drag scrolls by.
constexpr UINT k_drag_timer = 1;

struct ListBox {
    explicit ListBox(HWND h, DWORD style);

    HWND hwnd;
    DWORD style;
    ListModel model;
    ListOwner owner;
    int item_height { 16 };         // every item's, unless variable
    int char_width { 8 };           // the font's average, one step sideways
    int top { 0 };                  // first item shown
    int column_width { 0 };         // multi-column lists
    int horizontal_extent { 0 };    // pixels the items are wide, for the bar
    int x_offset { 0 };             // pixels scrolled to the left
    std::vector<int> tab_stops;     // pixels from the text's start
    bool redraw { true };
    bool focused { false };
    bool sizing { false };          // the list is fitting its own size or bars
    // The mouse is held down over the list: the selection follows it.
    bool tracking { false };
    bool track_state { true };      // what the drag sets the items it covers to
    std::vector<bool> track_base;   // the selection the drag starts from
    POINT drag_point {};            // where the mouse is held outside the list
    bool drag_timer { false };      // scrolling on while it is held there

    bool has_strings() const;
    bool owner_draw() const { return (style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0; }
    bool variable() const { return (style & LBS_OWNERDRAWVARIABLE) != 0; }
    bool multicolumn() const { return (style & LBS_MULTICOLUMN) != 0; }
};

// The state of a list-box window, nullptr for any other window.
ListBox* listbox_of(HWND hwnd);

// ---- notifying (listbox.cpp) --------------------------------------------------
void notify(ListBox& lb, int code);
// LBN_ notifications that only LBS_NOTIFY lists send.
void notify_if_asked(ListBox& lb, int code);

// ---- geometry and scrolling (listbox_layout.cpp) ---------------------------------
int item_height_of(const ListBox& lb, int index);
// An item's rectangle in client coordinates, shown or not.
RECT item_rect(const ListBox& lb, int index);
// The item under a client point, or -1 where there is none.
int item_at(const ListBox& lb, POINT pt);
// Items per column that fit whole (at least 1).
int rows_per_page(const ListBox& lb);
// The greatest top index that still fills the list.
int last_top(const ListBox& lb);
void set_top(ListBox& lb, int top);
void make_visible(ListBox& lb, int index);
void update_scroll_bars(ListBox& lb);
// Scroll-bar messages sent to the list itself.
void scroll(ListBox& lb, bool vertical, int code, int pos);
// The list's height cut to whole items, unless LBS_NOINTEGRALHEIGHT.
void fit_integral_height(ListBox& lb);

// ---- drawing (listbox_paint.cpp) ---------------------------------------------------
void paint(ListBox& lb, HDC dc, const RECT& area);
// Draws one item now (selection or focus changed): owner-drawn lists get
// WM_DRAWITEM with `action`.
void draw_item_now(ListBox& lb, int index, UINT action);
// Everything again, at the next paint.
void invalidate(ListBox& lb);

// ---- selection changes the user makes or the messages ask (listbox.cpp) ------------
// The selection as it is, for redrawing what changed.
std::vector<bool> selection_of(const ListBox& lb);
// Redraws the items whose selection differs from `before`; true if any did.
bool redraw_changes(ListBox& lb, const std::vector<bool>& before);
// Moves the caret, redrawing the focus rectangle, and shows the item.
void move_caret(ListBox& lb, int index, bool show = true);

// ---- input (listbox_input.cpp) -----------------------------------------------------
void mouse_press(ListBox& lb, POINT pt, WPARAM keys, bool double_click);
void mouse_move(ListBox& lb, POINT pt);
void mouse_release(ListBox& lb, POINT pt);
// The timer of a drag held above or below the list: one more item scrolled.
void drag_tick(ListBox& lb);
// The mouse is let go of: capture and the drag's timer end.
void end_tracking(ListBox& lb);
void key_down(ListBox& lb, WPARAM vk);
void char_typed(ListBox& lb, char ch);

} // namespace controls
