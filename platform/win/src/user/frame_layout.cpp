// The frame's geometry from the style and the system metrics: the edge,
// the caption and its boxes, the scroll bars and their parts.
#include "user/frame_layout.h"

#include "menus/menu_frame.h"

#include <algorithm>

namespace user {

// Turns a window's style bits and the system metrics into rectangles in window coordinates, with
// 0, 0 at the window's top left corner. frame_layout takes the edge width from frame_kind by way
// of frame_edge, places the caption and menu row inward from it and hangs the scroll bars on the
// client area; a part the window lacks keeps its empty rectangle. scroll_parts_in cuts a bar into
// arrows, track and thumb, and scroll_pos_at runs the thumb's arithmetic backwards for dragging.
// Nothing is kept between calls, so a layout holds only until the window changes.
FrameKind frame_kind(const Window& w) {
    if (w.style & WS_MINIMIZE)
        return FrameKind::none;
    if (w.style & WS_THICKFRAME)
        return FrameKind::thick;
    // WS_CAPTION is WS_BORDER and WS_DLGFRAME together, so this matches the dialog bit alone; a
    // captioned window has both and ends as border unless its extended style asks for a dialog
    // frame.
    if ((w.style & WS_CAPTION) == WS_DLGFRAME || (w.ex_style & WS_EX_DLGMODALFRAME))
        return FrameKind::dialog;
    return (w.style & WS_BORDER) ? FrameKind::border : FrameKind::none;
}

int frame_edge(const Window& w) {
    switch (frame_kind(w)) {
    case FrameKind::thick: return GetSystemMetrics(SM_CXFRAME);
    case FrameKind::dialog: return GetSystemMetrics(SM_CXDLGFRAME);
    case FrameKind::border: return GetSystemMetrics(SM_CXBORDER);
    default: return 0;
    }
}

bool has_caption(const Window& w) { return (w.style & WS_CAPTION) == WS_CAPTION && !(w.style & WS_MINIMIZE); }

bool has_menu_bar(const Window& w) { return !(w.style & WS_CHILD) && w.menu != 0 && !(w.style & WS_MINIMIZE); }

FrameLayout frame_layout(const Window& w) {
    FrameLayout f;
    int width = w.rect.right - w.rect.left, height = w.rect.bottom - w.rect.top;
    f.window = RECT { 0, 0, width, height };
    f.client = w.client;
    OffsetRect(&f.client, -w.rect.left, -w.rect.top);
    int edge = frame_edge(w);
    if (has_caption(w)) {
        // The caption sits inside the frame's inner line; its bottom line is
        // the row above the client area (or the menu bar).
        f.caption = RECT { edge, edge, width - edge, edge + GetSystemMetrics(SM_CYCAPTION) - 2 * GetSystemMetrics(SM_CYBORDER) };
        int box = GetSystemMetrics(SM_CXSIZE);
        int right = f.caption.right;
        if (w.style & WS_SYSMENU)
            f.sys_box = RECT { f.caption.left, f.caption.top, f.caption.left + box, f.caption.bottom };
        if (w.style & WS_MAXIMIZEBOX) {
            f.max_box = RECT { right - box, f.caption.top, right, f.caption.bottom };
            // The extra pixel is the column of the black divider paint_caption draws. With box 18
            // and right 196 the maximise box spans 178 to 196 and the minimise box 159 to 177;
            // without a maximise box the minimise box takes the right end.
            right -= box + 1;
        }
        if (w.style & WS_MINIMIZEBOX)
            f.min_box = RECT { right - box, f.caption.top, right, f.caption.bottom };
    }
    if (has_menu_bar(w)) {
        // The row at caption.bottom holds the caption's black line, so the menu starts one below
        // it.
        int top = IsRectEmpty(&f.caption) ? edge : f.caption.bottom + 1;
        f.menu_bar = RECT { edge, top, width - edge, top + menus::window_bar_height(w, width - 2 * edge) };
    }
    int sv = GetSystemMetrics(SM_CXVSCROLL), sh = GetSystemMetrics(SM_CYHSCROLL);
    if ((w.style & WS_VSCROLL) && !(w.style & WS_MINIMIZE))
        f.vscroll = RECT { f.client.right, f.client.top - 1, f.client.right + sv + 1, f.client.bottom + 1 };
    if ((w.style & WS_HSCROLL) && !(w.style & WS_MINIMIZE))
        f.hscroll = RECT { f.client.left - 1, f.client.bottom, f.client.right + 1, f.client.bottom + sh + 1 };
    if (!IsRectEmpty(&f.vscroll) && !IsRectEmpty(&f.hscroll))
        f.size_corner = RECT { f.client.right + 1, f.client.bottom + 1, f.client.right + sv, f.client.bottom + sh };
    return f;
}

static int span(const ScrollBarState& s) { return s.max - s.min; }

ScrollParts scroll_parts(const Window& w, bool vertical) {
    FrameLayout f = frame_layout(w);
    return scroll_parts_in(vertical ? f.vscroll : f.hscroll, vertical, vertical ? w.vscroll : w.hscroll);
}

ScrollParts scroll_parts_in(const RECT& bar, bool vertical, const ScrollBarState& s) {
    ScrollParts p;
    p.bar = bar;
    if (IsRectEmpty(&p.bar))
        return p;
    // Every part's rectangle holds its black outline, which it shares with
    // its neighbours and with whatever lies around the bar.
    int thick = vertical ? p.bar.right - p.bar.left : p.bar.bottom - p.bar.top;
    int length = vertical ? p.bar.bottom - p.bar.top : p.bar.right - p.bar.left;
    // On a short bar the arrows share the length instead of crossing: length 20 and thickness 17
    // give 10 each.
    int arrow = std::min(thick, length / 2);
    auto part = [&](int from, int to) {
        return vertical ? RECT { p.bar.left, p.bar.top + from, p.bar.right, p.bar.top + to }
                        : RECT { p.bar.left + from, p.bar.top, p.bar.left + to, p.bar.bottom };
    };
    p.arrow_first = part(0, arrow);
    p.arrow_last = part(length - arrow, length);
    p.track = part(arrow - 1, length - arrow + 1);
    int track = length - 2 * arrow + 2;
    if (span(s) > 0 && track >= thick) {
        // The thumb is square and travels track - thick pixels. With thickness 17 and length 100
        // the track runs from 16 to 84, so min puts the thumb at 16 and max at 67, ending flush
        // with the track. The long long keeps the product from overflowing; pos must lie within
        // min and max.
        int at = (arrow - 1) + static_cast<int>(static_cast<long long>(s.pos - s.min) * (track - thick) / span(s));
        p.thumb = part(at, at + thick);
    }
    return p;
}

int scroll_pos_at(const ScrollParts& p, bool vertical, const ScrollBarState& s, int offset) {
    int thick = vertical ? p.bar.right - p.bar.left : p.bar.bottom - p.bar.top;
    int room = (vertical ? p.track.bottom - p.track.top : p.track.right - p.track.left) - thick;
    if (room <= 0 || span(s) <= 0)
        return s.min;
    offset = std::clamp(offset, 0, room);
    // Adding room / 2 rounds to the nearest position, which undoes the truncation in
    // scroll_parts_in. With room 51 and a range of 0 to 100, offset 26 gives 51 rather than 50,
    // and 51 places the thumb at 26 again.
    return s.min + static_cast<int>((static_cast<long long>(offset) * span(s) + room / 2) / room);
}

} // namespace user
