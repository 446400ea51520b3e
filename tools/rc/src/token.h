// The tokens of a resource script after preprocessing.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace rc {

enum class TokenKind { number, identifier, string, punct, end };

struct Position {
    std::shared_ptr<const std::string> file;
    int line { 0 };
};

struct Token {
    TokenKind kind { TokenKind::end };
    std::string text;          // identifier, punctuation, or the decoded string
    std::uint32_t number { 0 };
    Position at;

    bool is(TokenKind k, const char* t) const { return kind == k && text == t; }
    bool is_punct(const char* t) const { return is(TokenKind::punct, t); }
    // Keywords match case-insensitively, as the resource compiler's always have.
    bool is_word(const char* word) const;
};

} // namespace rc
