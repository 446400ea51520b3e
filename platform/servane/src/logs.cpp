// The maintenance logs: the action log (applied, bypassed) and the failure
// log TENDROTMP.LOG in the TEMP directory, which the dialog prunes.
#include "servane.h"

#include "servane_files.h"

#include <string>

WORD LOGTENDRO(WORD kind, const char* text) {
    const char* what = kind == TENDROLOG_APPLIED ? "Applied" : kind == TENDROLOG_BYPASSED ? "Bypassed" : nullptr;
    if (!what || !text)
        return 1;
    return servane::append_log_line(servane::action_log(), std::string(what) + " " + text);
}

WORD LOGTEMPTENDRO(WORD message, const char* text) {
    if (!text)
        return 1;
    return servane::append_log_line(servane::temp_log(), std::to_string(message) + " " + text);
}
