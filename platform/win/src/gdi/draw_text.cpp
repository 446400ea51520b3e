// DrawText: lines split at line ends and, with DT_WORDBREAK, between words;
// placed left, centred or right, top, centred or bottom; '&' prefixes;
// clipped to the rectangle unless DT_NOCLIP; measured with DT_CALCRECT.
#include "gdi/mapping.h"
#include "gdi/paint.h"
#include "gdi/text.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

using gdi::DeviceContext;

namespace {

// Breaks text into lines, measures them and draws each through ExtTextOut. DrawText splits at line
// ends, expands tabs, strips prefixes and then wraps, so that wrapping measures the characters
// that will be drawn and the underline index refers to them. Positions are kept in logical units
// while font measurements come in device units, so widths and heights are converted on the way.
// The height and widest line are known before anything is drawn, which lets DT_CALCRECT leave
// early. During drawing the DC's text alignment is replaced, and it is put back at the end.
struct Line {
    std::string text;
    int underline { -1 }; // index of the character a prefix marks
};

// Logical width of a text.
int width_of(const DeviceContext& dc, const gdi::RealizedFont& font, std::string_view s) {
    return std::abs(gdi::x_to_logical(dc.state, gdi::run_width(font, s)));
}

std::string expand_tabs(const gdi::RealizedFont& font, const std::string& s) {
    // Stops lie eight average characters apart, in device units. The lower bounds of 1 keep both
    // divisions below from dividing by zero.
    int stop = std::max(1, 8 * font.metrics.tmAveCharWidth);
    int space = std::max(1, font.widths[' ']);
    std::string out;
    for (char c : s) {
        if (c != '\t') {
            out += c;
            continue;
        }
        int at = gdi::run_width(font, out);
        // The next stop is strictly past the current width, and the gap is rounded up to whole
        // spaces. With stops every 56, a width of 60 and 8-pixel spaces, the stop is 112 and the
        // gap of 52 takes 7 spaces.
        int next = (at / stop + 1) * stop;
        out.append(static_cast<std::size_t>(std::max(1, (next - at + space - 1) / space)), ' ');
    }
    return out;
}

Line strip_prefix(const std::string& s) {
    Line l;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '&') {
            l.text += s[i];
            continue;
        }
        // A lone '&' at the end is dropped. "&File" becomes "File" with index 0 underlined, "A&&B"
        // becomes "A&B" with no underline, and of several prefixes the last one wins.
        if (++i >= s.size())
            break;
        if (s[i] != '&')
            l.underline = static_cast<int>(l.text.size());
        l.text += s[i];
    }
    return l;
}

std::vector<std::string> split_lines(std::string_view text, bool single) {
    std::vector<std::string> lines;
    // Line ends stay in the text as ordinary characters here.
    if (single) {
        lines.emplace_back(text);
        return lines;
    }
    std::string cur;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(cur);
            cur.clear();
            // CR LF is one line end, so "a\r\nb" gives two lines, not three.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            continue;
        }
        cur += c;
    }
    // Added even when empty, so empty text gives one line and a closing line end gives a blank
    // last line.
    lines.push_back(cur);
    return lines;
}

// Words go on a line while they fit; a word wider than the line stands alone.
std::vector<Line> wrap(const DeviceContext& dc, const gdi::RealizedFont& font, const Line& line, int width) {
    std::vector<Line> out;
    const std::string& s = line.text;
    std::size_t start = 0;
    while (start <= s.size()) {
        // `fit` is the end of the last word accepted, and npos until there is one.
        std::size_t end = start, fit = std::string::npos;
        while (end <= s.size()) {
            std::size_t next = s.find(' ', end);
            if (next == std::string::npos)
                next = s.size();
            // The npos test accepts the first word whatever its width, so each pass moves on. With
            // room for 7 equal characters, "aaa bbb cc" accepts ends 3 and 7, refuses 10, and
            // leaves "cc" for the next line.
            if (width_of(dc, font, std::string_view(s).substr(start, next - start)) > width && fit != std::string::npos)
                break;
            fit = next;
            end = next + 1;
        }
        Line part { s.substr(start, fit - start), -1 };
        // The index counts from the start of the unwrapped line, so it goes only to the part
        // containing it: index 9 in a part starting at 8 becomes 1.
        if (line.underline >= static_cast<int>(start) && line.underline < static_cast<int>(fit))
            part.underline = line.underline - static_cast<int>(start);
        out.push_back(part);
        if (fit >= s.size())
            break;
        // The space at the break and those after it are dropped, so the next line starts with a
        // word.
        start = fit + 1;
        while (start < s.size() && s[start] == ' ')
            ++start;
    }
    return out;
}

} // namespace

