// Token walking and error positions.
#include "token_cursor.h"

#include "compile_error.h"

namespace rc {

// Walks a token list without running off its end: looking too far ahead gives the last token, and
// next() stays on that token once it is reached. The accept calls take a token only if it matches,
// and the expect calls throw CompileError if it does not. The list must hold at least one token,
// normally ending in an end token.
const Token& TokenCursor::peek(std::size_t ahead) const {
    std::size_t i = m_index + ahead;
    return i < m_tokens.size() ? m_tokens[i] : m_tokens.back();
}

const Token& TokenCursor::next() {
    const Token& t = peek();
    // At the end the same token comes back on each call, so a loop that only calls next() must
    // test at_end() to finish.
    if (m_index < m_tokens.size() - 1)
        ++m_index;
    return t;
}

bool TokenCursor::accept_punct(const char* p) {
    if (!peek().is_punct(p))
        return false;
    next();
    return true;
}

bool TokenCursor::accept_word(const char* word) {
    if (!peek().is_word(word))
        return false;
    next();
    return true;
}

void TokenCursor::expect_punct(const char* p) {
    if (!accept_punct(p))
        fail(std::string("expected '") + p + "'");
}

std::string TokenCursor::expect_string(const char* what) {
    if (peek().kind != TokenKind::string)
        fail(std::string("expected ") + what + " in double quotes");
    return next().text;
}

static std::string describe(const Token& t) {
    switch (t.kind) {
    case TokenKind::end:
        return "the end of the file";
    case TokenKind::string:
        return "\"" + t.text + "\"";
    default:
        return "'" + t.text + "'";
    }
}

// Blames the token not yet taken; for one already passed, keep its reference and use fail_at().
void TokenCursor::fail(const std::string& message) const { fail_at(peek(), message); }

void TokenCursor::fail_at(const Token& t, const std::string& message) const {
    // A token built without a position has a null file, which is shown as a question mark.
    throw CompileError(t.at.file ? *t.at.file : std::string("?"), t.at.line, message + " at " + describe(t));
}

} // namespace rc
