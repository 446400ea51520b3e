// Reading and freeing the print blocks a PRINTDLG was handed, for the print
// tests.
#pragma once

#include "win/commdlg.h"

#include <string>

namespace commdlg_test {

// The device name of a DEVNAMES block.
std::string devnames_device(HGLOBAL names);
DEVMODE devmode_copy(HGLOBAL mode);
// Frees the DC and the blocks of a PRINTDLG.
void free_print_blocks(PRINTDLG& pd);

} // namespace commdlg_test
