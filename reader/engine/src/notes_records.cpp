// Reading and writing the lines of notes files.
#include "notes_records.h"

#include <cstdio>

namespace {

// Turns the bytes of a notes file into lines with byte offsets and those lines into entries, and
// builds new record lines in the same layout. The output of split_text_lines feeds load_entries,
// which calls parse_record_line on a record line and then steps over the note text that follows
// it. Each entry keeps the offset of its record line, which line_at_offset can turn back into an
// index. Scanner does the strict part of the parsing, moving forward only and holding its place
// between calls.
bool is_blank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// A small scanner over one line, for the fixed record-line layout.
class Scanner {
public:
    explicit Scanner(std::string_view text) : m_text(text) {}
    void skip_blanks() {
        while (m_at < m_text.size() && is_blank(m_text[m_at]))
            ++m_at;
    }
    bool literal(std::string_view expected) {
        if (m_text.substr(m_at, expected.size()) != expected)
            return false;
        m_at += expected.size();
        return true;
    }
    // 1 to `most` decimal digits, at most 65535.
    bool number(std::size_t most, std::uint32_t& value) {
        value = 0;
        std::size_t n = 0;
        while (n < most && m_at < m_text.size() && m_text[m_at] >= '0' && m_text[m_at] <= '9') {
            value = value * 10 + static_cast<std::uint32_t>(m_text[m_at] - '0');
            ++m_at;
            ++n;
        }
        return n > 0;
    }
    bool at_end() {
        skip_blanks();
        return m_at == m_text.size();
    }

private:
    std::string_view m_text;
    std::size_t m_at { 0 };
};

// The whole string must be digits. At most five are read, so "123456" fails at_end, while "70000"
// passes that but fails the 65535 test that guards the narrowing cast. An empty string fails too.
bool read_small(std::string_view digits, std::uint16_t& value) {
    std::uint32_t n = 0;
    Scanner s(digits);
    if (!s.number(5, n) || !s.at_end() || n > 65535)
        return false;
    value = static_cast<std::uint16_t>(n);
    return true;
}

} // namespace

std::vector<TextLine> split_text_lines(const std::string& bytes) {
    std::vector<TextLine> lines;
    std::size_t at = 0;
    std::size_t end = bytes.find('\x1a');
    if (end == std::string::npos)
        end = bytes.size();
    while (at < end) {
        std::size_t lf = bytes.find('\n', at);
        if (lf == std::string::npos || lf >= end)
            lf = end;
        TextLine line;
        line.offset = at;
        line.next = lf < end ? lf + 1 : end;
        std::size_t stop = lf;
        // A CR is dropped only in front of a real LF. "a\r\nb" gives "a" (offset 0, next 3) and
        // "b" (offset 3, next 4); a CR that ends an unterminated last line stays in the text.
        if (lf < end && stop > at && bytes[stop - 1] == '\r')
            --stop;
        line.text = bytes.substr(at, stop - at);
        lines.push_back(std::move(line));
        at = lines.back().next;
    }
    return lines;
}

std::size_t line_at_offset(const std::vector<TextLine>& lines, std::uint32_t offset) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].offset == offset)
            return i;
    }
    return lines.size();
}

std::string to_dos_text(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (char c : text) {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}

std::string first_word(std::string_view line) {
    std::size_t at = 0;
    while (at < line.size() && is_blank(line[at]))
        ++at;
    std::size_t end = at;
    while (end < line.size() && !is_blank(line[end]))
        ++end;
    return std::string(line.substr(at, end - at));
}

bool parse_record_line(std::string_view line, char separator, NoteRecord& record) {
    record = NoteRecord {};
    record.word = first_word(line);
    if (record.word.empty())
        return false;
    // Only blanks can precede the first word, so find lands on that word and the scanner starts
    // right behind it.
    Scanner s(line.substr(line.find(record.word) + record.word.size()));
    std::uint32_t topic = 0;
    std::uint32_t repeated = 0;
    std::uint32_t lines = 0;
    s.skip_blanks();
    if (!s.literal("000000.000000.000000.") || !s.number(6, topic) || topic > 65535 || !s.literal("."))
        return false;
    const std::size_t comma = record.word.rfind(',');
    if (comma != std::string::npos) {
        const std::size_t sep = record.word.rfind(separator, comma);
        if (sep == std::string::npos)
            return false;
        if (!read_small(std::string_view(record.word).substr(comma + 1), record.column)
            || !read_small(std::string_view(record.word).substr(sep + 1, comma - sep - 1), record.line))
            return false;
        if (!s.number(6, repeated))
            return false;
        record.positioned = true;
    }
    s.skip_blanks();
    if (!s.number(5, lines) || !s.at_end())
        return false;
    record.topic = static_cast<std::uint16_t>(topic);
    record.lines = lines;
    return true;
}

std::string format_record_line(std::string_view prefix, char separator, std::uint16_t topic,
                               std::uint16_t line, std::uint16_t column, std::uint32_t lines) {
    // The longest result is 59 characters plus the zero: five digits each for line and column, ten
    // for the line count.
    char numbers[96];
    std::snprintf(numbers, sizeof numbers, "%c%02u,%02u 000000.000000.000000.%06u.%06u %u\n", separator,
                  static_cast<unsigned>(line), static_cast<unsigned>(column), static_cast<unsigned>(topic),
                  static_cast<unsigned>(line), static_cast<unsigned>(lines));
    return std::string(prefix) + numbers;
}

// With four lines or fewer there are no entries and the result is still 0. On -2 the entries
// gathered before the bad line stay in the vector.
int load_entries(const std::vector<TextLine>& lines, char separator, std::vector<BKNOTEENTRY>& entries,
                 std::uint32_t& positioned) {
    entries.clear();
    positioned = 0;
    std::size_t i = 4;
    while (i < lines.size()) {
        if (first_word(lines[i].text).empty()) {
            ++i;
            continue;
        }
        NoteRecord record;
        if (!parse_record_line(lines[i].text, separator, record))
            return -2;
        entries.push_back(BKNOTEENTRY { record.topic, record.line, static_cast<std::uint32_t>(lines[i].offset),
                                        record.column });
        if (record.positioned)
            ++positioned;
        // Steps over the note text, so a note line shaped like a record is not parsed as one: a
        // record at index 4 with 3 text lines leads to index 8.
        i += 1 + record.lines;
    }
    return 0;
}
