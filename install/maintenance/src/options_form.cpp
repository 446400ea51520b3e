// The option controls' check: an empty interval becomes "1", digits only,
// ranges in seconds, and whether Undo and Default have anything to do.
#include "options_form.h"

#include <algorithm>
#include <limits>

namespace tendrow {

namespace {

// Small enough that one more digit, or the multiplication by 3600, stays far inside a long long.
constexpr long long VALUE_BOUND = 1'000'000'000'000LL;

// An empty text passes, which is why check_options fills empty fields first. A sign or a blank
// fails.
bool digits_only(const std::string& text) {
    return text.find_first_not_of("0123456789") == std::string::npos;
}

LONG seconds(const std::string& text, long long unit) {
    // The limit is applied before the cast: 1000000 hours are 3600000000 seconds, which a 32-bit
    // LONG can't hold and might turn into a small or negative number.
    return static_cast<LONG>(std::min<long long>(leading_value(text) * unit, std::numeric_limits<LONG>::max()));
}

} // namespace

OptionsForm form_of(const OPTIONS& options) {
    return { options.bAutoFix != 0, options.bContinuous != 0, std::to_string(options.lSleepSecs / 60),
             std::to_string(options.lRetrySecs / 3600) };
}

long long leading_value(const std::string& text) {
    long long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            break;
        value = std::min(value * 10 + (c - '0'), VALUE_BOUND);
    }
    return value;
}

OPTIONS values_of(const OptionsForm& form) {
    return { static_cast<WORD>(form.automatic), static_cast<WORD>(form.continuous), seconds(form.minutes, 60),
             seconds(form.hours, 3600) };
}

bool differs(const OPTIONS& a, const OPTIONS& b) {
    return a.bAutoFix != b.bAutoFix || a.bContinuous != b.bContinuous || a.lSleepSecs != b.lSleepSecs ||
           a.lRetrySecs != b.lRetrySecs;
}

OptionsCheck check_options(OptionsForm& form, const OPTIONS& saved) {
    OptionsCheck check;
    // Stops at the first field with a non-digit, so only one error is reported and a later empty
    // field is left as it is.
    for (std::string* field : { &form.minutes, &form.hours }) {
        if (field->empty())
            *field = "1";
        if (!digits_only(*field)) {
            check.error = 3181;
            return check;
        }
    }
    const OPTIONS values = values_of(form);
    // The limits are 1 to 60 minutes in seconds: "0" gives 0 and "61" gives 3660, both refused.
    if (values.lSleepSecs < 60 || values.lSleepSecs > 3600) {
        check = { 3182, "1", "60" };
        return check;
    }
    if (values.lRetrySecs < 3600 || values.lRetrySecs > 86400) {
        check = { 3182, "1", "24" };
        return check;
    }
    // Reached only with two valid intervals; the earlier returns leave all three flags false.
    check.save_allowed = true;
    check.default_enabled = differs(values, DEFAULT_OPTIONS);
    check.undo_enabled = differs(values, saved);
    return check;
}

std::string spin(const std::string& text, int step, int low, int high) {
    if (text.empty())
        return text;
    // With limits 1 and 60, "60" stepped up is 61 and becomes "1", while "1" stepped down is 0 and
    // becomes "60".
    const long long value = leading_value(text) + step;
    if (step > 0 && value > high)
        return std::to_string(low);
    if (step < 0 && value < low)
        return std::to_string(high);
    return std::to_string(value);
}

} // namespace tendrow
