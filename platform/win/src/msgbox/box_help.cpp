// The message filter hook a box with a help context installs: the older
// hooks (a framework's) see F1 first; then the program's own help file
// (its module file name with .HLP) is asked with HELP_CONTEXT.
#include "msgbox/box_help.h"

#include "win/user_msgbox.h"

#include <string>
#include <utility>

namespace msgbox {
namespace {

// The innermost box's: boxes opened from a box nest.
DWORD g_context = 0;
HHOOK g_hook = 0;

LRESULT help_hook(int code, WPARAM wParam, LPARAM lParam) {
    if (CallNextHookEx(g_hook, code, wParam, lParam))
        return TRUE;
    const MSG* m = FarPtrTo<const MSG>(lParam);
    if (code != MSGF_DIALOGBOX || !m || m->message != WM_KEYDOWN || m->wParam != VK_F1)
        return FALSE;
    char program[260] = {};
    std::string file(program, static_cast<std::size_t>(GetModuleFileName(0, program, sizeof program)));
    std::size_t dot = file.rfind('.');
    if (dot != std::string::npos && file.find('\\', dot) == std::string::npos)
        file.resize(dot);
    WinHelp(m->hwnd, (file + ".HLP").c_str(), HELP_CONTEXT, g_context);
    return TRUE;
}

} // namespace

BoxHelp::BoxHelp(DWORD context) {
    if (!context)
        return;
    m_saved_context = std::exchange(g_context, context);
    m_saved_hook = std::exchange(g_hook, SetWindowsHookEx(WH_MSGFILTER, help_hook, 0, 0));
    m_hooked = true;
}

BoxHelp::~BoxHelp() {
    if (!m_hooked)
        return;
    UnhookWindowsHookEx(g_hook);
    g_hook = m_saved_hook;
    g_context = m_saved_context;
}

} // namespace msgbox
