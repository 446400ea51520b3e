// Walking a token list, with the script's position for errors.
#pragma once

#include "token.h"

#include <string>
#include <vector>

namespace rc {

// Gives a parser one-way access to a token list, with tests that look at the current token and
// calls that take it. Only next() moves m_index, and the accept and expect calls go through it, so
// a failed match leaves the cursor where it was.
class TokenCursor {
public:
    explicit TokenCursor(const std::vector<Token>& tokens) : m_tokens(tokens) {}

    const Token& peek(std::size_t ahead = 0) const;
    const Token& next();
    bool at_end() const { return peek().kind == TokenKind::end; }
    bool accept_punct(const char* p);
    bool accept_word(const char* word);
    void expect_punct(const char* p);
    std::string expect_string(const char* what);
    [[noreturn]] void fail(const std::string& message) const;
    [[noreturn]] void fail_at(const Token& t, const std::string& message) const;

private:
    // Not a copy: the list must outlive the cursor and stay unchanged, as must references got from
    // peek() and next(). A temporary list would leave this dangling.
    const std::vector<Token>& m_tokens;
    std::size_t m_index { 0 };
};

} // namespace rc
