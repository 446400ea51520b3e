// The resource-script grammar: STRINGTABLE, MENU, DIALOG, ACCELERATORS and
// the BITMAP, ICON and CURSOR files.
#pragma once

#include "script.h"
#include "source_reader.h"

#include <vector>

namespace rc {

// Parses the preprocessed tokens; resource files are found through `reader`.
// Throws CompileError at the first fault.
Script parse_script(const std::vector<Token>& tokens, const SourceReader& reader);

} // namespace rc
