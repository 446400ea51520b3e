// String: searching, copying, case and blank trimming, joining, and loading
// from the string resources of a module.
#include "starview/string.h"

#include "starview/res_mgr.h"
#include "win/kernel.h"

// Wraps std::string with null-tolerant construction, searching, trimming and joining. The methods
// that change the text work in place and return the object so that calls can be chained, while
// Copy and operator+ leave their operands alone and return a new String.
String::String(const char* text) : m_text(text ? text : "") {}

String::String(const char* text, std::size_t length)
    : m_text(text ? std::string(text, length) : std::string()) {}

String::String(char c) : m_text(1, c) {}

// The length comes from the resource, not from a terminator. If the lookup fails and the handler
// returns, the string stays empty.
String::String(const ResId& id) {
    const ResId typed = id.As(ResourceType::string);
    if (const res::String* found = ResMgr::Of(typed).FindString(typed))
        m_text.assign(found->text, found->length);
}

std::size_t String::Search(char c, std::size_t from) const {
    std::size_t pos = m_text.find(c, from);
    return pos == std::string::npos ? STRING_NOTFOUND : pos;
}

String String::Copy(std::size_t index, std::size_t count) const {
    // substr throws for an index past the end, so that case is answered here; a count that is too
    // large is simply cut.
    if (index >= m_text.size())
        return String();
    std::string part = m_text.substr(index, count);
    return String(part.data(), part.size());
}

String& String::ToUpper() {
    if (!m_text.empty())
        AnsiUpperBuff(m_text.data(), static_cast<UINT>(m_text.size()));
    return *this;
}

String& String::EraseLeadingChars(char c) {
    // If the text holds nothing but c, the search gives npos and the whole text is erased.
    m_text.erase(0, m_text.find_first_not_of(c));
    return *this;
}

String& String::EraseTrailingChars(char c) {
    std::size_t last = m_text.find_last_not_of(c);
    // For "ab--" and '-' the last other character is at 1, so erasing starts at 2.
    m_text.erase(last == std::string::npos ? 0 : last + 1);
    return *this;
}

String& String::operator+=(const String& tail) {
    m_text += tail.m_text;
    return *this;
}

String& String::operator+=(const char* tail) {
    if (tail)
        m_text += tail;
    return *this;
}

String& String::operator+=(char c) {
    m_text += c;
    return *this;
}

String operator+(const String& a, const String& b) {
    // The temporary copy of a takes the appended text, so a itself is unchanged.
    return String(a) += b;
}

String operator+(const String& a, const char* b) {
    return String(a) += b;
}

String operator+(const char* a, const String& b) {
    return String(a) += b;
}
