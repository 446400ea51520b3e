// The dialog's export inside the caller's own StarView application: while
// it runs the library's resources and help are current, the dialog counts
// as active and a second call returns at once; afterwards the caller has
// its own back.
#include "kelvanw_fixture.h"

#include "starview/application.h"
#include "starview/res_mgr.h"
#include "win/testdriver.h"

using namespace kelvanw_test;

namespace {

class CallerApp : public Application {
public:
    void Main(int, char*[]) override {}
};

// What the caller's own code saw while the dialog ran.
struct SeenMeanwhile {
    int timer_calls = 0;
    WORD active = 0;
    bool nested_returned = false;
    Help* help = nullptr;
    std::string help_file;
    unsigned short help_mode = HELPMODE_NONE;
    ResMgr* resources = nullptr;
    String caption;
};
SeenMeanwhile seen;

void CALLBACK caller_timer(HWND, UINT, UINT id, DWORD) {
    // The caller's code runs once the dialog waits for the user.
    const HWND dialog = w16drive::find_window(nullptr, "Change password", 0);
    if (!dialog || !IsWindowVisible(dialog) || !IsWindowEnabled(dialog) || seen.timer_calls++ > 0)
        return;
    KillTimer(0, id);
    seen.active = NP_ISKELVANAPPDLGACTIVE();
    NP_KELVANAPPDLG(); // returns at once: the dialog already runs
    seen.nested_returned = true;
    seen.help = GetpApp()->GetHelp();
    seen.help_file = seen.help ? std::string(seen.help->GetHelpFile().View()) : "";
    seen.help_mode = GetpApp()->GetHelpMode();
    seen.resources = ResMgr::GetCurrent();
    seen.caption = String(ResId(307));
    EXPECT_EQ(w16drive::press_control(dialog, "Cancel"), w16drive::ControlResult::done);
}

using ExportDialog = KelvanTest;

TEST_F(ExportDialog, RunsInsideTheCallersApplicationAndGivesItsOwnBack) {
    Setting("User", "ALICE");
    Profile("KORVEX", "LDomains", "SALES");
    write_host_file("KELVAN.HLP", "help");
    CallerApp app;
    Help callers_help;
    app.SetHelp(&callers_help);
    ResMgr* callers_resources = ResMgr::GetCurrent();
    seen = SeenMeanwhile {};
    ASSERT_NE(SetTimer(0, 0, 50, caller_timer), 0u);
    NP_KELVANAPPDLG();
    EXPECT_EQ(seen.timer_calls, 1);
    EXPECT_EQ(seen.active, 1);
    EXPECT_TRUE(seen.nested_returned);
    EXPECT_NE(seen.help, &callers_help);
    EXPECT_EQ(seen.help_file, "C:\\KELVAN.HLP");
    EXPECT_EQ(seen.help_mode, HELPMODE_ALL);
    EXPECT_NE(seen.resources, callers_resources);
    EXPECT_EQ(seen.caption, "Change Password Error") << "the library's own texts are current";
    EXPECT_EQ(NP_ISKELVANAPPDLGACTIVE(), 0);
    EXPECT_EQ(app.GetHelp(), &callers_help);
    EXPECT_EQ(ResMgr::GetCurrent(), callers_resources);
    // Cancel kept the dialog's place.
    char x[16] = {};
    ZELQUERYPROFILESTRING(0, "KELVAN2", "MAINXPOS", nullptr, x, sizeof x - 1);
    EXPECT_STRNE(x, "");
}

} // namespace
