// Times in the user's clock conventions.
#include "common/date_time.h"

#include "text_fields.h"

#include <windows.h>

#include <cstdio>

namespace {

// Longer input is cut, not refused: "14:05:09" takes 8 characters, so it passes whole.
constexpr std::size_t INPUT_LIMIT = 11;

// GetProfileString counts the terminator in size and returns the length without it, so at most
// size - 1 characters survive: "nachm." read with size 3 becomes "na". A missing key gives an
// empty string.
std::string intl(const char* key, int size)
{
    std::string buffer(static_cast<std::size_t>(size), '\0');
    const int n = GetProfileString("intl", key, "", buffer.data(), size);
    buffer.resize(static_cast<std::size_t>(n));
    return buffer;
}

} // namespace

CTimeFormat::CTimeFormat()
    : m_clock(intl("iTime", 2))
    , m_leading_zero(intl("iTLZero", 2))
    , m_separator(intl("sTime", 3))
    , m_morning(intl("s1159", 3))
    , m_afternoon(intl("s2359", 3))
{
}

const char* CTimeFormat::Format(const char* text)
{
    if (text == nullptr)
        return nullptr;
    const auto fields = split_fields(std::string(text).substr(0, INPUT_LIMIT), ':');
    if (fields.size() != 3)
        return nullptr;
    int hour = decimal_field(fields[0]);
    const std::string* suffix = nullptr;
    // An empty m_clock, from a missing iTime, falls through to the 24-hour form without a suffix.
    if (m_clock == "0") {
        if (hour > 11) {
            suffix = &m_afternoon;
            if (hour != 12)
                hour -= 12;
        } else {
            suffix = &m_morning;
            // Midnight is 12 on a 12-hour clock.
            if (hour == 0)
                hour = 12;
        }
    }
    char buffer[80];
    // Width 1 leaves 7 as "7", width 2 makes it "07"; a missing iTLZero also takes width 2.
    std::snprintf(buffer, sizeof buffer, "%0*d%s%02d%s%02d", m_leading_zero == "0" ? 1 : 2, hour,
        m_separator.c_str(), decimal_field(fields[1]), m_separator.c_str(), decimal_field(fields[2]));
    m_result = buffer;
    if (suffix != nullptr)
        m_result += *suffix;
    // The pointer refers to m_result, so it holds until the next successful Format or the end of
    // this object.
    return m_result.c_str();
}
