// One fix carried out by the daemon: the program found next to the fix file,
// started hidden, waited for within the time limit, its outcome recorded.
#pragma once

#include "servane.h"

namespace tendro {

// Runs the fix and records sStatus and sLastError in its record (the caller
// writes the record back) and the outcome in the maintenance logs. While it
// waits it keeps serving the daemon's messages. True when applied.
bool run_fix(const FIXINFO& file, FIXDATA& fix);

} // namespace tendro
