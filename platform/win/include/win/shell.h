// The shell's part for files dropped from other programs: accepting them,
// the drop's handle that WM_DROPFILES brings, and what it names.
#pragma once

#include "win/types.h"
#include "win/user_messages.h"

// A global memory block naming the files of one drop; the window that
// receives it in WM_DROPFILES (wParam) frees it with DragFinish.
using HDROP = HGLOBAL;

// Sets (or clears) WS_EX_ACCEPTFILES: a window that accepts gets
// WM_DROPFILES for files dropped on it or on a child that does not accept.
void DragAcceptFiles(HWND hwnd, BOOL accept);
// iFile 0xFFFF: the number of files. Otherwise the name of file iFile: with
// a null buffer its length (the NUL not counted); with one, at most size - 1
// characters and a NUL copied and their number answered. 0 for a file
// that is not there or a handle that is no drop.
UINT DragQueryFile(HDROP drop, UINT iFile, LPSTR buffer, UINT size);
// The point of the drop in the client coordinates of the window that got
// it; TRUE when it lies in that window's client area.
BOOL DragQueryPoint(HDROP drop, LPPOINT point);
// Frees the drop's block.
void DragFinish(HDROP drop);
