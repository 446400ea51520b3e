// The keys of bookshelf file lines: matching a key at a line's start and
// taking its value, with or without the blanks in front of it.
#pragma once

#include <cstdint>
#include <string_view>

namespace shelf_detail {

inline bool take_key(std::string_view line, std::string_view key, std::string_view& value)
{
    if (line.substr(0, key.size()) != key)
        return false;
    value = line.substr(key.size());
    return true;
}

inline std::string_view skip_blanks(std::string_view text)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    return text;
}

// The decimal number at the start of the text, at most 65535.
inline std::uint16_t decimal_value(std::string_view text)
{
    std::uint32_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            break;
        value = value * 10 + static_cast<std::uint32_t>(c - '0');
        if (value > 0xFFFF)
            return 0xFFFF;
    }
    return static_cast<std::uint16_t>(value);
}

} // namespace shelf_detail
