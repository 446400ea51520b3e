// Single-byte code pages (437, 850, 1252, ...) as tables to and from Unicode,
// made once per process from iconv's conversions (code_page_iconv.h).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <unordered_map>

namespace librane {

class CodePage {
public:
    // The code page, or null when iconv does not know it.
    static const CodePage* get(unsigned number);

    unsigned number() const { return m_number; }
    char32_t to_unicode(std::uint8_t byte) const { return m_to_unicode[byte]; }
    std::optional<std::uint8_t> from_unicode(char32_t c) const;
    // The byte's upper-case form in this code page (itself when there is none).
    std::uint8_t upper(std::uint8_t byte) const { return m_upper[byte]; }

private:
    explicit CodePage(unsigned number) : m_number(number) {}
    bool load();

    unsigned m_number { 0 };
    std::array<char32_t, 256> m_to_unicode {};
    std::array<std::uint8_t, 256> m_upper {};
    std::unordered_map<char32_t, std::uint8_t> m_from_unicode;
};

// Byte-for-byte translation between two code pages; '?' for characters the
// target lacks.
using Translation = std::array<std::uint8_t, 256>;
Translation make_translation(const CodePage& from, const CodePage& to);
// The same, made once for each pair of code pages (each book opened needs one).
const Translation& translation_between(const CodePage& from, const CodePage& to);

} // namespace librane
