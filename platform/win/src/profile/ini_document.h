// An INI file held as its lines, so that a rewrite keeps comments, blank
// lines and the order of entries byte for byte. Sections and keys compare
// case-insensitively; the first of duplicate sections or keys is the one seen.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace profile {

class IniDocument {
public:
    // CR LF or LF ends a line.
    static IniDocument parse(std::string_view text);
    // Lines joined by LF (the DOS text writer turns them into CR LF).
    std::string text() const;

    std::optional<std::string> value(std::string_view section, std::string_view key) const;
    std::vector<std::string> section_names() const;
    std::optional<std::vector<std::string>> key_names(std::string_view section) const;

    // Each answers whether the document changed.
    bool set_value(std::string_view section, std::string_view key, std::string_view value);
    bool remove_key(std::string_view section, std::string_view key);
    bool remove_section(std::string_view section);

private:
    struct Range {
        std::size_t header { 0 }; // line of "[name]"
        std::size_t end { 0 };    // first line after the section
    };
    std::optional<Range> find_section(std::string_view section) const;
    std::optional<std::size_t> find_key(const Range& range, std::string_view key) const;

    std::vector<std::string> m_lines;
};

} // namespace profile
