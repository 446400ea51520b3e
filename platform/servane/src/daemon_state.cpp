// Whether the maintenance daemon runs: its window is on the desktop for as
// long as its process lives.
#include "servane.h"

#include "win/user.h"

BYTE ISDAEMONSTARTED(void) { return FindWindow(SERVANE_DAEMON_CLASS, nullptr) ? 1 : 0; }
