// The message file: numbered texts with inserts %1 to %9.
#pragma once

#include "win/types.h"

#include <string>
#include <string_view>
#include <vector>

namespace zelenv {

struct MessageResult {
    WORD error { 0 }; // a ZELMSG_ code
    std::string text;
};

// Message `number` of `file` with its inserts filled in; inserts past the
// table stay as written.
MessageResult format_message(std::string_view file, WORD number, const std::vector<std::string_view>& inserts);

} // namespace zelenv
