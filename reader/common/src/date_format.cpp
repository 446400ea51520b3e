// Dates in the user's short-date picture.
#include "common/date_time.h"

#include "text_fields.h"

#include <windows.h>

#include <cstdio>

namespace {

constexpr std::size_t INPUT_LIMIT = 11;

std::string intl(const char* key, const char* def, int size)
{
    std::string buffer(static_cast<std::size_t>(size), '\0');
    const int n = GetProfileString("intl", key, def, buffer.data(), size);
    buffer.resize(static_cast<std::size_t>(n));
    return buffer;
}

} // namespace

CDateFormat::CDateFormat()
    : m_separator(intl("sDate", "/", 2))
{
    const std::string picture = intl("sShortDate", "", 12);
    const auto parts = split_fields(picture, m_separator.empty() ? '/' : m_separator[0]);
    m_invalid = parts.size() == 3 ? 0 : 1;
    for (std::size_t i = 0; i < 3 && i < parts.size(); ++i)
        m_parts[i] = parts[i];
}

// Each picture part prints its field with as many digits as it has letters.
// A two-digit year under a four-letter part gets its century from the same
// window as ParseDateTime (above 80: 19xx, else 20xx).
const char* CDateFormat::Format(const char* text)
{
    if (text == nullptr)
        return nullptr;
    const std::string input = std::string(text).substr(0, INPUT_LIMIT);
    const auto fields = split_fields(input, '/');
    if (fields.size() != 3)
        return nullptr;
    m_last_input = input;
    m_result.clear();
    for (std::size_t i = 0; i < 3; ++i) {
        const std::string& part = m_parts[i];
        if (!part.empty()) {
            int value = 0;
            bool known = true;
            switch (part[0]) {
            case 'M': case 'm': value = decimal_field(fields[0]); break;
            case 'D': case 'd': value = decimal_field(fields[1]); break;
            case 'Y': case 'y':
                value = decimal_field(fields[2]);
                if (part.size() == 4 && digit_count(fields[2]) <= 2)
                    value += value > 80 ? 1900 : 2000;
                break;
            default: known = false; break;
            }
            if (known) {
                char number[16];
                std::snprintf(number, sizeof number, "%0*d", static_cast<int>(part.size()), value);
                m_result += number;
            }
        }
        if (i < 2)
            m_result += m_separator;
    }
    return m_result.c_str();
}
