// Measuring an edit control's text in its font and breaking it into lines,
// hard at "\r\n" and, where the edit wraps, soft at blanks.
#include "controls/edit_lines.h"

#include <algorithm>

namespace controls {

EditMetrics EditMetrics::of(HDC hdc) {
    EditMetrics m;
    GetCharWidth(hdc, 0, 255, m.widths.data());
    TEXTMETRIC tm {};
    if (GetTextMetrics(hdc, &tm)) {
        m.height = std::max(1, tm.tmHeight + tm.tmExternalLeading);
        // The default tab stops lie every 32 dialog units, eight average characters.
        m.ave = std::max(1, tm.tmAveCharWidth);
        m.tab = 8 * m.ave;
    }
    return m;
}

int EditMetrics::text_width(std::string_view line) const {
    int x = 0;
    for (char c : line)
        x = c == '\t' ? (x / tab + 1) * tab : x + width_of(c);
    return x;
}

std::size_t EditMetrics::offset_at(std::string_view line, int x) const {
    int left = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        int right = line[i] == '\t' ? (left / tab + 1) * tab : left + width_of(line[i]);
        if (x < (left + right + 1) / 2)
            return i;
        left = right;
    }
    return line.size();
}

// Where a hard line of text [start, end) breaks to fit width: the position
// after which the next line starts.
static std::size_t wrap_point(std::string_view text, std::size_t start, std::size_t end, int width, const EditMetrics& m) {
    int x = 0;
    std::size_t after_blank = 0;
    for (std::size_t i = start; i < end; ++i) {
        char c = text[i];
        x = c == '\t' ? (x / m.tab + 1) * m.tab : x + m.width_of(c);
        bool blank = c == ' ' || c == '\t';
        // Blanks may hang past the right edge; the next word starts the line.
        if (blank) {
            after_blank = i + 1;
            continue;
        }
        if (x > width)
            return after_blank > start ? after_blank : std::max(i, start + 1);
    }
    return end;
}

std::vector<EditLine> break_lines(std::string_view text, bool multiline, bool wrap, int width, const EditMetrics& m) {
    std::vector<EditLine> lines;
    if (!multiline) {
        lines.push_back(EditLine { 0, text.size(), text.size() });
        return lines;
    }
    std::size_t pos = 0;
    for (;;) {
        std::size_t hard = text.find("\r\n", pos);
        std::size_t end = hard == std::string_view::npos ? text.size() : hard;
        // CR CR LF is a line break too (the mark of a soft break): its first
        // CR belongs to the break and is not shown.
        if (hard != std::string_view::npos && end > pos && text[end - 1] == '\r')
            --end;
        std::size_t next = hard == std::string_view::npos ? text.size() : hard + 2;
        if (wrap && width > 0) {
            std::size_t cut = wrap_point(text, pos, end, width, m);
            if (cut < end) {
                lines.push_back(EditLine { pos, cut - pos, cut });
                pos = cut;
                continue;
            }
        }
        lines.push_back(EditLine { pos, end - pos, next });
        if (hard == std::string_view::npos)
            break;
        pos = next;
    }
    return lines;
}

std::size_t line_of(const std::vector<EditLine>& lines, std::size_t pos) {
    auto it = std::upper_bound(lines.begin(), lines.end(), pos,
                               [](std::size_t p, const EditLine& l) { return p < l.start; });
    return it == lines.begin() ? 0 : static_cast<std::size_t>(it - lines.begin() - 1);
}

} // namespace controls
