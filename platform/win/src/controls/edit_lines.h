// How an edit control's text falls into lines: hard breaks at "\r\n", and in
// a wrapping multi-line edit soft breaks at blanks where a line is too wide.
#pragma once

#include "win/gdi.h"

#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

namespace controls {

// The widths of the font the edit shows its text in.
struct EditMetrics {
    std::array<int, 256> widths {};
    int height { 16 };      // one line
    int ave { 8 };          // the average character's width
    int tab { 64 };         // the distance between tab stops

    static EditMetrics of(HDC hdc);
    int width_of(char c) const { return widths[static_cast<unsigned char>(c)]; }
    // The width of a line's text from its start; tabs go to the next stop.
    int text_width(std::string_view line) const;
    // The offset within the line of the gap nearest to x.
    std::size_t offset_at(std::string_view line, int x) const;
};

struct EditLine {
    std::size_t start { 0 };    // position of its first character
    std::size_t length { 0 };   // characters shown, without the break
    std::size_t next { 0 };     // where the next line starts
};

// The lines of a text. Without wrapping (or with a width of 0 or less)
// only "\r\n" breaks a line; with it a line too wide for width breaks after
// the last blank that fits, or, when a word alone is too wide, inside it.
// There is always at least one line.
std::vector<EditLine> break_lines(std::string_view text, bool multiline, bool wrap, int width, const EditMetrics& m);

// The line that holds pos (a position at a soft break belongs to the line
// it starts).
std::size_t line_of(const std::vector<EditLine>& lines, std::size_t pos);

} // namespace controls
