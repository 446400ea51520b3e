// Evaluation of a parsed request over one book's word list, and over a
// search index's per-book word list.
#pragma once

#include "book_file.h"
#include "code_page.h"
#include "query_parser.h"
#include "result_set.h"
#include "search_storage.h"

#include <cstdint>
#include <vector>

namespace librane {

struct SearchOptions {
    std::uint8_t match { LBR_MATCH_EXACT };
    std::uint8_t scope { LBR_SCOPE_TEXT | LBR_SCOPE_TITLES | LBR_SCOPE_INDEXED };
};

// Per topic (or, in an index, per book) what the request found there,
// sorted by topic; a flat list, because a common word is found in thousands
// of topics at once. The hits of a word stay in the book's postings (refs,
// an arena the topics' reference chains point into) until they are asked for.
struct FoundSet {
    std::vector<TopicHits> topics;
    std::vector<PostingRef> refs;
};
// The entry of a topic, made when missing.
TopicHits& found_topic(std::vector<TopicHits>& set, std::uint32_t topic);
const TopicHits* find_topic(const std::vector<TopicHits>& set, std::uint32_t topic);

// The topics of a book where the request holds, with their hit counts and
// hits; false when the book's tables are damaged. The vectors come from the
// storage and go back there.
bool search_book(const BookFile& book, const QueryNode& query, const SearchOptions& options, FoundSet& found,
                 SearchStorage& storage);
// A search with room of its own, for a book searched once.
inline bool search_book(const BookFile& book, const QueryNode& query, const SearchOptions& options, FoundSet& found) {
    SearchStorage storage;
    return search_book(book, query, options, found, storage);
}
// Appends the hits that a reference of a search with these options holds;
// false when its postings are damaged.
bool expand_hits(const BookFile& book, const SearchOptions& options, const PostingRef& ref, std::vector<Hit>& out);

// The books (index topics) of a search index where the request holds, with
// their hit counts. chosen: the topics to consider.
bool search_index(const BookFile& index, const QueryNode& query, const SearchOptions& options,
                  const std::vector<std::uint32_t>& chosen, FoundSet& found);

// The word-list entries that fit a word (Word Check): prefix or pattern.
std::vector<std::uint32_t> words_fitting(const BookFile& book, const std::u32string& word);

// Book units of a session's code page as Unicode, for matching.
std::u32string to_unicode(const CodePage& page, const std::u16string& units);

} // namespace librane
