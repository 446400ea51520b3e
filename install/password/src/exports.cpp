// The library's exports that need no window: whether the dialog runs, the
// alert days kept in the default profile and the password-age answer.
#include "age_alert.h"
#include "kelvanw.h"
#include "running_dialog.h"

#include "zelenvw.h"

namespace {

constexpr const char* SECTION = "Kelvan";
constexpr const char* ALERT_DAYS_KEY = "MINALERTDAYS";
constexpr LONG DEFAULT_ALERT_DAYS = 5;

} // namespace

WORD NP_ISKELVANAPPDLGACTIVE() { return kelvan::running_dialog() != nullptr ? 1 : 0; }

WORD NP_SETMINALERTDAYS(WORD days) {
    return static_cast<WORD>(ZELWRITEPROFILEINT(0, SECTION, ALERT_DAYS_KEY, days));
}

WORD NP_GETMINALERTDAYS() {
    return static_cast<WORD>(ZELQUERYPROFILEINT(0, SECTION, ALERT_DAYS_KEY, DEFAULT_ALERT_DAYS));
}

WORD NP_QUERYPASSWORDAGE(WORD maxage, WORD alertdays) {
    const NewPassword engine;
    const String user = engine.GetUserId();
    TList<String> domains;
    engine.GetDomainList(domains);
    for (std::size_t i = 0; i < domains.Count(); ++i) {
        kelvan::DomainAge answer { 0, 0, 0 };
        answer.status = QUERYPASSWORDAGE(*domains.GetObject(i), user, &answer.age_days, &answer.days_left);
        if (const std::optional<WORD> decided = kelvan::domain_age_alert(answer, maxage, alertdays))
            return *decided;
    }
    return kelvan::AGE_ALERT_NONE;
}
