// The test driver's drop: a shared block made here and handed to the
// program that owns the window, which finds the window that takes it.
#include "desktop/desktop.h"
#include "shell/drop_block.h"
#include "shell/drop_target.h"
#include "win/kernel.h"
#include "win/testdriver.h"

namespace w16drive {

DropResult drop_files(HWND top, POINT client, const std::vector<std::string>& dos_paths) {
    auto owner = desktop::window_owner(top);
    if (!owner)
        return DropResult::no_window;
    HDROP drop = shell::make_drop_block(dos_paths, GMEM_DDESHARE);
    if (!drop)
        return DropResult::bad_names;
    std::optional<LRESULT> taken;
    if (*owner == desktop::own_pid())
        taken = shell::drop_for_peer(top, client.x, client.y, drop);
    else
        taken = desktop::window_call(top, desktop::CALL_DROP_FILES, client.x, client.y, drop);
    if (taken && *taken)
        return DropResult::dropped;
    GlobalFree(drop);
    return taken ? DropResult::refused : DropResult::no_window;
}

} // namespace w16drive
