// The installable message-box routine; without one, the window system's box.
#include "common/message_box.h"

#include <utility>

namespace {

// Sends message boxes through one replaceable routine, which starts as system_box and returns to
// it when an empty routine is installed.
int system_box(HWND owner, const char* text, const char* caption, UINT style, UINT help_context)
{
    return MessageBoxHelp(owner, text, caption, style, help_context);
}

MessageBoxRoutine& routine()
{
    // Built on first use, so even a call during static initialization finds a routine here.
    static MessageBoxRoutine installed = system_box;
    return installed;
}

} // namespace

void InstallMessageBox(MessageBoxRoutine installed)
{
    routine() = installed ? std::move(installed) : MessageBoxRoutine(system_box);
}

int ShowMessageBox(HWND owner, const char* text, const char* caption, UINT style, UINT help_context)
{
    return routine()(owner, text, caption, style, help_context);
}
