// The library's own forms of the network and profile calls: whole texts,
// no fixed buffers, for NewPassword and the exports built on them.
#pragma once

#include "starview/string.h"
#include "win/types.h"

#include <cstdint>

namespace kelvan {

// The workstation's user and logon domain; each is set only when the
// network gives a non-empty one.
WORD find_network_info(String& user, String& domain);

// [KORVEX] LDomains of the profile the setting "INIFILE" names, upper-cased.
WORD query_korvex_domain(String& out);
// The KORVEX domains (else the logon domain as given), then "|" and the
// library's own [Kelvan] Domains, upper-cased, when there are any.
WORD query_core_domain(String& out, const String& logon_domain);

// Days left before a password `age_seconds` old expires on a domain whose
// maximum age is `max_seconds` (not TIMEQ_FOREVER): the whole days of the
// difference, 0 when none are left. Worked out in 64 bits, so a maximum
// beyond 2^31 seconds is not taken for a negative one.
DWORD days_left(DWORD max_seconds, DWORD age_seconds);

} // namespace kelvan
