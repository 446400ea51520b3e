// The frame's drawing: black outlines, the frame band, the caption with its
// title and boxes, raised buttons with their glyphs, and the scroll bars,
// all in the system colours through a window DC of the whole window.
#include "user/frame_painter.h"

#include "user/frame_layout.h"
#include "user/system_colors.h"
#include "menus/menu_frame.h"
#include "win/gdi.h"
#include "user/visible_region.h"
#include "user/window_dc.h"

#include <algorithm>

namespace user {

// Builds frames and scroll bars out of one-colour rectangles, plus text for the title, at the
// places frame_layout and scroll_parts measure. paint_frame opens one window DC, wraps it in a
// Painter and draws edge, caption, scroll bars, size corner and menu row in turn. paint_scroll_bar
// redraws a single bar through a DC of its own, while paint_scroll_bar_parts draws into the
// caller's; both end in the same paint_bar. Later fills cover earlier ones, so the drawing order
// matters. Parts a window lacks have empty rectangles and are skipped.
void paint_button_face(HDC dc, const RECT& r, bool pushed, int light_lines, int shadow_lines) {
    auto fill = [dc](const RECT& part, int index) {
        if (!IsRectEmpty(&part))
            FillRect(dc, &part, system_color_brush(index));
    };
    fill(r, COLOR_BTNFACE);
    // The pushed look ignores light_lines and shadow_lines: one shadow line at the top and left,
    // and no highlight.
    if (pushed) {
        fill(RECT { r.left, r.top, r.right, r.top + 1 }, COLOR_BTNSHADOW);
        fill(RECT { r.left, r.top, r.left + 1, r.bottom }, COLOR_BTNSHADOW);
        return;
    }
    // Each highlight line stops a pixel short of the one before; the
    // shadow is drawn over the highlight where they meet.
    for (int i = 0; i < light_lines; ++i) {
        fill(RECT { r.left, r.top + i, r.right - 1 - i, r.top + i + 1 }, COLOR_BTNHIGHLIGHT);
        fill(RECT { r.left + i, r.top, r.left + i + 1, r.bottom - 1 - i }, COLOR_BTNHIGHLIGHT);
    }
    for (int i = 0; i < shadow_lines; ++i) {
        // Shadow lines start one pixel in from the left and top, and the first highlight line
        // stops one short of the right and bottom, so the top right and bottom left corner pixels
        // keep the face colour.
        fill(RECT { r.left + 1, r.bottom - 1 - i, r.right, r.bottom - i }, COLOR_BTNSHADOW);
        fill(RECT { r.right - 1 - i, r.top + 1, r.right - i, r.bottom }, COLOR_BTNSHADOW);
    }
}

namespace {

// Borrows the DC for the length of one paint call: whoever opened it must keep it open meanwhile
// and close it afterwards.
class Painter {
public:
    explicit Painter(HDC dc) : m_dc(dc) {}
    void fill(const RECT& r, COLORREF c) {
        if (IsRectEmpty(&r))
            return;
        // The brush lives for this one fill and is deleted at once, so no GDI object outlasts the
        // call.
        HBRUSH b = CreateSolidBrush(c);
        FillRect(m_dc, &r, b);
        DeleteObject(b);
    }
    void sys_fill(const RECT& r, int index) { fill(r, GetSysColor(index)); }
    // The lines lie inside r, since right and bottom are exclusive. Neighbouring parts whose
    // rectangles overlap by a pixel therefore share one black line.
    void outline(const RECT& r, COLORREF c) {
        fill(RECT { r.left, r.top, r.right, r.top + 1 }, c);
        fill(RECT { r.left, r.bottom - 1, r.right, r.bottom }, c);
        fill(RECT { r.left, r.top, r.left + 1, r.bottom }, c);
        fill(RECT { r.right - 1, r.top, r.right, r.bottom }, c);
    }
    void button(const RECT& r, bool pushed) { paint_button_face(m_dc, r, pushed, 1, 2); }
    // A solid triangle of `size` rows pointing up, down, left or right with
    // its tip at (x, y).
    enum class Dir { up, down, left, right };
    // Row i is 2 * i + 1 pixels wide, counted from the tip, so size 4 gives rows of 1, 3, 5 and 7.
    // The tip is the named pixel itself, and the body grows away from the direction it points in.
    void triangle(int x, int y, int size, Dir d, COLORREF c) {
        for (int i = 0; i < size; ++i) {
            switch (d) {
            case Dir::up: fill(RECT { x - i, y + i, x + i + 1, y + i + 1 }, c); break;
            case Dir::down: fill(RECT { x - i, y - i, x + i + 1, y - i + 1 }, c); break;
            case Dir::left: fill(RECT { x + i, y - i, x + i + 1, y + i + 1 }, c); break;
            case Dir::right: fill(RECT { x - i, y - i, x - i + 1, y + i + 1 }, c); break;
            }
        }
    }
    HDC dc() const { return m_dc; }

private:
    HDC m_dc;
};

// Works on a copy because InflateRect changes its argument. A rectangle too small to shrink comes
// out empty or inverted, which the fill helpers skip.
RECT inset(RECT r, int by) {
    InflateRect(&r, -by, -by);
    return r;
}

int mid(int a, int b) { return (a + b) / 2; }

void paint_edge(Painter& pen, const Window& w, const FrameLayout& f) {
    COLORREF black = GetSysColor(COLOR_WINDOWFRAME);
    int edge = frame_edge(w);
    FrameKind kind = frame_kind(w);
    if (kind == FrameKind::none)
        return;
    pen.outline(f.window, black);
    if (kind == FrameKind::border)
        return;
    // For a sizing frame with edge 4 the outer line is pixel 0, the band pixels 1 and 2, and the
    // inner line pixel 3, so the caption can start at 4.
    RECT inner = inset(f.window, edge - 1);
    int band = kind == FrameKind::thick ? (w.frame_active ? COLOR_ACTIVEBORDER : COLOR_INACTIVEBORDER)
                                        : (w.frame_active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
    RECT b = inset(f.window, 1);
    pen.sys_fill(RECT { b.left, b.top, b.right, inner.top }, band);
    pen.sys_fill(RECT { b.left, inner.bottom, b.right, b.bottom }, band);
    // The side strips run only between the top and bottom ones, so no part of the band is filled
    // twice.
    pen.sys_fill(RECT { b.left, inner.top, inner.left, inner.bottom }, band);
    pen.sys_fill(RECT { inner.right, inner.top, b.right, inner.bottom }, band);
    if (kind == FrameKind::dialog)
        return;
    pen.outline(inner, black);
    // The sizing corners are marked off from the sides, a caption's
    // height in from each corner.
    int corner = GetSystemMetrics(SM_CYCAPTION) + edge - 1;
    int wd = f.window.right, ht = f.window.bottom;
    for (int x : { corner, wd - corner - 1 }) {
        pen.fill(RECT { x, 0, x + 1, edge }, black);
        pen.fill(RECT { x, ht - edge, x + 1, ht }, black);
    }
    for (int y : { corner, ht - corner - 1 }) {
        pen.fill(RECT { 0, y, edge, y + 1 }, black);
        pen.fill(RECT { wd - edge, y, wd, y + 1 }, black);
    }
}

void paint_caption(Painter& pen, Window& w, const FrameLayout& f) {
    if (IsRectEmpty(&f.caption))
        return;
    COLORREF black = GetSysColor(COLOR_WINDOWFRAME);
    RECT bar = f.caption;
    pen.sys_fill(bar, w.frame_active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
    pen.fill(RECT { bar.left, bar.bottom, bar.right, bar.bottom + 1 }, black);
    // Starts as the whole bar and loses the room of each box present, so the title is centred in
    // what remains and not in the window.
    RECT title = bar;
    if (!IsRectEmpty(&f.sys_box)) {
        // The system-menu box: a grey square with a raised bar.
        const RECT& s = f.sys_box;
        pen.sys_fill(s, COLOR_BTNFACE);
        pen.fill(RECT { s.right, s.top, s.right + 1, s.bottom }, black);
        int cy = mid(s.top, s.bottom);
        RECT knob { s.left + 3, cy - 2, s.right - 2, cy + 1 };
        // Drawn as three layers, each covering part of the last: the shadow one pixel down and
        // right, the black knob, then the highlight, which leaves the knob a one-pixel black
        // outline.
        pen.fill(RECT { knob.left + 1, knob.top + 1, knob.right + 1, knob.bottom + 1 }, GetSysColor(COLOR_BTNSHADOW));
        pen.fill(knob, black);
        pen.fill(inset(knob, 1), GetSysColor(COLOR_BTNHIGHLIGHT));
        title.left = s.right + 1;
    }
    bool zoomed = (w.style & WS_MAXIMIZE) != 0;
    for (const RECT* box : { &f.min_box, &f.max_box }) {
        if (IsRectEmpty(box))
            continue;
        pen.fill(RECT { box->left - 1, box->top, box->left, box->bottom }, black);
        pen.button(*box, false);
        // The step back by one centres the glyph on the face left between one highlight and two
        // shadow lines. A box from 178 to 196 keeps face columns 179 to 193, whose middle is 186.
        int cx = mid(box->left, box->right) - 1, cy = mid(box->top, box->bottom) - 1;
        // Compares addresses, not contents, to tell which box this is. A maximised window gets an
        // up and a down triangle in its maximise box, with three free rows between them.
        if (box == &f.min_box) {
            pen.triangle(cx, cy + 2, 4, Painter::Dir::down, black);
        } else if (zoomed) {
            pen.triangle(cx, cy - 5, 4, Painter::Dir::up, black);
            pen.triangle(cx, cy + 5, 4, Painter::Dir::down, black);
        } else {
            pen.triangle(cx, cy - 2, 4, Painter::Dir::up, black);
        }
        // The right side is exclusive, so the title also stays off the divider column at box->left
        // - 1.
        title.right = std::min<LONG>(title.right, box->left - 1);
    }
    HGDIOBJ old = SelectObject(pen.dc(), GetStockObject(SYSTEM_FONT));
    SetBkMode(pen.dc(), TRANSPARENT);
    SetTextColor(pen.dc(), GetSysColor(w.frame_active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
    DrawText(pen.dc(), w.text.c_str(), static_cast<int>(w.text.size()), &title, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    // The DC gets its earlier font back before it is closed; the stock font is not deleted.
    SelectObject(pen.dc(), old);
}

void paint_arrow(Painter& pen, const RECT& r, Painter::Dir d, bool pushed, bool disabled) {
    COLORREF black = GetSysColor(COLOR_WINDOWFRAME);
    pen.outline(r, black);
    RECT face = inset(r, 1);
    pen.button(face, pushed);
    // Pushed in, the glyph moves one pixel right and down along with the face.
    int shift = pushed ? 1 : 0;
    int cx = mid(face.left, face.right) - 1 + shift, cy = mid(face.top, face.bottom) - 1 + shift;
    COLORREF c = disabled ? GetSysColor(COLOR_GRAYTEXT) : GetSysColor(COLOR_BTNTEXT);
    switch (d) {
    case Painter::Dir::up: pen.triangle(cx, cy - 2, 4, d, c); break;
    case Painter::Dir::down: pen.triangle(cx, cy + 2, 4, d, c); break;
    case Painter::Dir::left: pen.triangle(cx - 2, cy, 4, d, c); break;
    case Painter::Dir::right: pen.triangle(cx + 2, cy, 4, d, c); break;
    }
}

// Fills the track first, as arrows and thumb lie over it. Only pressed values 1 and 2 change the
// look, for the first and last arrow. Bits 1 and 2 of s.disabled grey those arrows, and with both
// set the thumb is left out too. A track brush stays the caller's to delete.
void paint_bar(Painter& pen, const ScrollParts& p, bool vertical, const ScrollBarState& s, int pressed, HBRUSH track) {
    if (IsRectEmpty(&p.bar))
        return;
    COLORREF black = GetSysColor(COLOR_WINDOWFRAME);
    pen.outline(p.bar, black);
    RECT inside = inset(p.bar, 1);
    if (track)
        FillRect(pen.dc(), &inside, track);
    else
        pen.sys_fill(inside, COLOR_SCROLLBAR);
    paint_arrow(pen, p.arrow_first, vertical ? Painter::Dir::up : Painter::Dir::left, pressed == 1, (s.disabled & 1) != 0);
    paint_arrow(pen, p.arrow_last, vertical ? Painter::Dir::down : Painter::Dir::right, pressed == 2, (s.disabled & 2) != 0);
    if (!IsRectEmpty(&p.thumb) && (s.disabled & 3) != 3) {
        pen.outline(p.thumb, black);
        pen.button(inset(p.thumb, 1), false);
    }
}

void paint_bar(Painter& pen, const Window& w, bool vertical, int pressed) {
    paint_bar(pen, scroll_parts(w, vertical), vertical, vertical ? w.vscroll : w.hscroll, pressed, 0);
}

} // namespace

void paint_frame(Window& w) {
    if (!shown(w))
        return;
    // Only the frame is drawn, so only the frame counts as damage.
    win::Region frame(RECT { 0, 0, w.rect.right - w.rect.left, w.rect.bottom - w.rect.top });
    // w.client shares its origin with w.rect, so it is moved to window coordinates before being
    // cut out of the frame; surface_offset then shifts the finished region as a whole.
    RECT client = w.client;
    OffsetRect(&client, -w.rect.left, -w.rect.top);
    frame.subtract(client);
    POINT at = surface_offset(w, false);
    frame.offset(at.x, at.y);
    HDC dc = open_window_dc(w, false, &frame);
    if (!dc)
        return;
    Painter pen(dc);
    FrameLayout f = frame_layout(w);
    paint_edge(pen, w, f);
    // Must come before the inversion below: DSTINVERT flips the pixels already there, and a
    // caption painted later would cover it.
    paint_caption(pen, w, f);
    // The system-menu box shows inverted while its menu is selected.
    if (menus::system_menu_selected(w.hwnd))
        PatBlt(dc, f.sys_box.left, f.sys_box.top, f.sys_box.right - f.sys_box.left, f.sys_box.bottom - f.sys_box.top,
               DSTINVERT);
    paint_bar(pen, w, true, 0);
    paint_bar(pen, w, false, 0);
    // Empty unless the window has both scroll bars, and then sys_fill draws nothing.
    pen.sys_fill(f.size_corner, COLOR_BTNFACE);
    if (!IsRectEmpty(&f.menu_bar))
        menus::paint_window_bar(dc, w, f.menu_bar);
    close_window_dc(dc);
}

// Measures the bar afresh from w, so a position changed by the program during tracking shows at
// the next call. A hidden window, or one that gets no DC, is left alone.
void paint_scroll_bar(Window& w, bool vertical, int pressed) {
    if (!shown(w))
        return;
    HDC dc = open_window_dc(w, false);
    if (!dc)
        return;
    Painter pen(dc);
    paint_bar(pen, w, vertical, pressed);
    close_window_dc(dc);
}

// Neither opens nor closes a DC and does not check that a window is shown; parts must be in the
// coordinates of dc.
void paint_scroll_bar_parts(HDC dc, const ScrollParts& parts, bool vertical, const ScrollBarState& s, int pressed,
                            HBRUSH track) {
    Painter pen(dc);
    paint_bar(pen, parts, vertical, s, pressed, track);
}

} // namespace user
