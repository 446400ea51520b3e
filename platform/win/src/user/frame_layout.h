// Where the parts of a window's frame lie (window coordinates): borders,
// caption, system-menu, minimise and maximise boxes, the scroll bars and
// their arrows, track and thumb (also of scroll-bar controls). Drawing, hit
// testing and scroll-bar tracking all measure with these.
#pragma once

#include "user/window_manager.h"

namespace user {

enum class FrameKind { none, border, dialog, thick };
FrameKind frame_kind(const Window& w);
// The width of the frame on each side (border, dialog or sizing frame).
int frame_edge(const Window& w);
bool has_caption(const Window& w);
// A top-level window with a menu keeps a row of SM_CYMENU under the caption.
bool has_menu_bar(const Window& w);

struct FrameLayout {
    RECT window {};     // 0, 0, width, height
    RECT client {};     // the client area
    RECT caption {};    // the caption bar without its bottom line; empty without
    RECT menu_bar {};   // the room kept for a top-level window's menu
    RECT sys_box {};    // empty where there is none
    RECT min_box {};
    RECT max_box {};
    RECT vscroll {};    // each scroll bar with the black lines around it
    RECT hscroll {};
    RECT size_corner {}; // between the two scroll bars, inside their lines
};
FrameLayout frame_layout(const Window& w);

// The parts of one scroll bar along its axis.
struct ScrollParts {
    RECT bar {};
    RECT arrow_first {}; // up or left
    RECT arrow_last {};  // down or right
    RECT track {};       // between the arrows
    RECT thumb {};       // empty when the range is empty or the bar too short
};
ScrollParts scroll_parts(const Window& w, bool vertical);
// The parts of a bar filling `bar` (outline included) with the state s: a
// window's bar in its frame, or a scroll-bar control's client area.
ScrollParts scroll_parts_in(const RECT& bar, bool vertical, const ScrollBarState& s);
// The position a thumb whose leading edge is at `offset` along the track stands for.
int scroll_pos_at(const ScrollParts& p, bool vertical, const ScrollBarState& s, int offset);

} // namespace user
