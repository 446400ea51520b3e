// The daemon's pass: options, the fix list, the machine class, and for each
// fix the test whether it is due (see README.md) before it is run.
#include "daemon_pass.h"

#include "fix_run.h"

#include "servane.h"
#include "servane_fix_run.h"

#include <string>

namespace tendro {

long DaemonPass::run() {
    OPTIONS options { 1, 1, 1800, 3600 };
    if (READOPTIONS(&options) != SERVANE_OK) {
        LOGTEMPTENDRO(3080, "TENDRO");
        return 0;
    }
    const long next = options.bContinuous ? options.lSleepSecs : 0;
    if (!options.bAutoFix)
        return next;

    FIXINFO* head = nullptr;
    if (READFIXFILES(&head) == SERVANE_NO_FIX_DIR) {
        LOGTEMPTENDRO(3187, "TENDRO");
        return next;
    }
    WORD machine_class = 0; // no class: no fix is meant for this machine
    GETTENDROCLASS(&machine_class);
    const auto retry = std::chrono::seconds(options.lRetrySecs);
    for (FIXINFO* file = head; file; file = file->fiNext)
        for (FIXDATA* fix = file->fdFixes; fix; fix = fix->fdNext) {
            const std::string name = servane::fix_name(*file, *fix);
            const bool retry_due = fix->sLastError == 0 ||
                                   (fix->sLastError != FIXERR_DEFERRED &&
                                    Clock::now() - (m_failed.contains(name) ? m_failed[name] : m_started) >= retry);
            const bool due = fix->sStatus == 2 && fix->sAutoAction == 1 && (fix->sPosActions & 0x1) && retry_due &&
                             (static_cast<WORD>(fix->sClass) & machine_class) != 0 && CHECKFIXDATES(fix) == 0 &&
                             AREPREREQSAPPLIED(head, file, fix);
            if (!due)
                continue;
            if (run_fix(*file, *fix))
                m_failed.erase(name);
            else
                m_failed[name] = Clock::now();
            UPDATECOREINI(file);
        }
    FREEFIXINFO(head);
    return next;
}

} // namespace tendro
