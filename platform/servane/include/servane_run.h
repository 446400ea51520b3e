// What the programs around a fix run share with the maintenance library:
// writing a run's return code where GETRETCODE reads it, and the time limit.
// C++ only; the library's C calls are in servane.h.
#pragma once

#include "win/types.h"

namespace servane {

// Writes `code` (as decimal text) to TENDRORC.TMP in the directory of the
// environment setting "TEMP". Answers 0 or a DOS error code.
WORD write_return_code(int code);

// How many seconds a fix program may run before it counts as not ended in
// time: the machine setting [servane] FixTimeLimit, 3600 by default.
long fix_time_limit_seconds();

} // namespace servane
