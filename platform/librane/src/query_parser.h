// The search request language: words with "*" and "?", quoted phrases,
// and, or, not (texts set per session), "," lists and parentheses.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace librane {

struct QueryNode {
    enum class Kind { Word, Phrase, And, Or, Not, AndNot };
    Kind kind { Kind::Word };
    std::vector<std::u32string> words;   // Word: one, Phrase: several
    std::unique_ptr<QueryNode> left, right; // Not: left only
};

struct ParsedQuery {
    std::unique_ptr<QueryNode> root;
    std::uint16_t error { 0 };          // a search result code, 0 when parsed
    std::size_t word_count { 0 };
};

struct QueryOperators {
    std::u32string and_op { U"&" }, or_op { U"|" }, not_op { U"!" };
};

ParsedQuery parse_query(const std::u32string& text, const QueryOperators& operators);

// Whether a word fits a pattern with "*" and "?" (both already in the same
// case form).
bool glob_match(const std::u32string& pattern, const std::u32string& word);
bool has_wildcard(const std::u32string& word);

} // namespace librane
