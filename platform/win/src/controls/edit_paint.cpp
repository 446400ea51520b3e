// Drawing an edit control: its brush from the parent, the visible lines,
// the selection in the highlight colours and grey text when disabled.
#include "controls/control_common.h"
#include "controls/edit_control.h"
#include "user/system_colors.h"

#include <algorithm>

namespace controls {

// Draws line[from, to) of a line whose text starts at client x left, tabs
// leaving their room blank.
static void draw_run(HDC hdc, const EditMetrics& m, std::string_view line, std::size_t from, std::size_t to, int left, int y) {
    std::size_t i = from;
    while (i < to) {
        std::size_t tab = line.find('\t', i);
        std::size_t end = std::min(tab == std::string_view::npos ? to : tab, to);
        // The x comes from the width of the whole prefix, tabs included, so a run that starts
        // mid-line lands where it would in the full line.
        if (end > i)
            TextOut(hdc, left + m.text_width(line.substr(0, i)), y, line.data() + i, static_cast<int>(end - i));
        i = end == tab ? end + 1 : end;
    }
}

void edit_paint(EditControl& e, HDC hdc) {
    RECT client {};
    GetClientRect(e.hwnd(), &client);
    FillRect(hdc, &client, control_brush(e.hwnd(), hdc, CTLCOLOR_EDIT));
    HFONT old_font = select_control_font(e.hwnd(), hdc);
    bool enabled = IsWindowEnabled(e.hwnd());
    // Read after control_brush has had hdc, so that a text colour set there is kept.
    COLORREF text_color = enabled ? GetTextColor(hdc) : GetSysColor(COLOR_GRAYTEXT);
    SetBkMode(hdc, TRANSPARENT);

    RECT fmt = e.format_rect();
    // The clip keeps scrolled text out of the side margins but lets a partly visible last line
    // show down to the client's edge.
    IntersectClipRect(hdc, fmt.left, client.top, fmt.right, client.bottom);
    const EditMetrics& m = e.metrics();
    const std::string& all = e.shown();
    bool selection = e.shows_selection() && e.text.has_selection();
    std::size_t sel_from = e.text.sel_start(), sel_to = e.text.sel_end();
    int left = e.text_left();
    const auto& lines = e.lines();
    for (std::size_t li = e.first_line(); li < lines.size(); ++li) {
        int y = fmt.top + static_cast<int>(li - e.first_line()) * m.height;
        if (y >= client.bottom)
            break;
        std::string_view line = std::string_view(all).substr(lines[li].start, lines[li].length);
        // Without a selection both ends sit at the line's end: the first draw_run draws the whole
        // line, the second nothing.
        std::size_t a = line.size(), b = line.size();
        if (selection) {
            // For a line at 10 with 5 bytes, a selection of 12 to 20 gives a = 2 and b = 5; a line
            // outside it gets a == b and no band.
            a = std::clamp(sel_from, lines[li].start, lines[li].start + line.size()) - lines[li].start;
            b = std::clamp(sel_to, lines[li].start, lines[li].start + line.size()) - lines[li].start;
        }
        SetTextColor(hdc, text_color);
        draw_run(hdc, m, line, 0, a, left, y);
        draw_run(hdc, m, line, b, line.size(), left, y);
        if (a < b) {
            RECT band { left + m.text_width(line.substr(0, a)), y, left + m.text_width(line.substr(0, b)), y + m.height };
            // The band is filled before its text is drawn, since the transparent background mode
            // lays down glyphs only.
            FillRect(hdc, &band, user::system_color_brush(COLOR_HIGHLIGHT));
            SetTextColor(hdc, GetSysColor(COLOR_HIGHLIGHTTEXT));
            draw_run(hdc, m, line, a, b, left, y);
        }
    }
    SelectObject(hdc, old_font);
}

} // namespace controls
