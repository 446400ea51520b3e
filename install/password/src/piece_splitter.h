// Cutting a text into pieces at a whole-string delimiter, empty pieces
// between adjacent delimiters kept; a re-entrant splitter over a text.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace kelvan {

// Where the piece at the start of `text` ends: its length, and whether the
// delimiter follows it (else it runs to the end). An empty delimiter never
// matches.
struct PieceEnd {
    std::size_t length { 0 };
    bool delimited { false };
};
PieceEnd piece_end(std::string_view text, std::string_view delimiter);

// The pieces of one text in order: every piece before a delimiter (empty
// ones too), then the rest when it is not empty.
class PieceSplitter {
public:
    PieceSplitter(std::string_view text, std::string_view delimiter) : m_rest(text), m_delimiter(delimiter) {}
    std::optional<std::string_view> Next();

private:
    std::string_view m_rest;
    std::string_view m_delimiter;
    bool m_done { false };
};

} // namespace kelvan
