// The machine's clock: the host's time unless the machine's settings fix a
// local date and time that every program of the machine then sees.
#include "win/dos.h"

#include <cstdio>

namespace dos {

std::time_t machine_time() {
    const std::string fixed = machine_setting("machine", "clock", "");
    std::tm local{};
    char end = 0;
    if (!fixed.empty() &&
        std::sscanf(fixed.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &local.tm_year, &local.tm_mon, &local.tm_mday,
                    &local.tm_hour, &local.tm_min, &local.tm_sec, &end) == 6 &&
        local.tm_mon >= 1 && local.tm_mon <= 12 && local.tm_mday >= 1 && local.tm_mday <= 31 && local.tm_hour <= 23 &&
        local.tm_min <= 59 && local.tm_sec <= 59 && local.tm_hour >= 0 && local.tm_min >= 0 && local.tm_sec >= 0) {
        local.tm_year -= 1900;
        local.tm_mon -= 1;
        local.tm_isdst = -1;
        if (const std::time_t when = std::mktime(&local); when != static_cast<std::time_t>(-1))
            return when;
    }
    return std::time(nullptr);
}

} // namespace dos
