// Precedence climbing over the C operators the scripts and headers use.
#include "expression.h"

namespace rc {

namespace {

// Evaluates C-style expressions straight from a token cursor, with no syntax tree: each level
// returns a 32-bit value and leaves the cursor on the first token it did not use. parse_expression
// and parse_style both enter through binary(), which takes operands from unary() and combines them
// in apply(). A parenthesis in unary() starts binary() again at the lowest level. Faults leave
// through the cursor's fail().
struct Operator {
    const char* text;
    int precedence;
};

constexpr Operator BINARY[] = {
    { "||", 1 }, { "&&", 2 }, { "|", 3 }, { "^", 4 }, { "&", 5 }, { "==", 6 }, { "!=", 6 },
    { "<", 7 },  { ">", 7 },  { "<=", 7 }, { ">=", 7 }, { "<<", 8 }, { ">>", 8 }, { "+", 9 },
    { "-", 9 },  { "*", 10 }, { "/", 10 }, { "%", 10 },
};

// Zero means "not a binary operator" and ends the loop in binary(), so table entries must start at
// 1.
int precedence_of(const Token& t) {
    if (t.kind != TokenKind::punct)
        return 0;
    for (const Operator& op : BINARY)
        if (t.text == op.text)
            return op.precedence;
    return 0;
}

std::uint32_t binary(TokenCursor& in, int min_precedence, bool undefined_is_zero);

std::uint32_t unary(TokenCursor& in, bool undefined_is_zero) {
    const Token& t = in.peek();
    if (in.accept_punct("-"))
        return 0u - unary(in, undefined_is_zero);
    if (in.accept_punct("+"))
        return unary(in, undefined_is_zero);
    if (in.accept_punct("~"))
        return ~unary(in, undefined_is_zero);
    if (in.accept_punct("!"))
        return unary(in, undefined_is_zero) == 0;
    if (in.accept_punct("(")) {
        std::uint32_t v = binary(in, 1, undefined_is_zero);
        in.expect_punct(")");
        return v;
    }
    if (t.kind == TokenKind::number) {
        in.next();
        return t.number;
    }
    if (t.kind == TokenKind::identifier && undefined_is_zero) {
        in.next();
        return 0;
    }
    if (t.kind == TokenKind::identifier)
        in.fail("undefined name");
    in.fail("expected a number");
}

std::uint32_t apply(const std::string& op, std::uint32_t a, std::uint32_t b, TokenCursor& in) {
    // Values travel unsigned so that + - * wrap; comparison and division need the signed view, in
    // which -1 < 0 holds.
    auto sa = static_cast<std::int32_t>(a), sb = static_cast<std::int32_t>(b);
    if (op == "||") return a || b;
    if (op == "&&") return a && b;
    if (op == "|") return a | b;
    if (op == "^") return a ^ b;
    if (op == "&") return a & b;
    if (op == "==") return a == b;
    if (op == "!=") return a != b;
    if (op == "<") return sa < sb;
    if (op == ">") return sa > sb;
    if (op == "<=") return sa <= sb;
    if (op == ">=") return sa >= sb;
    // The mask keeps the count in 0..31, as C++ leaves larger shifts undefined; 1 << 32 gives 1.
    if (op == "<<") return a << (b & 31);
    if (op == ">>") return a >> (b & 31);
    if (op == "+") return a + b;
    if (op == "-") return a - b;
    if (op == "*") return a * b;
    if (b == 0)
        in.fail("division by zero");
    return op == "/" ? static_cast<std::uint32_t>(sa / sb) : static_cast<std::uint32_t>(sa % sb);
}

std::uint32_t binary(TokenCursor& in, int min_precedence, bool undefined_is_zero) {
    std::uint32_t left = unary(in, undefined_is_zero);
    for (;;) {
        int p = precedence_of(in.peek());
        if (p == 0 || p < min_precedence)
            return left;
        std::string op = in.next().text;
        // Asking for p + 1 makes equal operators group to the left: in 10 - 4 - 3 the right side
        // stops at 4, giving 6, then 3.
        std::uint32_t right = binary(in, p + 1, undefined_is_zero);
        left = apply(op, left, right, in);
    }
}

// Stops binary() before "|", which parse_style must see itself to find a NOT after it.
constexpr int ABOVE_OR = 4;

} // namespace

std::uint32_t parse_expression(TokenCursor& in, bool undefined_is_zero) { return binary(in, 1, undefined_is_zero); }

StyleBits parse_style(TokenCursor& in) {
    StyleBits bits;
    do {
        if (in.accept_word("NOT"))
            bits.clear |= binary(in, ABOVE_OR, false);
        else
            bits.set |= binary(in, ABOVE_OR, false);
    } while (in.accept_punct("|"));
    // Clearing comes last, so NOT X wins wherever it stands among the terms.
    bits.set &= ~bits.clear;
    return bits;
}

bool starts_expression(const Token& t) {
    return t.kind == TokenKind::number || t.is_word("NOT") || t.is_punct("-") || t.is_punct("~") ||
           t.is_punct("(") || t.is_punct("+") || t.is_punct("!");
}

} // namespace rc
