// Pseudo-random prose from a fixed vocabulary, line by line.
#include "large_book.h"

#include <array>
#include <cstdint>

namespace samples {

// Writes generated prose into two texts at once: the source, with topic headings and blank lines,
// and the plain lines alone. A fixed seed makes equal sizes give equal output. Size is measured on
// the plain text, and the last topic is finished even when that passes text_bytes.
static constexpr std::array<const char*, 64> VOCABULARY = {
    "the", "book", "reader", "shows", "topics", "and", "headings", "of", "a", "window", "search", "finds",
    "words", "in", "text", "with", "wildcards", "phrases", "index", "contents", "figure", "table", "link",
    "footnote", "shelf", "library", "record", "page", "picture", "menu", "option", "line", "paragraph",
    "font", "title", "number", "label", "order", "result", "hit", "next", "previous", "first", "last",
    "open", "close", "print", "copy", "note", "file", "path", "drive", "machine", "session", "value",
    "system", "program", "user", "guide", "chapter", "section", "example", "answer", "question",
};

LargeBook generate_large_book(std::size_t text_bytes, std::size_t topic_bytes) {
    LargeBook book;
    book.source.reserve(text_bytes + text_bytes / 8);
    book.plain.reserve(text_bytes + text_bytes / 16);
    book.source += ".title A Large Generated Book\n.short-title Large\n.docnum LARGE001\n"
                   ".built 01/01/94 00:00:00\n.reflow on\n\n";
    // Must not be zero, or the shifts and XORs below would yield zero forever.
    std::uint64_t state = 0x9E3779B97F4A7C15ull;
    auto next = [&state]() {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return state;
    };
    std::size_t topic = 0;
    while (book.plain.size() < text_bytes) {
        ++topic;
        book.source += ".topic " + std::to_string(topic) + " Topic number " + std::to_string(topic) + "\n";
        std::size_t start = book.plain.size();
        std::size_t marker_line = 3 + next() % 20;
        for (std::size_t line = 0; book.plain.size() - start < topic_bytes; ++line) {
            std::string text;
            while (text.size() < 70) {
                if (!text.empty())
                    text.push_back(' ');
                // The declared size must match the number of words, as unfilled entries would be
                // null pointers.
                text += VOCABULARY[next() % VOCABULARY.size()];
            }
            if (line == marker_line)
                text += topic % 2 ? " Quixotic" : " quixotic";
            book.source += text + "\n";
            book.plain += text + "\n";
            if (line % 8 == 7)
                book.source += "\n";
        }
        book.source += "\n";
    }
    return book;
}

} // namespace samples
