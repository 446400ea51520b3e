// Numeric expressions of a resource script: numbers and defined names with
// C operators; and style expressions, where "NOT X" clears X's bits.
#pragma once

#include "token_cursor.h"

#include <cstdint>

namespace rc {

// Names still undefined after preprocessing are an error, or 0 in #if.
std::uint32_t parse_expression(TokenCursor& in, bool undefined_is_zero = false);

struct StyleBits {
    std::uint32_t set { 0 };
    std::uint32_t clear { 0 };
    std::uint32_t apply(std::uint32_t base) const { return (base | set) & ~clear; }
};
StyleBits parse_style(TokenCursor& in);

// True when the next token can start an expression.
bool starts_expression(const Token& t);

} // namespace rc
