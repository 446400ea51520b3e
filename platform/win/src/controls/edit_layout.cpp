// Where an edit control's text lies: its format rectangle, the lines in the
// control's font, the scrolled view, and positions against client points.
#include "controls/control_common.h"
#include "controls/edit_control.h"

#include <algorithm>

namespace controls {

// Lays the edit's text out in client coordinates and keeps the scrolled view over it. relayout
// measures the font, builds m_shown and breaks it into m_lines; the other methods read those
// results, so it has to run after the text, font or size changes and before a position is asked
// for. m_first_line and m_x_offset hold the scroll state, which the scroll methods change without
// painting. redraw then brings bars, picture and caret into step with it.
void EditControl::relayout() {
    HDC hdc = GetDC(m_hwnd);
    HFONT old = select_control_font(m_hwnd, hdc);
    m_metrics = EditMetrics::of(hdc);
    SelectObject(hdc, old);
    ReleaseDC(m_hwnd, hdc);
    // One password_char stands for each byte, so a position in text is the same position in
    // m_shown.
    if (password_char && !multiline())
        m_shown.assign(text.size(), password_char);
    else
        m_shown = text.text();
    RECT r = format_rect();
    m_lines = break_lines(m_shown, multiline(), wraps(), r.right - r.left, m_metrics);
    // break_lines returns at least one line, so size() - 1 cannot wrap round; when 40 lines shrink
    // to 10, a first line of 30 becomes 9.
    m_first_line = std::min(m_first_line, m_lines.size() - 1);
}

int EditControl::widest_line() const {
    int widest = 0;
    for (const EditLine& line : m_lines)
        widest = std::max(widest, m_metrics.text_width(std::string_view(m_shown).substr(line.start, line.length)));
    return widest;
}

RECT EditControl::format_rect() const {
    RECT r {};
    GetClientRect(m_hwnd, &r);
    bool border = style() & WS_BORDER;
    int margin = border ? 2 : 1;
    r.left += margin;
    // A client narrower than its margins gives width 0, not a negative one, and break_lines then
    // does not wrap.
    r.right = std::max(r.left, r.right - margin);
    if (multiline()) {
        r.top += border ? 1 : 0;
    } else {
        // One line, in the middle of the control's height.
        r.top += std::max(0, (r.bottom - r.top - m_metrics.height) / 2);
        // With a 16-pixel line, a client 24 high gives top 4 and bottom 24; one 10 high gives top
        // 0 and bottom 16, a whole line.
        r.bottom = std::max(r.bottom, r.top + m_metrics.height);
    }
    return r;
}

int EditControl::visible_lines() const {
    RECT r = format_rect();
    return std::max(1, static_cast<int>((r.bottom - r.top) / m_metrics.height));
}

int EditControl::text_left() const {
    return format_rect().left - m_x_offset;
}

POINT EditControl::point_of(std::size_t pos) const {
    std::size_t li = line_of(m_lines, pos);
    const EditLine& line = m_lines[li];
    std::size_t into = std::min(pos, line.start + line.length) - line.start;
    RECT r = format_rect();
    int x = text_left() + m_metrics.text_width(std::string_view(m_shown).substr(line.start, into));
    int y = r.top + (static_cast<int>(li) - static_cast<int>(m_first_line)) * m_metrics.height;
    return POINT { x, y };
}

std::size_t EditControl::pos_at(POINT pt) const {
    RECT r = format_rect();
    // Division would round a point just above the text to row 0; -1 reaches the line before the
    // first visible one.
    int row = pt.y < r.top ? -1 : (pt.y - r.top) / m_metrics.height;
    long li = static_cast<long>(m_first_line) + row;
    li = std::clamp(li, 0L, static_cast<long>(m_lines.size()) - 1);
    const EditLine& line = m_lines[static_cast<std::size_t>(li)];
    std::size_t off = m_metrics.offset_at(std::string_view(m_shown).substr(line.start, line.length), pt.x - text_left());
    return text.clamp(line.start + off);
}

bool EditControl::scroll_to_caret() {
    std::size_t old_first = m_first_line;
    int old_x = m_x_offset;
    std::size_t li = line_of(m_lines, text.caret());
    std::size_t shown_lines = static_cast<std::size_t>(visible_lines());
    if (li < m_first_line)
        m_first_line = li;
    else if (li >= m_first_line + shown_lines)
        m_first_line = li - shown_lines + 1;
    if (!wraps()) {
        const EditLine& line = m_lines[li];
        std::size_t into = std::min(text.caret(), line.start + line.length) - line.start;
        int cx = m_metrics.text_width(std::string_view(m_shown).substr(line.start, into));
        RECT r = format_rect();
        // With width 100 and offset 0, a caret at 130 moves the offset to 55, which shows it at
        // 75.
        int width = std::max(1, static_cast<int>(r.right - r.left));
        // The view jumps by a quarter of its width, as typing goes on.
        if (cx < m_x_offset)
            m_x_offset = std::max(0, cx - width / 4);
        else if (cx >= m_x_offset + width)
            m_x_offset = cx - width + width / 4;
    }
    return old_first != m_first_line || old_x != m_x_offset;
}

bool EditControl::scroll_by(int lines, int pixels) {
    std::size_t old_first = m_first_line;
    int old_x = m_x_offset;
    long first = static_cast<long>(m_first_line) + lines;
    m_first_line = static_cast<std::size_t>(std::clamp(first, 0L, static_cast<long>(m_lines.size()) - 1));
    if (!wraps())
        m_x_offset = std::max(0, m_x_offset + pixels);
    return old_first != m_first_line || old_x != m_x_offset;
}

void EditControl::scroll_home() {
    m_first_line = 0;
    m_x_offset = 0;
}

bool EditControl::fits() const {
    DWORD s = style();
    if (!multiline())
        return (s & ES_AUTOHSCROLL) || m_metrics.text_width(shown()) <= format_rect().right - format_rect().left;
    if (s & (ES_AUTOVSCROLL | WS_VSCROLL))
        return true;
    return static_cast<int>(m_lines.size()) <= visible_lines();
}

void EditControl::update_scroll_bars() {
    // The bars run 0..100 and stay shown: a bar that came and went would
    // change the width the text wraps in.
    DWORD s = style();
    if (s & WS_VSCROLL) {
        std::size_t last = m_lines.size() - 1;
        int pos = last ? static_cast<int>(m_first_line * 100 / last) : 0;
        if (GetScrollPos(m_hwnd, SB_VERT) != pos)
            SetScrollPos(m_hwnd, SB_VERT, pos, TRUE);
    }
    if (s & WS_HSCROLL) {
        RECT r = format_rect();
        int room = widest_line() - (r.right - r.left);
        // The quarter jump can carry m_x_offset beyond room, hence the cap at 100.
        int pos = room > 0 ? std::min(100, m_x_offset * 100 / room) : 0;
        if (GetScrollPos(m_hwnd, SB_HORZ) != pos)
            SetScrollPos(m_hwnd, SB_HORZ, pos, TRUE);
    }
}

void EditControl::place_caret() {
    // The caret is shared between windows, so without the focus this could move another one's.
    if (!m_focused)
        return;
    POINT p = point_of(text.caret());
    SetCaretPos(p.x, p.y);
}

void EditControl::redraw() {
    update_scroll_bars();
    InvalidateRect(m_hwnd, nullptr, FALSE);
    UpdateWindow(m_hwnd);
    place_caret();
}

} // namespace controls
