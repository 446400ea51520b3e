// The file dialog's filters: the program's list of description and pattern
// pairs, and the patterns of one filter ("*.txt;*.doc") matched on names.
#pragma once

#include "win/types.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace commdlg {

struct FileFilter {
    std::string description; // "Text (*.txt)"
    std::string patterns;    // "*.txt" or "*.txt;*.doc"
};

// The pairs up to the empty one that ends the list. Nothing when a
// description has no pattern after it (the list lost its ending pair) or the
// list runs on past what a program could hold. No list (nullptr) is an
// empty one.
std::optional<std::vector<FileFilter>> parse_filters(LPCSTR filter);
// The patterns of a filter, split at ';' with blanks trimmed.
std::vector<std::string> split_patterns(std::string_view patterns);
// Whether a name matches any of the patterns by the DOS wildcard rule.
bool matches_patterns(std::string_view patterns, std::string_view name);
bool has_wildcard(std::string_view text);
// A text without the blanks and tabs around it.
std::string trimmed(std::string_view text);

} // namespace commdlg
