// Pruning a dated log: lines that begin with a date "YYYY-MM-DD" older than
// the days kept are removed; every other line stays.
#include "zelenvw.h"

#include "win/dos.h"

#include <chrono>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

namespace {

// A name with a separator or drive is used as given. A bare name goes into the TEMP directory, or
// C:\TEMP when the setting cannot be read: APP becomes C:\TEMP\APP.LOG, while APP.TXT keeps its
// extension.
std::string log_path(std::string_view name) {
    if (name.find_first_of("\\/:") != std::string_view::npos)
        return std::string(name);
    char dir[256];
    DWORD size = sizeof dir;
    std::string base = GETINFO("TEMP", dir, &size) == ZELINFO_OK ? std::string(dir) : "C:\\TEMP";
    if (!base.ends_with('\\'))
        base += '\\';
    return base + std::string(name) + (name.find('.') == std::string_view::npos ? ".LOG" : "");
}

std::optional<std::chrono::sys_days> leading_date(std::string_view line) {
    // The length test comes first, since it keeps the indexes used here and in number inside the
    // line.
    if (line.size() < 10 || line[4] != '-' || line[7] != '-')
        return std::nullopt;
    auto number = [&](std::size_t at, std::size_t n) -> std::optional<int> {
        int v = 0;
        for (std::size_t i = at; i < at + n; ++i) {
            if (line[i] < '0' || line[i] > '9')
                return std::nullopt;
            v = v * 10 + (line[i] - '0');
        }
        return v;
    };
    auto y = number(0, 4), m = number(5, 2), d = number(8, 2);
    if (!y || !m || !d)
        return std::nullopt;
    std::chrono::year_month_day ymd { std::chrono::year(*y), std::chrono::month(static_cast<unsigned>(*m)),
                                      std::chrono::day(static_cast<unsigned>(*d)) };
    // Refuses dates the calendar does not have, such as 2023-02-30, so such a line counts as
    // undated and stays.
    if (!ymd.ok())
        return std::nullopt;
    return std::chrono::sys_days(ymd);
}

// Today by the local clock, not UTC; sys_days serves only as a day count to subtract from.
std::chrono::sys_days local_today() {
    std::time_t now = std::time(nullptr);
    std::tm tm {};
    ::localtime_r(&now, &tm);
    return std::chrono::sys_days(std::chrono::year_month_day { std::chrono::year(tm.tm_year + 1900),
                                                               std::chrono::month(static_cast<unsigned>(tm.tm_mon + 1)),
                                                               std::chrono::day(static_cast<unsigned>(tm.tm_mday)) });
}

} // namespace

WORD ZELLOGFILEPRUNE(const char* name, WORD, WORD days) {
    if (!name || !*name)
        return dos::ERR_FILE_NOT_FOUND;
    const std::string path = log_path(name);
    std::string text;
    WORD err = dos::read_text_file(path, text);
    // A missing log counts as success.
    if (err == dos::ERR_FILE_NOT_FOUND || err == dos::ERR_PATH_NOT_FOUND)
        return dos::ERR_OK;
    if (err != dos::ERR_OK)
        return err;
    // With 7 days on 2024-03-10 this is 2024-03-03: a line of that day stays, one of 2024-03-02
    // goes.
    const std::chrono::sys_days oldest = local_today() - std::chrono::days(days);
    std::string kept;
    bool dropped = false;
    std::string_view rest = text;
    while (!rest.empty()) {
        std::size_t nl = rest.find('\n');
        // The line keeps its newline, so kept lines are joined again unchanged and a last line
        // without one stays that way.
        std::string_view line = rest.substr(0, nl == std::string_view::npos ? rest.size() : nl + 1);
        rest.remove_prefix(line.size());
        auto date = leading_date(line);
        if (date && *date < oldest)
            dropped = true;
        else
            kept += line;
    }
    // The file is written only when a line was dropped.
    return dropped ? dos::write_text_file(path, kept) : WORD { dos::ERR_OK };
}
