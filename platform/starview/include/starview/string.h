// String: the platform's text value, single-byte code page 1252, with the
// operations the programs use and construction from a string resource.
#pragma once

#include <concepts>
#include <cstddef>
#include <limits>
#include <string>
#include <string_view>

class ResId;

// Search answers this when the character is absent; as a count, "to the end".
constexpr std::size_t STRING_NOTFOUND = std::numeric_limits<std::size_t>::max();
constexpr std::size_t STRING_LEN = STRING_NOTFOUND;

class String {
public:
    String() = default;
    String(const char* text); // null is the empty text
    String(const char* text, std::size_t length);
    explicit String(char c);
    // The decimal form of a number ("-12", "65535").
    template <std::integral N>
        requires(!std::same_as<N, char> && !std::same_as<N, bool>)
    explicit String(N number) : m_text(std::to_string(number)) {}
    // The string resource the id names, from its resource manager (or the
    // current one); a missing string is reported as a missing resource.
    explicit String(const ResId& id);

    std::size_t Len() const { return m_text.size(); }
    // The first position at or after `from` holding `c`, else STRING_NOTFOUND.
    std::size_t Search(char c, std::size_t from = 0) const;
    // Up to `count` characters from `index` (the empty text past the end).
    String Copy(std::size_t index = 0, std::size_t count = STRING_LEN) const;

    // In place; each answers the string itself.
    String& ToUpper(); // the code page's letters, as AnsiUpper
    String& EraseLeadingChars(char c = ' ');
    String& EraseTrailingChars(char c = ' ');

    String& operator+=(const String& tail);
    String& operator+=(const char* tail);
    String& operator+=(char c);
    // A number is joined as String(number), never as a character code.
    template <std::integral N>
        requires(!std::same_as<N, char>)
    String& operator+=(N) = delete;

    const char* GetStr() const { return m_text.c_str(); }
    operator const char*() const { return m_text.c_str(); }
    std::string_view View() const { return m_text; }

    friend bool operator==(const String& a, const String& b) { return a.m_text == b.m_text; }
    friend bool operator==(const String& a, const char* b) {
        return a.View() == std::string_view(b ? b : "");
    }

private:
    std::string m_text;
};

String operator+(const String& a, const String& b);
String operator+(const String& a, const char* b);
String operator+(const char* a, const String& b);
// Not pointer arithmetic on the text: a number is joined as String(number),
// a character as String(c).
template <std::integral N> String operator+(const String&, N) = delete;
