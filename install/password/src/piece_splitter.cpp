// The whole-string splitter: the re-entrant one the library uses and the
// MYSTRTOK export, which continues a text per thread as strtok does.
#include "piece_splitter.h"

#include "kelvanw.h"

#include <cstring>

namespace kelvan {

// An empty delimiter counts as not found. A search for it would match at 0 and remove nothing, so
// the splitter would never advance.
PieceEnd piece_end(std::string_view text, std::string_view delimiter) {
    const std::size_t at = delimiter.empty() ? std::string_view::npos : text.find(delimiter);
    if (at == std::string_view::npos)
        return { text.size(), false };
    return { at, true };
}

// Empty pieces between delimiters are kept, an empty last one is not: split at "|", "A||B" gives
// "A", "" and "B", but "A|" gives only "A".
std::optional<std::string_view> PieceSplitter::Next() {
    if (m_done)
        return std::nullopt;
    const PieceEnd end = piece_end(m_rest, m_delimiter);
    const std::string_view piece = m_rest.substr(0, end.length);
    if (end.delimited) {
        m_rest.remove_prefix(end.length + m_delimiter.size());
        return piece;
    }
    m_done = true;
    if (piece.empty())
        return std::nullopt;
    return piece;
}

} // namespace kelvan

char* MYSTRTOK(char* text, const char* delimiter) {
    // Points into the caller's text, which must stay alive and writable until the last piece is
    // taken.
    thread_local char* next = nullptr;
    if (text)
        next = text;
    if (!next)
        return nullptr;
    const std::string_view delim = delimiter ? delimiter : "";
    const kelvan::PieceEnd end = kelvan::piece_end(next, delim);
    char* piece = next;
    if (end.delimited) {
        // The delimiter's first character is overwritten to end the piece.
        piece[end.length] = '\0';
        next = piece + end.length + delim.size();
        return piece;
    }
    next = nullptr;
    return end.length == 0 ? nullptr : piece;
}
