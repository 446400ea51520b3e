// Date-and-time texts as the numbers yyyymmdd and hhmmss.
#include "common/date_time.h"

#include <cstdio>
#include <cstring>

// Every field is read in decimal, so the years 08 and 09 are years.
void ParseDateTime(const char* text, std::int32_t* date, std::int32_t* time)
{
    if (text == nullptr) {
        *date = 0;
        *time = 0;
        return;
    }
    short month = 0, day = 0, year = 0, hour = 0, minute = 0, second = 0;
    const char* slash = std::strchr(text, '/');
    const bool two_digit_month = slash != nullptr && slash - text >= 2;
    const int fields = two_digit_month
        ? std::sscanf(text, "%2hd / %2hd / %2hd %2hd : %2hd : %2hd", &month, &day, &year, &hour, &minute, &second)
        : std::sscanf(text, "%1hd / %2hd / %2hd %2hd : %2hd : %2hd", &month, &day, &year, &hour, &minute, &second);
    if (fields < 3)
        return;
    std::int32_t full_year = 0;
    if (year > 80)
        full_year = 1900 + year;
    else if (month != 0)
        full_year = 2000 + year;
    *date = full_year * 10000 + month * 100 + day;
    *time = hour * 10000 + minute * 100 + second;
}
