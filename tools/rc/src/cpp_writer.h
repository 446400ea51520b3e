// Writes a compiled script as a C++ source of res:: tables and the
// registration that makes the linking module find them.
#pragma once

#include "script.h"

#include <ostream>
#include <string>

namespace rc {

void write_cpp(const Script& script, const std::string& script_name, std::ostream& out);

} // namespace rc
