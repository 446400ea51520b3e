// Hit testing of the frame's parts, measured with the frame's layout: the
// sizing corners reach a caption's height along each side.
#include "user/frame_hit_test.h"

#include "user/frame_layout.h"
#include "user/input_queue.h"

#include <utility>

namespace user {

static LRESULT sizing_edge(const FrameLayout& f, POINT p, int edge) {
    int corner = GetSystemMetrics(SM_CYCAPTION) + edge;
    int wd = f.window.right, ht = f.window.bottom;
    bool left = p.x < edge, right = p.x >= wd - edge, top = p.y < edge, bottom = p.y >= ht - edge;
    bool near_left = p.x < corner, near_right = p.x >= wd - corner;
    bool near_top = p.y < corner, near_bottom = p.y >= ht - corner;
    if ((top && near_left) || (left && near_top))
        return HTTOPLEFT;
    if ((top && near_right) || (right && near_top))
        return HTTOPRIGHT;
    if ((bottom && near_left) || (left && near_bottom))
        return HTBOTTOMLEFT;
    if ((bottom && near_right) || (right && near_bottom))
        return HTBOTTOMRIGHT;
    if (top)
        return HTTOP;
    if (bottom)
        return HTBOTTOM;
    if (left)
        return HTLEFT;
    if (right)
        return HTRIGHT;
    return HTNOWHERE;
}

LRESULT frame_hit_test(const Window& w, POINT screen) {
    RECT outer = screen_rect(w);
    if (!PtInRect(&outer, screen))
        return HTNOWHERE;
    if (w.style & WS_MINIMIZE)
        return HTCAPTION; // an icon moves as a whole
    POINT p { screen.x - outer.left, screen.y - outer.top };
    FrameLayout f = frame_layout(w);
    if (PtInRect(&f.client, p))
        return HTCLIENT;
    if (frame_kind(w) == FrameKind::thick)
        if (LRESULT edge = sizing_edge(f, p, frame_edge(w)))
            return edge;
    // In this order: the boxes lie on the caption, the size corner between the bars.
    static constexpr std::pair<RECT FrameLayout::*, LRESULT> k_parts[] = {
        { &FrameLayout::sys_box, HTSYSMENU },   { &FrameLayout::min_box, HTMINBUTTON },
        { &FrameLayout::max_box, HTMAXBUTTON }, { &FrameLayout::caption, HTCAPTION },
        { &FrameLayout::size_corner, HTGROWBOX }, { &FrameLayout::vscroll, HTVSCROLL },
        { &FrameLayout::hscroll, HTHSCROLL },   { &FrameLayout::menu_bar, HTMENU },
    };
    for (const auto& [part, code] : k_parts)
        if (PtInRect(&(f.*part), p))
            return code;
    return HTBORDER;
}

} // namespace user
