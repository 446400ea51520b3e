// The lines of a notes file as DOS text mode reads them, and the record
// lines that anchor each note.
#pragma once

#include "book_notes.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct TextLine {
    std::size_t offset { 0 };   // byte offset of the line in the file
    std::size_t next { 0 };     // byte offset just past its line end
    std::string text;           // without its line end (CR LF and LF both end a line)
};

// Splits file bytes into lines; Ctrl-Z ends the text. A last line without a
// line end counts as a line.
std::vector<TextLine> split_text_lines(const std::string& bytes);
// The index of the line that starts at offset, or lines.size().
std::size_t line_at_offset(const std::vector<TextLine>& lines, std::uint32_t offset);
// Text written in DOS text mode: every LF becomes CR LF.
std::string to_dos_text(std::string_view text);
// The first blank-separated word of a line.
std::string first_word(std::string_view line);

struct NoteRecord {
    bool positioned { false };
    std::uint16_t topic { 0 };
    std::uint16_t line { 0 };
    std::uint16_t column { 0 };
    std::uint32_t lines { 0 };   // number of text lines that follow
    std::string word;            // the record line's first word
};

// Parses a record line in either form; false when it is not one.
bool parse_record_line(std::string_view line, char separator, NoteRecord& record);
// The record line of a note, with its LF.
std::string format_record_line(std::string_view prefix, char separator, std::uint16_t topic,
                               std::uint16_t line, std::uint16_t column, std::uint32_t lines);
// The entries of a whole notes file (after its four header lines); -2 when
// a record line is not one.
int load_entries(const std::vector<TextLine>& lines, char separator, std::vector<BKNOTEENTRY>& entries,
                 std::uint32_t& positioned);
