// Where files dropped on a top-level window go: the window under the point
// that accepts them, or the nearest parent that does, as WM_DROPFILES.
#pragma once

#include "win/shell.h"

#include <string>
#include <vector>

namespace shell {

// The window that takes files dropped at a screen point on a top-level
// window of this program: the deepest shown, enabled window there, or the
// nearest of its parents, with WS_EX_ACCEPTFILES; 0 when none has it, the
// point lies outside, or the top-level window is hidden or disabled.
HWND drop_target_at(HWND top, POINT screen);

// Hands a drop's block to the window that takes it at the point: the point
// is written in that window's client coordinates and WM_DROPFILES posted,
// and that window frees the block. The window, or 0 when none takes it (the
// block is then still the caller's).
HWND deliver_drop(HWND top, POINT screen, HDROP drop);

// Host files dragged from the display's other programs: named by their DOS
// paths, a file outside every drive left out. False when none is left or no
// window takes them.
bool drop_host_files(HWND top, POINT screen, const std::vector<std::string>& host_paths);

// A drop another program made (the test driver's): a shared block and a
// point in the top-level window's client coordinates. The window that took
// it, or 0.
LRESULT drop_for_peer(HWND top, int client_x, int client_y, HGLOBAL shared_block);

} // namespace shell
