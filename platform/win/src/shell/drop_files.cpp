// DragAcceptFiles, DragQueryFile, DragQueryPoint and DragFinish: the calls
// a program makes on the files dropped on its windows.
#include "shell/drop_block.h"

#include "win/kernel.h"
#include "win/user.h"

#include <algorithm>
#include <cstring>

namespace {

// The index that asks for the number of files: 0xFFFF as the 16-bit
// machine passes (UINT)-1, and the same -1 in this machine's wider UINT.
bool asks_for_count(UINT iFile) { return iFile == 0xFFFFu || iFile == static_cast<UINT>(-1); }

} // namespace

void DragAcceptFiles(HWND hwnd, BOOL accept) {
    const DWORD ex = static_cast<DWORD>(GetWindowLong(hwnd, GWL_EXSTYLE));
    const DWORD now = accept ? ex | WS_EX_ACCEPTFILES : ex & ~static_cast<DWORD>(WS_EX_ACCEPTFILES);
    if (now != ex)
        SetWindowLong(hwnd, GWL_EXSTYLE, static_cast<LONG>(now));
}

UINT DragQueryFile(HDROP drop, UINT iFile, LPSTR buffer, UINT size) {
    auto contents = shell::read_drop_block(drop);
    if (!contents)
        return 0;
    if (asks_for_count(iFile))
        return static_cast<UINT>(contents->names.size());
    if (iFile >= contents->names.size())
        return 0;
    const std::string& name = contents->names[iFile];
    if (!buffer)
        return static_cast<UINT>(name.size());
    if (size == 0)
        return 0;
    const std::size_t copied = std::min<std::size_t>(name.size(), size - 1);
    std::memcpy(buffer, name.data(), copied);
    buffer[copied] = '\0';
    return static_cast<UINT>(copied);
}

BOOL DragQueryPoint(HDROP drop, LPPOINT point) {
    auto contents = shell::read_drop_block(drop);
    if (!contents || !point)
        return FALSE;
    *point = contents->point;
    return contents->non_client ? FALSE : TRUE;
}

void DragFinish(HDROP drop) {
    if (drop)
        GlobalFree(drop);
}
