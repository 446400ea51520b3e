// One fix carried out by the daemon: the shared fix run, with the daemon's
// own messages served while the fix program runs.
#pragma once

#include "servane.h"

namespace tendro {

// Runs the fix and records sStatus and sLastError in its record (the caller
// writes the record back) and the outcome in the maintenance logs. True
// when applied.
bool run_fix(const FIXINFO& file, FIXDATA& fix);

} // namespace tendro
