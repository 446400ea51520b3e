// Tokens and a recursive-descent parser for search requests. Precedence:
// not, then and (also words side by side), then or and ",".
#include "query_parser.h"

#include "librane.h"
#include "unicode_text.h"

namespace librane {

namespace {

// A Word token carries exactly one word and a Phrase at least two; the other kinds carry none.
struct Token {
    enum class Kind { Word, Phrase, And, Or, Not, Open, Close, End };
    Kind kind { Kind::End };
    std::vector<std::u32string> words;
};

class Lexer {
public:
    Lexer(const std::u32string& text, const QueryOperators& ops) : m_text(text), m_ops(ops) {}
    std::uint16_t run(std::vector<Token>& tokens);

private:
    bool at(const std::u32string& op) const {
        if (op.empty() || m_text.compare(m_i, op.size(), op) != 0)
            return false;
        // An operator spelt as a word ("AND") must stand as a word of its own.
        std::size_t end = m_i + op.size();
        // Only the far end needs a test: run() takes a stretch of word characters whole, so the
        // AND inside "BRAND" is not tried, while the one in "ANDROID" is turned down here.
        return !is_word_char(op.back()) || end >= m_text.size() || !is_word_char(m_text[end]);
    }
    std::uint16_t word(std::u32string& out);

    // Text and operators are held by reference and must outlive the lexer.
    const std::u32string& m_text;
    const QueryOperators& m_ops;
    std::size_t m_i { 0 };
};

bool word_char(char32_t c) { return is_word_char(c) || c == U'*' || c == U'?'; }

// A word of 63 characters passes and one of 64 does not, wildcards included. At least one
// character must be something other than a wildcard: "a*" passes, "*?" is refused.
std::uint16_t check_word(const std::u32string& w) {
    if (w.size() > 63)
        return LBR_S_WORDLONG;
    for (char32_t c : w)
        if (c != U'*' && c != U'?')
            return 0;
    return LBR_S_WILDCARD;
}

std::uint16_t Lexer::word(std::u32string& out) {
    while (m_i < m_text.size() && word_char(m_text[m_i]))
        out.push_back(m_text[m_i++]);
    return check_word(out);
}

// The session's operators are tried before the fixed characters, so an operator spelt like a comma
// or a parenthesis wins over its fixed meaning. An empty operator does not match in at(), which
// matters because it would advance m_i by nothing and loop without end.
std::uint16_t Lexer::run(std::vector<Token>& tokens) {
    while (m_i < m_text.size()) {
        char32_t c = m_text[m_i];
        if (at(m_ops.and_op)) {
            tokens.push_back({ Token::Kind::And, {} });
            m_i += m_ops.and_op.size();
        } else if (at(m_ops.or_op)) {
            tokens.push_back({ Token::Kind::Or, {} });
            m_i += m_ops.or_op.size();
        } else if (at(m_ops.not_op)) {
            tokens.push_back({ Token::Kind::Not, {} });
            m_i += m_ops.not_op.size();
        } else if (c == U',') {
            tokens.push_back({ Token::Kind::Or, {} });
            ++m_i;
        } else if (c == U'(' || c == U')') {
            tokens.push_back({ c == U'(' ? Token::Kind::Open : Token::Kind::Close, {} });
            ++m_i;
        } else if (c == U'\'' || c == U'"') {
            // Only the same quote character closes the phrase. Operators are not looked for inside
            // it, so a quoted "cats AND dogs" gives three words.
            std::size_t close = m_text.find(c, m_i + 1);
            if (close == std::u32string::npos)
                return LBR_S_QUOTES;
            Token phrase { Token::Kind::Phrase, {} };
            for (++m_i; m_i < close;) {
                if (!word_char(m_text[m_i])) {
                    ++m_i;
                    continue;
                }
                std::u32string w;
                if (std::uint16_t rc = word(w))
                    return rc;
                phrase.words.push_back(std::move(w));
            }
            m_i = close + 1;
            if (phrase.words.empty())
                return LBR_S_SYNTAX;
            // A quoted single word is treated just like the bare word.
            if (phrase.words.size() == 1)
                phrase.kind = Token::Kind::Word;
            tokens.push_back(std::move(phrase));
        } else if (word_char(c)) {
            std::u32string w;
            if (std::uint16_t rc = word(w))
                return rc;
            tokens.push_back({ Token::Kind::Word, { std::move(w) } });
        } else {
            ++m_i; // blanks and other separators
        }
    }
    // The parser reads ahead without a bounds check and relies on this token: it steps over the
    // other kinds but not over End.
    tokens.push_back({ Token::Kind::End, {} });
    return 0;
}

// Each level handles one precedence and calls the next tighter one. The first fault is kept in
// m_error; after it the loops stop and primary() returns null, so half-built nodes may have null
// children until parse() drops the tree.
class Parser {
public:
    explicit Parser(std::vector<Token> tokens) : m_tokens(std::move(tokens)) {}
    std::unique_ptr<QueryNode> parse(std::uint16_t& error);
    std::size_t words() const { return m_words; }

private:
    const Token& peek() const { return m_tokens[m_at]; }
    std::unique_ptr<QueryNode> or_expr();
    std::unique_ptr<QueryNode> and_expr();
    std::unique_ptr<QueryNode> not_expr();
    std::unique_ptr<QueryNode> primary();
    static std::unique_ptr<QueryNode> join(QueryNode::Kind kind, std::unique_ptr<QueryNode> l, std::unique_ptr<QueryNode> r) {
        auto n = std::make_unique<QueryNode>();
        n->kind = kind;
        n->left = std::move(l);
        n->right = std::move(r);
        return n;
    }

