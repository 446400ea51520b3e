// Conversions between book text and the engine's single-byte text.
#include "book_text.h"

#include <algorithm>
#include <cstring>

std::size_t book_length(const std::uint16_t* text) {
    std::size_t n = 0;
    while (text[n] != 0)
        ++n;
    return n;
}

LBRRC to_book_text(LBRSESSION session, std::string_view ansi, BookText& out) {
    const std::string copy(ansi);
    out.assign(copy.size() + 1, 0);
    const LBRRC rc = LbrToBookText(session, out.data(), copy.c_str());
    if (rc != 0)
        out.assign(1, 0);
    return rc;
}

LBRRC from_book_text(LBRSESSION session, const std::uint16_t* text, std::string& out) {
    std::string buffer(book_length(text) + 1, '\0');
    const LBRRC rc = LbrFromBookText(session, buffer.data(), text);
    if (rc != 0) {
        out.clear();
        return rc;
    }
    out.assign(buffer.c_str());
    return 0;
}

void copy_field(char* field, std::size_t size, std::string_view text) {
    if (size == 0)
        return;
    const std::size_t n = std::min(text.size(), size - 1);
    std::memcpy(field, text.data(), n);
    field[n] = '\0';
}

bool book_to_field(LBRSESSION session, const std::uint16_t* text, char* field, std::size_t size) {
    std::string ansi;
    const bool ok = from_book_text(session, text, ansi) == 0;
    copy_field(field, size, ansi);
    return ok;
}

void copy_book_text(std::uint16_t* dst, std::size_t size, const std::uint16_t* src) {
    if (size == 0)
        return;
    std::size_t n = 0;
    for (; n + 1 < size && src[n] != 0; ++n)
        dst[n] = src[n];
    dst[n] = 0;
}

bool book_starts_with(LBRSESSION session, const std::uint16_t* text, std::string_view tag) {
    BookText converted;
    if (to_book_text(session, tag, converted) != 0)
        return false;
    return LbrCompareText(session, text, converted.data(), static_cast<std::uint16_t>(tag.size())) == 0;
}

AnsiTable::AnsiTable(LBRSESSION session) : m_session(session) {
    // Units 1 to 255 in one text: byte u - 1 of its conversion is unit u's.
    std::array<std::uint16_t, 256> units {};
    for (std::size_t u = 1; u < units.size(); ++u)
        units[u - 1] = static_cast<std::uint16_t>(u);
    std::array<char, 256> converted {};
    if (LbrFromBookText(session, converted.data(), units.data()) != 0)
        return;
    std::copy(converted.begin(), converted.end() - 1, m_table.begin() + 1);
    m_made = true;
    m_ascii_kept = true;
    for (std::size_t u = 1; u < 0x80; ++u)
        m_ascii_kept = m_ascii_kept && m_table[u] == static_cast<char>(u);
}

namespace {

// Whether `count` units are ASCII without a NUL, looked at a step at a time
// (the last step ends at the text's end, going over units already seen),
// each step's units handed to `step` with where they start; a text shorter
// than a step goes unit by unit to `unit`.
template <typename Unit, typename StepFn, typename UnitFn>
bool scan_plain(const Unit* text, std::size_t count, StepFn step, UnitFn unit) {
    using namespace book_units;
    constexpr std::size_t width = LanesOf<Unit>::units;
    if (count < width) {
        Unit odd = 0;
        for (std::size_t at = 0; at < count; ++at) {
            odd = static_cast<Unit>(odd | odd_bits(text[at]));
            unit(at);
        }
        return !any_odd(odd);
    }
    typename LanesOf<Unit>::type odd {};
    const auto look = [&](std::size_t at) {
        const auto units = load(text + at);
        odd |= odd_bits(units);
        step(units, at);
    };
    for (std::size_t at = 0; at + width <= count; at += width)
        look(at);
    if (count % width != 0)
        look(count - width);
    return !any_odd(odd);
}

} // namespace

template <typename Unit>
std::size_t AnsiTable::convert_units(const Unit* text, std::size_t count, char* out) const {
    // Copied as they are while looking for any unit that is not ASCII or is
    // NUL: most lines are ASCII, which the conversion keeps as it is.
    const bool plain = scan_plain(
        text, count, [out](auto units, std::size_t at) { book_units::store_chars(units, out + at); },
        [text, out](std::size_t at) { out[at] = static_cast<char>(text[at]); });
    if (plain && m_made && m_ascii_kept) {
        out[count] = 0;
        return count;
    }
    std::uint16_t bits = 0;
    for (std::size_t at = 0; at < count; ++at)
        bits = static_cast<std::uint16_t>(bits | text[at]);
    if (m_made && bits < m_table.size()) {
        if (!m_ascii_kept || bits >= 0x80)
            for (std::size_t k = 0; k < count; ++k)
                out[k] = m_table[text[k]];
        out[count] = 0;
        // The text ends at its first NUL unit, or at a unit that converts
        // to NUL.
        return strnlen(out, count);
    }
    return convert_by_library(text, count, out);
}

std::size_t AnsiTable::convert(const std::uint16_t* text, std::size_t count, char* out) const {
    return convert_units(text, count, out);
}

std::size_t AnsiTable::convert(const std::uint8_t* text, std::size_t count, char* out) const {
    return convert_units(text, count, out);
}

bool AnsiTable::keeps(const std::uint16_t* text, std::size_t count) const {
    return m_made && m_ascii_kept && scan_plain(text, count, [](auto, std::size_t) {}, [](std::size_t) {});
}

template <typename Unit>
std::size_t AnsiTable::convert_by_library(const Unit* text, std::size_t count, char* out) const {
    // A unit the table lacks: the library converts the text up to its first
    // NUL, or refuses it.
    std::vector<std::uint16_t> whole(text, text + count);
    whole.push_back(0);
    if (LbrFromBookText(m_session, out, whole.data()) != 0) {
        out[0] = 0;
        return std::string_view::npos;
    }
    return std::strlen(out);
}

char AnsiTable::character_by_library(std::uint16_t unit, char fallback) const {
    const std::uint16_t units[2] { unit, 0 };
    char text[2] {};
    return LbrFromBookText(m_session, text, units) == 0 && text[0] != 0 ? text[0] : fallback;
}
