// Apply, Bypass and Defer on a fix of the list: checks, questions, the fix
// run, the status recorded and written back, the boxes that say so.
#include "fix_actions.h"

namespace tendrow {

// Turns the run's true for success into 0, the value apply_fix compares with.
WORD apply_tendro_fix(const FIXINFO& file, FIXDATA& fix, servane::FixRunHost& host) {
    return servane::run_fix(file, fix, host) ? 0 : 1;
}

std::optional<FixMark> apply_fix(FixList& list, const std::string& name, MaintenanceBoxes& boxes,
                                 servane::FixRunHost& host, const std::function<void()>& before_run) {
    FIXINFO* file = nullptr;
    FIXDATA* fix = nullptr;
    if (!list.find(name, file, fix))
        return std::nullopt;
    // The failed mark given here is for display only: the fix's status and last error stay
    // untouched and nothing is written back.
    if (!AREPREREQSAPPLIED(list.head(), file, fix)) {
        boxes.error(3050, name);
        return FixMark::failed;
    }
    bool no_class = false;
    const WORD machine = machine_class(no_class);
    // A class that can't be read doesn't end the action. The machine then counts as class 0, which
    // shares no bit with any fix, so question 3048 always follows.
    if (no_class)
        boxes.error(3109);
    // Classes are bit sets: a fix of class 6 suits a machine of class 2, but on class 1 the user
    // is asked, since 6 & 1 is 0.
    if ((static_cast<WORD>(fix->sClass) & machine) == 0 && !boxes.ask(3048, name))
        return std::nullopt;
    if (CHECKFIXDATES(fix) != 0 && !boxes.ask(3049, name))
        return std::nullopt;
    // Called only after the last question, so a refusal returns before the caller has disabled
    // anything.
    before_run();
    const bool applied = apply_tendro_fix(*file, *fix, host) == 0;
    if (applied)
        boxes.info(3051, name);
    UPDATECOREINI(file);
    return applied ? FixMark::applied : FixMark::failed;
}

namespace {

std::optional<FixMark> record(FixList& list, const std::string& name, MaintenanceBoxes& boxes, short status,
                              short last_error, WORD done_message, FixMark mark) {
    FIXINFO* file = nullptr;
    FIXDATA* fix = nullptr;
    if (!list.find(name, file, fix))
        return std::nullopt;
    // Both fields are set before UPDATECOREINI, which is given the file that holds this fix. Defer
    // passes FIXERR_DEFERRED with status 2, the pair that list_mark shows as waiting; Bypass
    // clears the error.
    fix->sLastError = last_error;
    fix->sStatus = status;
    if (status == 4)
        LOGTENDRO(TENDROLOG_BYPASSED, name.c_str());
    if (UPDATECOREINI(file) == SERVANE_OK)
        boxes.info(done_message, name);
    else
        boxes.error(3078);
    return mark;
}

} // namespace

std::optional<FixMark> bypass_fix(FixList& list, const std::string& name, MaintenanceBoxes& boxes) {
    return record(list, name, boxes, 4, 0, 3054, FixMark::bypassed);
}

std::optional<FixMark> defer_fix(FixList& list, const std::string& name, MaintenanceBoxes& boxes) {
    return record(list, name, boxes, 2, FIXERR_DEFERRED, 3053, FixMark::waiting);
}

} // namespace tendrow
