// The change-password dialog that runs in this process, if any: a second
// call of the dialog's export while it runs returns at once.
#pragma once

class KelvanAppDlg;

namespace kelvan {

// The running dialog, null when none runs.
KelvanAppDlg* running_dialog();
void set_running_dialog(KelvanAppDlg* dialog);

} // namespace kelvan