    std::vector<Token> m_tokens;
    std::size_t m_at { 0 };
    std::uint16_t m_error { 0 };
    std::size_t m_words { 0 };
};

std::unique_ptr<QueryNode> Parser::parse(std::uint16_t& error) {
    auto root = or_expr();
    if (!m_error && peek().kind != Token::Kind::End)
        m_error = peek().kind == Token::Kind::Close ? LBR_S_PARENS : LBR_S_SYNTAX;
    error = m_error;
    return m_error ? nullptr : std::move(root);
}

// Groups from the left: a | b | c becomes Or(Or(a, b), c).
std::unique_ptr<QueryNode> Parser::or_expr() {
    auto left = and_expr();
    while (!m_error && peek().kind == Token::Kind::Or) {
        ++m_at;
        auto right = and_expr();
        left = join(QueryNode::Kind::Or, std::move(left), std::move(right));
    }
    return left;
}

std::unique_ptr<QueryNode> Parser::and_expr() {
    auto left = not_expr();
    while (!m_error) {
        Token::Kind k = peek().kind;
        if (k == Token::Kind::And) {
            ++m_at;
            left = join(QueryNode::Kind::And, std::move(left), not_expr());
        } else if (k == Token::Kind::Not) {
            // A "not" after an operand is binary: a ! b becomes AndNot(a, b), while a & ! b goes
            // through not_expr and becomes And(a, Not(b)).
            ++m_at;
            left = join(QueryNode::Kind::AndNot, std::move(left), not_expr());
        } else if (k == Token::Kind::Word || k == Token::Kind::Phrase || k == Token::Kind::Open) {
            // For words side by side m_at stays put, since the token seen is already the start of
            // the right operand.
            left = join(QueryNode::Kind::And, std::move(left), not_expr());
        } else {
            break;
        }
    }
    return left;
}

// Repeated operators nest, so !!a is Not(Not(a)). This recursion and that of parentheses are
// bounded by the 255 characters parse_query admits.
std::unique_ptr<QueryNode> Parser::not_expr() {
    if (peek().kind == Token::Kind::Not) {
        ++m_at;
        return join(QueryNode::Kind::Not, not_expr(), nullptr);
    }
    return primary();
}

std::unique_ptr<QueryNode> Parser::primary() {
    if (m_error)
        return nullptr;
    const Token& t = peek();
    if (t.kind == Token::Kind::Word || t.kind == Token::Kind::Phrase) {
        auto n = std::make_unique<QueryNode>();
        n->kind = t.kind == Token::Kind::Word ? QueryNode::Kind::Word : QueryNode::Kind::Phrase;
        n->words = t.words;
        // Counts each word of a phrase, and repeated words again: "red car" in quotes followed by
        // red makes 3.
        m_words += t.words.size();
        ++m_at;
        return n;
    }
    if (t.kind == Token::Kind::Open) {
        ++m_at;
        auto inner = or_expr();
        if (m_error)
            return nullptr;
        if (peek().kind != Token::Kind::Close) {
            m_error = LBR_S_PARENS;
            return nullptr;
        }
        ++m_at;
        return inner;
    }
    // Reached where an operand should start: "a &" runs into End and reports LBR_S_OPERAND, "a ()"
    // meets the closing parenthesis and reports LBR_S_PARENS.
    m_error = t.kind == Token::Kind::Close ? LBR_S_PARENS : LBR_S_OPERAND;
    return nullptr;
}

} // namespace

// The checks run in a fixed order that decides which error a request with several faults gets:
// length, then words and quotes, parentheses, no word at all, and last the grammar. root is set
// only when error is 0.
ParsedQuery parse_query(const std::u32string& text, const QueryOperators& operators) {
    ParsedQuery result;
    if (text.size() > 255) {
        result.error = LBR_S_TOOLONG;
        return result;
    }
    std::vector<Token> tokens;
    if (std::uint16_t rc = Lexer(text, operators).run(tokens)) {
        result.error = rc;
        return result;
    }
    bool any_word = false;
    int depth = 0;
    for (const Token& t : tokens) {
        any_word |= t.kind == Token::Kind::Word || t.kind == Token::Kind::Phrase;
        depth += t.kind == Token::Kind::Open ? 1 : t.kind == Token::Kind::Close ? -1 : 0;
        // Stopping here keeps the depth at -1; otherwise ")a(" would add up to 0 and pass as
        // balanced.
        if (depth < 0)
            break;
    }
    if (depth != 0) {
        result.error = LBR_S_PARENS;
        return result;
    }
    if (!any_word) {
        result.error = LBR_S_EMPTY;
        return result;
    }
    Parser parser(std::move(tokens));
    result.root = parser.parse(result.error);
    result.word_count = parser.words();
    return result;
}

bool has_wildcard(const std::u32string& word) {
    return word.find_first_of(U"*?") != std::u32string::npos;
}

// Matches without recursion by remembering only the latest "*" (star) and the word position where
// its stretch ends (mark). On a mismatch that star takes in one more character and matching
// resumes behind it. For "a*bc" and "abbc", "c" fails against the second "b", the star takes the
// first "b", and "bc" then fits.
bool glob_match(const std::u32string& pattern, const std::u32string& word) {
    std::size_t p = 0, w = 0, star = std::u32string::npos, mark = 0;
    while (w < word.size()) {
        if (p < pattern.size() && (pattern[p] == U'?' || pattern[p] == word[w])) {
            ++p;
            ++w;
        } else if (p < pattern.size() && pattern[p] == U'*') {
            star = p++;
            mark = w;
        } else if (star != std::u32string::npos) {
            p = star + 1;
            w = ++mark;
        } else {
            return false;
        }
    }
    // Stars left over match nothing at all, so "ab**" fits "ab"; a leftover "?" needs a character
    // and makes the match fail.
    while (p < pattern.size() && pattern[p] == U'*')
        ++p;
    return p == pattern.size();
}

} // namespace librane
