// The reason the last common dialog failed, kept for CommDlgExtendedError:
// each dialog clears it when it starts and sets it when it fails.
#pragma once

#include "win/types.h"

namespace commdlg {

void set_extended_error(DWORD code);

} // namespace commdlg
