// Profile values as bytes, over the Windows profile calls.
#include "profile_data.h"

#include "win/profile.h"

#include <strings.h>

#include <algorithm>

namespace zelenv {

static constexpr std::string_view HEX_MARK = "{hex}";
static constexpr std::string_view HEX_DIGITS = "0123456789abcdef";

// Text that a profile read gives back byte for byte.
static bool survives_as_text(std::string_view text) {
    // The length of 4 is given because the set begins with a NUL, where a plain C string would
    // end.
    if (text.find_first_of(std::string_view("\0\r\n\x1A", 4)) != std::string_view::npos)
        return false;
    // Text that itself begins with the mark could be decoded as hex on the way back, so it is hex
    // encoded too.
    if (text.starts_with(HEX_MARK))
        return false;
    if (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.back() == ' ' || text.back() == '\t'))
        return false;
    // A matching pair of quotes around a value is stripped by the profile read. A single quote
    // character has no partner, hence the size check.
    if (text.size() >= 2 && (text.front() == '"' || text.front() == '\'') && text.back() == text.front())
        return false;
    return true;
}

std::string encode_value(std::string_view bytes) {
    // "text\0" is stored as text, while "abc" without its NUL becomes {hex}616263; the missing NUL
    // is how the two forms stay distinct.
    if (!bytes.empty() && bytes.back() == '\0' && survives_as_text(bytes.substr(0, bytes.size() - 1)))
        return std::string(bytes.substr(0, bytes.size() - 1));
    std::string out(HEX_MARK);
    out.reserve(HEX_MARK.size() + 2 * bytes.size());
    // With a signed char, 0xff would be negative and the shift would index outside the digit
    // table.
    for (unsigned char c : bytes) {
        out += HEX_DIGITS[c >> 4];
        out += HEX_DIGITS[c & 0xF];
    }
    return out;
}

static int hex_value(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// A "{hex}" value that is not all hex pairs was written by hand: it reads
// as the text it is.
std::string decode_value(std::string_view stored) {
    // The even digit count also keeps stored[i + 1] inside the text. A bare "{hex}" passes and
    // decodes to no bytes.
    if (stored.starts_with(HEX_MARK) && (stored.size() - HEX_MARK.size()) % 2 == 0) {
        std::string out;
        bool valid = true;
        for (std::size_t i = HEX_MARK.size(); i < stored.size() && valid; i += 2) {
            int hi = hex_value(stored[i]);
            int lo = hex_value(stored[i + 1]);
            valid = hi >= 0 && lo >= 0;
            // A bad pair still appends a byte, but the loop then ends and the result is dropped
            // for the plain text below.
            out += static_cast<char>(hi * 16 + lo);
        }
        if (valid)
            return out;
    }
    std::string out(stored);
    out += '\0';
    return out;
}

// The whole answer of GetPrivateProfileString, however long.
static std::string read_all(const char* section, const char* key, const std::string& file) {
    std::string buffer(256, '\0');
    // A cut answer returns size - 1 for a value and size - 2 for a list, so both fail the test
    // below and the buffer doubles: 256, 512 and so on.
    for (;;) {
        int n = GetPrivateProfileString(section, key, "", buffer.data(), static_cast<int>(buffer.size()),
                                        file.c_str());
        // A fitting text leaves at least two bytes spare (a list: one).
        if (static_cast<std::size_t>(n) + 2 < buffer.size()) {
            // A list keeps one byte past the count, its closing NUL, on which the loop in
            // read_keys can stop.
            buffer.resize(static_cast<std::size_t>(n) + (key ? 0 : 1));
            return buffer;
        }
        buffer.assign(buffer.size() * 2, '\0');
    }
}

std::optional<std::vector<std::string>> read_keys(const std::string& file, const char* section) {
    std::string list = read_all(section, nullptr, file);
    std::vector<std::string> keys;
    // In "Path\0Count\0\0" the names start at 0 and 5; position 11 holds the closing NUL and ends
    // the loop.
    for (std::size_t pos = 0; pos < list.size() && list[pos] != '\0';) {
        std::size_t end = list.find('\0', pos);
        keys.emplace_back(list, pos, end - pos);
        pos = end + 1;
    }
    if (keys.empty())
        return std::nullopt;
    return keys;
}

std::optional<std::string> read_data(const std::string& file, const char* section, const char* key) {
    // The read itself answers "" for a missing key as well as for an empty value, so the key list
    // decides whether the key exists. Key names compare without regard to case.
    auto keys = read_keys(file, section);
    if (!keys || std::none_of(keys->begin(), keys->end(),
                              [key](const std::string& k) { return ::strcasecmp(k.c_str(), key) == 0; }))
        return std::nullopt;
    return decode_value(read_all(section, key, file));
}

bool write_data(const std::string& file, const char* section, const char* key,
                const std::optional<std::string_view>& bytes) {
    // The key is tested before the bytes: with a null key the section goes, whatever bytes were
    // passed.
    if (!key)
        return WritePrivateProfileString(section, nullptr, nullptr, file.c_str()) != 0;
    if (!bytes)
        return WritePrivateProfileString(section, key, nullptr, file.c_str()) != 0;
    return WritePrivateProfileString(section, key, encode_value(*bytes).c_str(), file.c_str()) != 0;
}

} // namespace zelenv
