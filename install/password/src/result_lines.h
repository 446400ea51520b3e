// The lines the result windows show: the text of every network status, the
// password-age line of a domain and the change line of a domain.
#pragma once

#include "starview/string.h"
#include "win/types.h"

#include <cstddef>

namespace kelvan {

// The status a password that is past its maximum age is shown with.
constexpr WORD STATUS_PASSWORD_EXPIRED = 2242;

// The text of a network status on `domain`, appended to `message` (status
// 4 has no text of its own and leaves it as it is).
void append_error_message(WORD status, const String& domain, String& message);

// The status a password-age answer is shown with: a successful query with
// no whole day left is an expired password; a failed one keeps its status.
WORD shown_age_status(WORD status, DWORD days_left);

// `domain` followed by dots up to `width` characters (never cut).
String padded_domain(const String& domain, std::size_t width);

// The password-age line of a domain, padded to `width`.
String age_line(const String& domain, std::size_t width, WORD status, DWORD age_days, DWORD days_left);

// The line of a change on a domain.
String change_line(const String& domain, WORD status);

} // namespace kelvan
