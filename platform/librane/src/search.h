// Evaluation of a parsed request over one book's word list, and over a
// search index's per-book word list.
#pragma once

#include "book_file.h"
#include "code_page.h"
#include "query_parser.h"
#include "result_set.h"

#include <cstdint>
#include <vector>

namespace librane {

struct SearchOptions {
    std::uint8_t match { LBR_MATCH_EXACT };
    std::uint8_t scope { LBR_SCOPE_TEXT | LBR_SCOPE_TITLES | LBR_SCOPE_INDEXED };
};

// Per topic (or, in an index, per book) what the request found there.
struct FoundTopic {
    std::uint32_t hits { 0 };
    bool title_hit { false };
    std::vector<Hit> list;
};
// Sorted by topic; a flat list, because a common word is found in thousands
// of topics at once.
using FoundSet = std::vector<std::pair<std::uint32_t, FoundTopic>>;
// The entry of a topic, made when missing.
FoundTopic& found_topic(FoundSet& set, std::uint32_t topic);
const FoundTopic* find_topic(const FoundSet& set, std::uint32_t topic);

// The topics of a book where the request holds, with their hits; false when
// the book's tables are damaged.
bool search_book(const BookFile& book, const QueryNode& query, const SearchOptions& options, FoundSet& found);

// The books (index topics) of a search index where the request holds, with
// their hit counts. chosen: the topics to consider.
bool search_index(const BookFile& index, const QueryNode& query, const SearchOptions& options,
                  const std::vector<std::uint32_t>& chosen, FoundSet& found);

// The word-list entries that fit a word (Word Check): prefix or pattern.
std::vector<std::uint32_t> words_fitting(const BookFile& book, const std::u32string& word);

// Book units of a session's code page as Unicode, for matching.
std::u32string to_unicode(const CodePage& page, const std::u16string& units);

} // namespace librane
