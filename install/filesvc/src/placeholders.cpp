// Placeholder expansion through the environment library's settings, with a
// per-process cache of the values found.
#include "placeholders.h"

#include "zelcopy.h"
#include "zelenvw.h"

#include <vector>

namespace zelcopy {
namespace {

// Replaces a bracketed setting name at the start of a path by its value. replace_strings cuts out
// the name and asks setting_value, which searches one list shared by the whole process before it
// turns to GETINFO. A name that was not found is asked for again next time, but a value once found
// stays in use, even if the setting changes, until forget_placeholder_cache empties the list.
struct Replacement {
    std::string key;
    std::string value;
};

// Grows for the life of the library; only successful look-ups are kept.
std::vector<Replacement>& cache() {
    static std::vector<Replacement> replacements;
    return replacements;
}

} // namespace

bool setting_value(const std::string& key, std::string& value) {
    for (const Replacement& r : cache()) {
        if (r.key == key) {
            value = r.value;
            return true;
        }
    }
    char buffer[256] = {};
    DWORD size = sizeof buffer;
    if (GETINFO(key.c_str(), buffer, &size) != 0)
        return false;
    // Ends the text inside the buffer whatever GETINFO wrote, so the assignment below cannot read
    // past it.
    buffer[sizeof buffer - 1] = '\0';
    value = buffer;
    cache().push_back({ key, value });
    return true;
}

WORD replace_strings(std::string_view source, std::string& result, std::size_t result_len) {
    std::size_t close = source.find(']');
    // Only a bracket in first place counts: A[B] and an unclosed [LOCAL are passed on unchanged,
    // subject to the length limit.
    if (source.empty() || source[0] != '[' || close == std::string_view::npos) {
        if (source.size() >= result_len)
            return ZC_ERR_TOOLONG;
        result = source;
        return ZC_OK;
    }
    std::string value;
    if (!setting_value(std::string(source.substr(1, close - 1)), value))
        return ZC_ERR_UNKNOWNSETTING;
    if (value.size() >= result_len)
        return ZC_ERR_TOOLONG;
    std::string_view tail = source.substr(close + 1);
    bool value_ends = !value.empty() && value.back() == '\\';
    bool tail_begins = !tail.empty() && tail.front() == '\\';
    std::string joined = value;
    if (value_ends && tail_begins)
        tail.remove_prefix(1);
    else if (!value_ends && !tail_begins)
        joined += '\\';
    joined += tail;
    // The joined text is checked before result is touched, so a failed expansion leaves the
    // caller's string as it was.
    if (joined.size() >= result_len)
        return ZC_ERR_TOOLONG;
    result = std::move(joined);
    return ZC_OK;
}

void forget_placeholder_cache() { cache().clear(); }

} // namespace zelcopy
