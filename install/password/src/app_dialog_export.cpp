// The dialog's export: the change-password dialog run inside the calling
// application, with the library's resources and help swapped in meanwhile.
#include "kelvan_app_dlg.h"
#include "kelvanw.h"
#include "library_texts.h"
#include "running_dialog.h"

#include "starview/application.h"
#include "starview/message_box.h"
#include "starview/res_mgr.h"
#include "zelenvw.h"

#include <cstring>
#include <memory>

namespace {

constexpr WORD TXT_VERSION_CAPTION = 301;
constexpr WORD TXT_VERSION_TEXT = 302;
constexpr const char* WANTED_VERSION = "2.00";
constexpr const char* HELP_FILE = "KELVAN.HLP";
// The current directory first, then the directories of the variable PATH,
// skipping those that do not exist.
constexpr WORD HELP_SEARCH = 7;

// Set from the start of a call to its end, so that a call made meanwhile
// (from a box the dialog shows) returns at once.
bool in_call = false;

String help_file_path() {
    char found[260] = {};
    if (ZELSEARCHPATH(HELP_SEARCH, "PATH", HELP_FILE, 0, found, sizeof found) != 0)
        return String();
    return String(found);
}

void run_dialog(Application& app) {
    char version[16] = {};
    ZELGETVERSION(version);
    if (std::strcmp(version, WANTED_VERSION) != 0) {
        MessBox(nullptr, WB_OK, kelvan::library_text(TXT_VERSION_CAPTION), kelvan::library_text(TXT_VERSION_TEXT))
            .Execute();
        return;
    }
    Help help;
    Help* previous_help = app.GetHelp();
    help.SetHelpFile(help_file_path());
    app.SetHelp(&help);
    app.EnableHelp(HELPMODE_ALL);
    {
        const std::unique_ptr<KelvanAppDlg> dialog = std::make_unique<KelvanAppDlg>();
        kelvan::set_running_dialog(dialog.get());
        dialog->Execute();
    }
    kelvan::set_running_dialog(nullptr);
    app.SetHelp(previous_help);
}

} // namespace

void NP_KELVANAPPDLG() {
    Application* app = GetpApp();
    if (in_call || !app)
        return;
    std::unique_ptr<ResMgr> own = ResMgr::Open("KELVANW.DLL");
    if (!own)
        return;
    in_call = true;
    ResMgr* previous = ResMgr::GetCurrent();
    ResMgr::SetCurrent(own.get());
    run_dialog(*app);
    ResMgr::SetCurrent(previous);
    in_call = false;
}
