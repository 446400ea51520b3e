// Help: a context of the help file shown by the help program.
#include "starview/help.h"

#include "starview/application.h"
#include "starview/work_window.h"

bool Help::Start(std::uint32_t context) {
    Application* app = GetpApp();
    HWND owner = app && app->GetAppWindow() ? app->GetAppWindow()->GetHandle() : 0;
    return WinHelp(owner, m_file, HELP_CONTEXT, context) != FALSE;
}
