// Reading the program's filter list, bounded so that a list without its
// ending pair is refused instead of read on, and matching names on it.
#include "commdlg/file_filters.h"

#include "win/dos.h"

#include <cstring>

namespace commdlg {

namespace {
// A program's filter list lives in one segment.
constexpr std::size_t MAX_FILTER_BYTES = 0xFFFF;
} // namespace

// Reads a program's filter list into pairs of description and patterns, and tests file names
// against such patterns. parse_filters works on the raw zero-separated memory, while
// matches_patterns relies on split_patterns for the cutting and on the DOS machine for the
// wildcard rule.
std::string trimmed(std::string_view s) {
    std::size_t b = s.find_first_not_of(" \t");
    if (b == std::string_view::npos)
        return {};
    std::size_t e = s.find_last_not_of(" \t");
    return std::string(s.substr(b, e - b + 1));
}

std::optional<std::vector<FileFilter>> parse_filters(LPCSTR filter) {
    std::vector<FileFilter> out;
    if (!filter)
        return out;
    std::size_t at = 0;
    auto next = [&](std::string& text) {
        std::size_t len = ::strnlen(filter + at, MAX_FILTER_BYTES - at);
        // Refuses a text whose closing zero is not within the limit. As this keeps `at` from
        // passing MAX_FILTER_BYTES, the subtraction above cannot wrap.
        if (at + len >= MAX_FILTER_BYTES)
            return false;
        text.assign(filter + at, len);
        at += len + 1;
        return true;
    };
    for (;;) {
        FileFilter f;
        if (!next(f.description))
            return std::nullopt;
        // An empty description ends the list: "Text", "*.txt" and then an empty text give one
        // pair.
        if (f.description.empty())
            return out;
        if (!next(f.patterns) || f.patterns.empty())
            return std::nullopt;
        out.push_back(std::move(f));
    }
}

std::vector<std::string> split_patterns(std::string_view patterns) {
    std::vector<std::string> out;
    while (!patterns.empty()) {
        std::size_t semi = patterns.find(';');
        std::string one = trimmed(patterns.substr(0, semi));
        // Empty pieces are dropped, so "*.txt;;*.doc" gives two patterns.
        if (!one.empty())
            out.push_back(std::move(one));
        if (semi == std::string_view::npos)
            break;
        patterns.remove_prefix(semi + 1);
    }
    return out;
}

bool matches_patterns(std::string_view patterns, std::string_view name) {
    // An empty pattern list matches no name.
    for (const std::string& p : split_patterns(patterns))
        if (dos::wildcard_match(p, name))
            return true;
    return false;
}

bool has_wildcard(std::string_view text) { return text.find_first_of("*?") != std::string_view::npos; }

} // namespace commdlg
