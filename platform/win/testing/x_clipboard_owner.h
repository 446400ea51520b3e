// Another program on an X display holding the CLIPBOARD selection with a
// UTF-8 text, for the tests of the clipboard shared with X programs.
#pragma once

#include <sys/types.h>

#include <string>

namespace w16test {

// Forks a process that owns CLIPBOARD on the display and answers UTF8_STRING
// requests with `utf8` until it is killed; returns once it owns the
// selection (its pid; -1 when it could not start). The caller kills and
// reaps it.
pid_t start_x_clipboard_owner(const std::string& display_name, const std::string& utf8);

} // namespace w16test
