// Checks on one fix: its dates against today, its prerequisites against the
// list, the machine's maintenance class; name comparison and file existence.
#include "servane.h"

#include "fix_file.h"
#include "servane_files.h"

#include "win/dos.h"
#include "win/kernel.h"
#include "win/profile.h"

#include <cstring>
#include <ctime>
#include <string>
#include <string_view>

namespace {

// Minutes since year 0 of a date and time, for ordering only.
long long stamp_of(const struct date& d, const struct time& t) {
    // The result counts seconds on a stretched calendar in which a year has 13 month slots and a
    // month 32 day slots. Months stop at 12 and days at 31, so a later date gives a larger number:
    // 2024-01-31 has day count 842047 and 2024-02-01 has 842049. The gaps make a difference
    // between two stamps meaningless as a duration. The day count times 86400 needs the 64-bit
    // type.
    return ((static_cast<long long>(d.da_year) * 13 + d.da_mon) * 32 + d.da_day) * 24 * 60 * 60 +
           (t.ti_hour * 60 + t.ti_min) * 60 + t.ti_sec;
}

} // namespace

// Answers 0 inside the fix's period, 1 before it and 2 after it; a null fix also gets 0.
WORD CHECKFIXDATES(const FIXDATA* fix) {
    if (!fix)
        return 0;
    std::time_t now = std::time(nullptr);
    std::tm tm {};
    ::localtime_r(&now, &tm);
    struct date today = { static_cast<WORD>(tm.tm_year + 1900), static_cast<BYTE>(tm.tm_mday),
                          static_cast<BYTE>(tm.tm_mon + 1) };
    struct time clock = { static_cast<BYTE>(tm.tm_min), static_cast<BYTE>(tm.tm_hour), 0,
                          static_cast<BYTE>(tm.tm_sec) };
    long long at = stamp_of(today, clock);
    // A year of 0 leaves that side of the period open. Both comparisons are strict, so the exact
    // start and end seconds still count as inside.
    if (fix->dateStart.da_year && at < stamp_of(fix->dateStart, fix->timeStart))
        return 1; // not yet meant to be applied
    if (fix->dateEnd.da_year && at > stamp_of(fix->dateEnd, fix->timeEnd))
        return 2; // past its end
    return 0;
}

// Looks up each blank-separated name through FINDFIX; the first one that is missing or not applied
// gives 0. An empty list gives 1.
BYTE AREPREREQSAPPLIED(FIXINFO* head, const FIXINFO*, const FIXDATA* fix) {
    if (!fix)
        return 0;
    std::string_view list(fix->szPrereq, ::strnlen(fix->szPrereq, sizeof fix->szPrereq));
    std::size_t start = 0;
    while ((start = list.find_first_not_of(" \t", start)) != std::string_view::npos) {
        std::size_t end = list.find_first_of(" \t", start);
        std::string name(list.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        FIXDATA* needed = nullptr;
        // The order of the two tests matters: needed is still null when FINDFIX fails. Status 1
        // alone satisfies a prerequisite, so a bypassed fix (4) does not.
        if (FINDFIX(name.c_str(), head, nullptr, &needed) != SERVANE_OK || needed->sStatus != 1)
            return 0;
        // After the last name end is npos, the search from there finds nothing, and the loop ends.
        start = end;
    }
    return 1;
}

WORD GETTENDROCLASS(WORD* machineClass) {
    if (!machineClass)
        return SERVANE_NO_CLASS;
    char value[32] = {};
    GetPrivateProfileString(servane::MACHINE_SECTION, "Class", "", value, sizeof value,
                            servane::status_profile().c_str());
    // A missing key reads as an empty string, which does not parse, so it ends as SERVANE_NO_CLASS
    // with *machineClass untouched.
    std::optional<long> n = servane::parse_number(value, 0, 0xFFFF);
    if (!n)
        return SERVANE_NO_CLASS;
    *machineClass = static_cast<WORD>(*n);
    return SERVANE_OK;
}

// Compares upper-cased copies and answers -1, 0 or 1; null counts as the empty string.
// READFIXFILES orders its name set with it and FINDFIX matches with it, so both agree on which
// names are equal.
int STRCMPU(const char* a, const char* b) {
    std::string ua = a ? a : "", ub = b ? b : "";
    AnsiUpperBuff(ua.data(), static_cast<UINT>(ua.size()));
    AnsiUpperBuff(ub.data(), static_cast<UINT>(ub.size()));
    return ua.compare(ub) < 0 ? -1 : (ua == ub ? 0 : 1);
}

BYTE TENDROFILEEXISTS(const char* path) {
    if (!path || !*path)
        return 0;
    BYTE attr = 0;
    return dos::get_attributes(path, attr) == dos::ERR_OK && !(attr & dos::A_SUBDIR) ? 1 : 0;
}
