// The password-age export's decision over the answers of the user's
// domains, in the order of the domain list.
#include "age_alert.h"

#include "result_lines.h"

namespace kelvan {

std::optional<WORD> domain_age_alert(const DomainAge& d, WORD max_age, WORD alert_days) {
    if ((d.status == 0 && d.days_left <= alert_days) || d.status == STATUS_PASSWORD_EXPIRED)
        return AGE_ALERT_EXPIRES;
    if (d.age_days > max_age)
        return AGE_ALERT_TOO_OLD;
    return std::nullopt;
}

} // namespace kelvan
