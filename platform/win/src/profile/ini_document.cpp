/*
 * Splits INI text into lines, answers queries by interpreting those lines anew, and joins them
 * again for writing. No index is kept beside the lines, so an edit has nothing else to update.
 * Queries and edits by name first find the section's range of lines, then a key within it, and an
 * edit touches just the lines concerned. The helpers return views into the stored lines, and
 * ranges and positions are plain indexes, so none of them may be used after the lines they refer
 * to have changed.
 */
#include "profile/ini_document.h"

#include <algorithm>
#include <cctype>

namespace profile {

// Strips spaces and tabs only, and returns a view into the caller's storage.
static std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

// The casts matter: toupper is undefined for negative values, which bytes above 127 can be where
// char is signed.
static bool same_name(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) {
        return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
    });
}

// The name ends at the first ']' and the rest of the line is ignored; without a ']' it runs to the
// end, so "[Fonts" names Fonts. "[]" gives an empty name rather than nothing, so it still ends the
// section before it.
static std::optional<std::string_view> section_of(std::string_view line) {
    std::string_view t = trim(line);
    if (t.empty() || t.front() != '[')
        return std::nullopt;
    t.remove_prefix(1);
    return trim(t.substr(0, t.find(']')));
}

// Both views point into the line that was parsed and are valid only as long as it is.
struct Entry {
    std::string_view key;
    std::string_view value;
};

// A line "key = value"; comments, headers and lines without '=' are not.
static std::optional<Entry> entry_of(std::string_view line) {
    std::string_view t = trim(line);
    if (t.empty() || t.front() == ';' || t.front() == '[')
        return std::nullopt;
    // The first '=' divides the line, so "a=b=c" is key "a" with value "b=c". An empty value is
    // accepted, an empty key is not.
    std::size_t eq = t.find('=');
    if (eq == std::string_view::npos)
        return std::nullopt;
    Entry e { trim(t.substr(0, eq)), trim(t.substr(eq + 1)) };
    if (e.key.empty())
        return std::nullopt;
    return e;
}

IniDocument IniDocument::parse(std::string_view text) {
    IniDocument doc;
    while (!text.empty()) {
        std::size_t nl = text.find('\n');
        std::string_view line = text.substr(0, nl);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        doc.m_lines.emplace_back(line);
        // Without a final newline the rest of the text is the last line. A final newline adds no
        // empty line after it, so "a\nb" and "a\nb\n" both give two lines, and text() ends both
        // with LF.
        text.remove_prefix(nl == std::string_view::npos ? text.size() : nl + 1);
    }
    return doc;
}

std::string IniDocument::text() const {
    std::string out;
    for (const std::string& line : m_lines) {
        out += line;
        out += '\n';
    }
    return out;
}

std::optional<IniDocument::Range> IniDocument::find_section(std::string_view section) const {
    section = trim(section);
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        auto name = section_of(m_lines[i]);
        if (!name || !same_name(*name, section))
            continue;
        Range r { i, i + 1 };
        // A header of any name ends the section, so end is the next header's line or the number of
        // lines. Lines above the first header belong to no section.
        while (r.end < m_lines.size() && !section_of(m_lines[r.end]))
            ++r.end;
        return r;
    }
    return std::nullopt;
}

std::optional<std::size_t> IniDocument::find_key(const Range& range, std::string_view key) const {
    for (std::size_t i = range.header + 1; i < range.end; ++i) {
        auto e = entry_of(m_lines[i]);
        if (e && same_name(e->key, key))
            return i;
    }
    return std::nullopt;
}

std::optional<std::string> IniDocument::value(std::string_view section, std::string_view key) const {
    auto range = find_section(section);
    if (!range)
        return std::nullopt;
    auto at = find_key(*range, trim(key));
    if (!at)
        return std::nullopt;
    // The dereference relies on find_key returning only lines that entry_of accepts. The value is
    // copied out so that it outlives later edits.
    return std::string(entry_of(m_lines[*at])->value);
}

std::vector<std::string> IniDocument::section_names() const {
    std::vector<std::string> names;
    for (const std::string& line : m_lines) {
        auto name = section_of(line);
        if (name && !name->empty() &&
            std::ranges::none_of(names, [&](const std::string& n) { return same_name(n, *name); }))
            names.emplace_back(*name);
    }
    return names;
}

// A missing section gives nothing, while a section without entries gives an empty list;
// GetPrivateProfileString falls back to its default only for the first.
std::optional<std::vector<std::string>> IniDocument::key_names(std::string_view section) const {
    auto range = find_section(section);
    if (!range)
        return std::nullopt;
    std::vector<std::string> keys;
    for (std::size_t i = range->header + 1; i < range->end; ++i) {
        auto e = entry_of(m_lines[i]);
        if (e && std::ranges::none_of(keys, [&](const std::string& k) { return same_name(k, e->key); }))
            keys.emplace_back(e->key);
    }
    return keys;
}

bool IniDocument::set_value(std::string_view section, std::string_view key, std::string_view value) {
    key = trim(key);
    value = trim(value);
    auto range = find_section(section);
    if (!range) {
        // A new section is set off by one blank line, unless the document is empty or already ends
        // in one.
        if (!m_lines.empty() && !trim(m_lines.back()).empty())
            m_lines.emplace_back();
        m_lines.push_back("[" + std::string(trim(section)) + "]");
        m_lines.push_back(std::string(key) + "=" + std::string(value));
        return true;
    }
    if (auto at = find_key(*range, key)) {
        Entry e = *entry_of(m_lines[*at]);
        // Values compare exactly, case included. An equal value leaves the line as it is, so "Key
        // = 5" keeps its spaces when set to "5".
        if (e.value == value)
            return false;
        // Keep the key as the file spells it.
        m_lines[*at] = std::string(e.key) + "=" + std::string(value);
        return true;
    }
    // After the section's last non-blank line, so the blank line that
    // separates it from the next section stays where it is.
    std::size_t insert_at = range->end;
    while (insert_at > range->header + 1 && trim(m_lines[insert_at - 1]).empty())
        --insert_at;
    m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(insert_at),
                   std::string(key) + "=" + std::string(value));
    return true;
}

bool IniDocument::remove_key(std::string_view section, std::string_view key) {
    auto range = find_section(section);
    if (!range)
        return false;
    auto at = find_key(*range, trim(key));
    if (!at)
        return false;
    // Only the first match goes; a later duplicate of the key in the same section becomes the one
    // that is seen.
    m_lines.erase(m_lines.begin() + static_cast<std::ptrdiff_t>(*at));
    return true;
}

bool IniDocument::remove_section(std::string_view section) {
    auto range = find_section(section);
    if (!range)
        return false;
    // Everything up to the next header goes, including blank lines and any comments written just
    // above that header.
    m_lines.erase(m_lines.begin() + static_cast<std::ptrdiff_t>(range->header),
                  m_lines.begin() + static_cast<std::ptrdiff_t>(range->end));
    return true;
}

} // namespace profile
