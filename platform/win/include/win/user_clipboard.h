// The clipboard that the programs of one desktop share: open, empty, put
// and take data by format; CF_TEXT and CF_OEMTEXT are converted both ways.
#pragma once

#include "win/user_windows.h"

#define CF_TEXT 1
#define CF_BITMAP 2
#define CF_METAFILEPICT 3
#define CF_SYLK 4
#define CF_DIF 5
#define CF_TIFF 6
#define CF_OEMTEXT 7
#define CF_DIB 8
#define CF_PALETTE 9

#define WM_DESTROYCLIPBOARD 0x0307

// One program at a time has the clipboard open (FALSE while another has);
// a program that ended lets go of it.
BOOL OpenClipboard(HWND hwnd);
BOOL CloseClipboard();
// Drops every format; the window that opened the clipboard owns it now and
// the previous owner gets WM_DESTROYCLIPBOARD.
BOOL EmptyClipboard();
// The block's bytes are copied for every program and the block belongs to
// the clipboard from then on. A 0 block (rendering on request) is refused.
HANDLE SetClipboardData(UINT format, HANDLE mem);
// A block holding the format's bytes, valid until this program next opens
// the clipboard; 0 when the format is missing or the clipboard is not open.
HANDLE GetClipboardData(UINT format);
BOOL IsClipboardFormatAvailable(UINT format);
HWND GetClipboardOwner();
