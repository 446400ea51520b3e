// kelvan's command line: "/AGE MAXAGE ALERTDAYS" (case ignored), each a
// number from 0 to 65535; no words at all runs the dialog.
#include "age_arguments.h"

#include <charconv>
#include <strings.h>

namespace {

std::optional<std::uint16_t> days(std::string_view word) {
    std::uint16_t value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc() || end != word.data() + word.size() || word.empty())
        return std::nullopt;
    return value;
}

} // namespace

KelvanCommand parse_kelvan_command(std::span<const std::string_view> words) {
    if (words.empty())
        return {};
    if (words.size() != 3 || words[0].size() != 4 || ::strncasecmp(words[0].data(), "/AGE", 4) != 0)
        return { false, std::nullopt };
    const std::optional<std::uint16_t> max_age = days(words[1]);
    const std::optional<std::uint16_t> alert_days = days(words[2]);
    if (!max_age || !alert_days)
        return { false, std::nullopt };
    return { true, AgeQuestion { *max_age, *alert_days } };
}
