// A book's date and time in the user's WIN.INI [intl] conventions, and
// date-and-time texts as numbers.
#pragma once

#include <cstdint>
#include <string>

class CDateFormat {
public:
    // Reads [intl] "sDate" and "sShortDate".
    CDateFormat();

    // Nonzero when the short-date picture does not split into three parts.
    std::int16_t IsInvalid() const { return m_invalid; }
    // A month/day/year text in the short-date form, held here until the next
    // call; null when the text is null or has no three parts.
    const char* Format(const char* text);

private:
    std::string m_last_input;
    std::string m_result;
    std::int16_t m_invalid { 0 };
    std::string m_separator;
    std::string m_parts[3];
};

class CTimeFormat {
public:
    // Reads [intl] "iTime", "iTLZero", "sTime", "s1159" and "s2359".
    CTimeFormat();

    // An hour:minute:second text in the user's form, held here until the
    // next call; null when the text is null or has no three parts.
    const char* Format(const char* text);

private:
    std::string m_result;
    std::string m_clock;
    std::string m_leading_zero;
    std::string m_separator;
    std::string m_morning;
    std::string m_afternoon;
};

// "month/day/year hour:minute:second" as yyyymmdd and hhmmss. A null text
// gives 0 and 0; fewer than three date fields leave both unwritten.
void ParseDateTime(const char* text, std::int32_t* date, std::int32_t* time);
