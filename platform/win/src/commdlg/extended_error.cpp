// CommDlgExtendedError and the one value it answers: the program has one
// thread, so one value serves all of its dialogs.
#include "commdlg/extended_error.h"

#include "win/commdlg.h"

namespace commdlg {

namespace {
DWORD last_error = 0;
}

void set_extended_error(DWORD code) { last_error = code; }

} // namespace commdlg

DWORD CommDlgExtendedError() { return commdlg::last_error; }