int DrawText(HDC hdc, LPCSTR text, int count, LPRECT rect, UINT format) {
    DeviceContext* dc = gdi::find_dc(hdc);
    if (!dc || !rect || !text)
        return 0;
    std::size_t n = count < 0 ? std::strlen(text) : static_cast<std::size_t>(count);
    const gdi::RealizedFont& font = gdi::realized_font(*dc);
    bool single = (format & DT_SINGLELINE) != 0;
    // Logical y runs down the page unless the mapping turns it over.
    int down = gdi::y_to_device(dc->state, 1) < 0 ? -1 : 1;
    // The height is kept positive whatever the mapping's sign; `down` alone carries the direction.
    int line_height = std::abs(gdi::y_to_logical(
        dc->state, font.metrics.tmHeight + ((format & DT_EXTERNALLEADING) ? font.metrics.tmExternalLeading : 0)));
    int box_width = std::abs(rect->right - rect->left);

    std::vector<Line> lines;
    for (std::string raw : split_lines(std::string_view(text, n), single)) {
        if (format & DT_EXPANDTABS)
            raw = expand_tabs(font, raw);
        Line l = (format & DT_NOPREFIX) ? Line { raw, -1 } : strip_prefix(raw);
        // DT_SINGLELINE takes precedence over DT_WORDBREAK.
        if ((format & DT_WORDBREAK) && !single) {
            for (Line& part : wrap(*dc, font, l, box_width))
                lines.push_back(part);
        } else {
            lines.push_back(l);
        }
    }
    int total = line_height * static_cast<int>(lines.size());
    int widest = 0;
    for (const Line& l : lines)
        widest = std::max(widest, width_of(*dc, font, l.text));
    // The left and top edges stay, and a rectangle running right to left keeps doing so. Three
    // lines of 16 from top 10 put the bottom at 58, or at -38 when y runs upwards.
    if (format & DT_CALCRECT) {
        rect->right = rect->left + (rect->right >= rect->left ? widest : -widest);
        rect->bottom = rect->top + down * total;
        return total;
    }
    int y = rect->top;
    // Vertical placement applies to single lines only. A line of 16 in a box of 40 starts 12 below
    // the top; in a box of 10 it starts 3 above it.
    if (single && (format & DT_VCENTER))
        y = rect->top + down * ((std::abs(rect->bottom - rect->top) - line_height) / 2);
    else if (single && (format & DT_BOTTOM))
        y = rect->bottom - down * line_height;
    UINT saved_align = dc->state.text_align;
    // The x and y worked out below are a line's top left corner, so any other alignment would
    // shift the text.
    dc->state.text_align = TA_LEFT | TA_TOP;
    UINT options = (format & DT_NOCLIP) ? 0 : ETO_CLIPPED;
    for (const Line& l : lines) {
        int w = width_of(*dc, font, l.text);
        // The rectangle may be given right to left, so its edges are put in order first.
        int left = std::min(rect->left, rect->right), right = std::max(rect->left, rect->right);
        int x = left;
        // In a box 100 wide, a line of 60 starts 20 in when centred and 40 in when right-aligned.
        // A line wider than the box starts left of it in both cases.
        if (format & DT_CENTER)
            x = left + (right - left - w) / 2;
        else if (format & DT_RIGHT)
            x = right - w;
        ExtTextOut(hdc, x, y, options, rect, l.text.data(), static_cast<UINT>(l.text.size()), nullptr);
        // The underline is filled straight into pixels, so it needs a raster target.
        if (l.underline >= 0 && dc->target) {
            // The prefixed character is underlined with the text colour.
            const std::string_view before(l.text.data(), static_cast<std::size_t>(l.underline));
            // Device units from here on, matching the font's widths and metrics.
            POINT at = gdi::to_device(dc->state, POINT { x, y });
            int ux = at.x + gdi::run_width(font, before);
            int uw = font.widths[static_cast<unsigned char>(l.text[static_cast<std::size_t>(l.underline)])];
            int uy = at.y + font.metrics.tmAscent + font.underline_offset;
            RECT u { ux, uy, ux + uw, uy + font.line_thickness };
            if (!(format & DT_NOCLIP)) {
                // ETO_CLIPPED reaches only the text, so the underline is cut to the rectangle by
                // hand.
                RECT c = gdi::rect_to_device(dc->state, *rect);
                u = RECT { std::max(u.left, c.left), std::max(u.top, c.top), std::min(u.right, c.right), std::min(u.bottom, c.bottom) };
            }
            gdi::fill_rect(*dc, u, gdi::device_color(*dc, dc->state.text_color), 0xF0);
        }
        y += down * line_height;
    }
    // Nothing returns between the change and this line, so the program's alignment comes back each
    // time.
    dc->state.text_align = saved_align;
    return total;
}
