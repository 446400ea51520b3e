// The bookshelf's time stamps (yymmdd hh:mm:ss and the display form mm/dd/yy
// hh:mm:ss), date texts in the user's format, and the code-page table path.
#include "shelf/shelf_file.h"

#include <windows.h>

#include <cstdio>

// Turns times into bookshelf stamps and stamps into display texts, and builds the path pattern of
// the tables beside the program. ShelfDateDisplay remembers the last text it formatted, so a run
// of equal dates is formatted once. Years keep two digits: 2004, with tm_year 104, is stored as
// 04.
std::string FormatShelfStamp(const std::tm& time)
{
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%02d%02d%02d %02d:%02d:%02d", time.tm_year % 100, time.tm_mon + 1,
                  time.tm_mday, time.tm_hour, time.tm_min, time.tm_sec);
    return stamp;
}

std::string FormatShelfDateTime()
{
    const std::time_t now = std::time(nullptr);
    std::tm local {};
    localtime_r(&now, &local);
    return FormatShelfStamp(local);
}

std::string ShelfStampToDisplay(const std::string& stamp)
{
    std::string display;
    // Pairs past the end come out empty, because substr would throw there. From "931105 10:00:00"
    // the pairs 11, 05 and 93 give "11/05/93", and the rest from position 6 follows with its
    // blank.
    auto pair = [&](std::size_t at) { return at < stamp.size() ? stamp.substr(at, 2) : std::string(); };
    display = pair(2) + "/" + pair(4) + "/" + pair(0);
    if (stamp.size() > 6)
        display += stamp.substr(6);
    return display;
}

std::string ShelfDateDisplay::Format(const char* text)
{
    if (text == nullptr)
        return {};
    if (m_have_last && m_last_text == text)
        return m_last_display;
    m_last_text = text;
    m_last_display = FormatAnew(m_last_text);
    m_have_last = true;
    return m_last_display;
}

std::string ShelfDateDisplay::FormatAnew(const std::string& date_time)
{
    if (m_date.IsInvalid())
        return date_time;
    // The date ends at the first blank and the time starts after the last, so extra blanks between
    // them are dropped; a part whose formatter gives null is shown as it stands.
    const std::size_t first_blank = date_time.find(' ');
    const std::string date = date_time.substr(0, first_blank);
    const char* formatted = m_date.Format(date.c_str());
    std::string display = formatted ? formatted : date;
    if (first_blank != std::string::npos) {
        const std::string time = date_time.substr(date_time.rfind(' ') + 1);
        const char* formatted_time = m_time.Format(time.c_str());
        display += ' ';
        display += formatted_time ? formatted_time : time;
    }
    return display;
}

std::string ShelfTablePath()
{
    char module[260] = {};
    GetModuleFileName(0, module, sizeof module);
    std::string path = module;
    // Keeps the last backslash; with none, the whole name goes and the bare pattern remains.
    path.erase(path.rfind('\\') == std::string::npos ? 0 : path.rfind('\\') + 1);
    return path + "VQXW*.TAB";
}
