// A generator of a large book source for benchmarks: thousands of topics of
// pseudo-random prose (deterministic), with the same text in plain form so
// that other tools can be timed on it.
#pragma once

#include <cstddef>
#include <string>

namespace samples {

struct LargeBook {
    std::string source;  // book source for bookc
    std::string plain;   // the text lines alone, one per line
};

// About text_bytes of text in topics of about topic_bytes each.
LargeBook generate_large_book(std::size_t text_bytes, std::size_t topic_bytes = 12000);

// A word that the generator places exactly once per topic (case varies), for
// a one-word search with a known answer.
constexpr const char* LARGE_BOOK_MARKER = "quixotic";

} // namespace samples
