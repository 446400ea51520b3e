// The daemon's options as the dialog's option controls show them, and the
// check those controls get after every change: digits, ranges, Undo, Default.
#pragma once

#include "servane.h"

#include <string>

namespace tendrow {

// The options' defaults: automatic and continuous mode, 30 minutes, 1 hour.
inline constexpr OPTIONS DEFAULT_OPTIONS { 1, 1, 1800, 3600 };

// What the option controls hold.
struct OptionsForm {
    bool automatic{false};
    bool continuous{false};
    std::string minutes; // the time interval field
    std::string hours;   // the retry interval field
};

// The form that shows `options` (seconds shown in whole minutes and hours).
OptionsForm form_of(const OPTIONS& options);

// The number formed by the text's leading digits, 0 when it begins with
// none; it stops growing at a bound far beyond every valid value, so a long
// run of digits never wraps back into range.
long long leading_value(const std::string& text);

// The four values of a form (minutes × 60, hours × 3600), each held to the
// range of its field in the record, so an over-long number stays too big.
OPTIONS values_of(const OptionsForm& form);

// The outcome of checking the form.
struct OptionsCheck {
    WORD error{0};            // 0, 3181 not a number, 3182 out of range
    std::string insert1, insert2; // 3182's range: "1" and "60", or "1" and "24"
    bool save_allowed{false}; // Save and OK enabled
    bool default_enabled{false};
    bool undo_enabled{false};
};

// Checks the form (an empty interval becomes "1", written back into it);
// Default and Undo are only decided when the values are valid.
OptionsCheck check_options(OptionsForm& form, const OPTIONS& saved);

// Default and Undo for values: disabled when they equal the defaults, the
// saved options.
bool differs(const OPTIONS& a, const OPTIONS& b);

// A spin button's step on an interval field: the value plus `step`; up past
// `high` gives `low`, down below `low` gives `high` (a value beyond the range
// stepped down just goes down). Written back with "%d"; an empty field stays
// empty.
std::string spin(const std::string& text, int step, int low, int high);

} // namespace tendrow
