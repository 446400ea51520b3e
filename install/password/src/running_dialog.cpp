// The module's one running dialog (null when none runs), as the exports see
// it.
#include "running_dialog.h"

namespace kelvan {

namespace {

KelvanAppDlg* PKELVANAPPDLG = nullptr;

} // namespace

KelvanAppDlg* running_dialog() { return PKELVANAPPDLG; }
void set_running_dialog(KelvanAppDlg* dialog) { PKELVANAPPDLG = dialog; }

} // namespace kelvan
