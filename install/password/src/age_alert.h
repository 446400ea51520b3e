// The answer of the password-age export: whether the password expires soon
// (or has expired) or is older than wished on any of the user's domains.
#pragma once

#include "win/types.h"

#include <optional>

namespace kelvan {

// What the password-age query answered for one domain.
struct DomainAge {
    WORD status;
    DWORD age_days;
    DWORD days_left;
};

// The export's answers.
constexpr WORD AGE_ALERT_EXPIRES = 0;
constexpr WORD AGE_ALERT_NONE = 1;
constexpr WORD AGE_ALERT_TOO_OLD = 2;

// What one domain decides: 0 when its password has `alert_days` or fewer
// days left (one that never expires never does) or has expired, 2 when it
// is more than `max_age` days old, none when neither holds. The first
// domain that decides gives the export's answer; 1 when none does (also
// when every query failed, as callers know only these three answers).
std::optional<WORD> domain_age_alert(const DomainAge& domain, WORD max_age, WORD alert_days);

} // namespace kelvan
