// The include filters' wildcard patterns: '?' any one character, '*' any run
// (also none), matched against the whole text, case-sensitively.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

struct PatternSlot {
    char character { 0 };   // '?' matches any one
    bool run_after { false }; // any run of characters may follow this one
};

struct CompiledPattern {
    std::vector<PatternSlot> slots;
    bool leading_run { false };  // the pattern starts with '*'
    bool has_star { false };
    std::size_t literal_count { 0 };
};

CompiledPattern CompilePattern(std::string_view pattern);
// 0 when the whole text matches, else 1. Time linear in text x pattern.
int MatchPattern(std::string_view text, const CompiledPattern& pattern);
