// Finding the window that takes a drop, walking up from the one under the
// point, and posting it the drop.
#include "shell/drop_target.h"

#include "desktop/desktop.h"
#include "shell/drop_block.h"
#include "user/input_queue.h"
#include "win/dos.h"
#include "win/kernel.h"
#include "win/user.h"

namespace shell {

HWND drop_target_at(HWND top, POINT screen) {
    if (!IsWindow(top) || GetParent(top) || !IsWindowVisible(top) || !IsWindowEnabled(top))
        return 0;
    for (HWND w = user::deepest_window_at(top, screen); w; w = GetParent(w))
        if (static_cast<DWORD>(GetWindowLong(w, GWL_EXSTYLE)) & WS_EX_ACCEPTFILES)
            return w;
    return 0;
}

HWND deliver_drop(HWND top, POINT screen, HDROP drop) {
    HWND target = drop_target_at(top, screen);
    if (!target)
        return 0;
    POINT client = screen;
    ScreenToClient(target, &client);
    RECT area {};
    GetClientRect(target, &area);
    if (!set_drop_point(drop, client, !PtInRect(&area, client)))
        return 0;
    return PostMessage(target, WM_DROPFILES, drop, 0) ? target : 0;
}

bool drop_host_files(HWND top, POINT screen, const std::vector<std::string>& host_paths) {
    std::vector<std::string> named;
    for (const std::string& host : host_paths)
        if (!host.empty() && host.front() == '/')
            if (std::string dos = dos::dos_from_host(host); !dos.empty())
                named.push_back(std::move(dos));
    HDROP drop = make_drop_block(named, GMEM_MOVEABLE);
    if (!drop)
        return false;
    if (deliver_drop(top, screen, drop))
        return true;
    GlobalFree(drop);
    return false;
}

LRESULT drop_for_peer(HWND top, int client_x, int client_y, HGLOBAL shared_block) {
    // Only a block of the desktop's shared memory is the peer's to give: any
    // other handle would name this program's own memory.
    if (!desktop::is_shared(shared_block))
        return 0;
    POINT screen { client_x, client_y };
    ClientToScreen(top, &screen);
    return deliver_drop(top, screen, shared_block);
}

} // namespace shell
