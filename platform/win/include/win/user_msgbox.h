// Message boxes, the warning beep and the help call: MessageBox with its
// button sets, icons, default buttons and modality, MessageBeep and WinHelp.
#pragma once

#include "win/kernel.h"
#include "win/user_windows.h"

// Button sets (the low four bits).
#define MB_OK 0x0000
#define MB_OKCANCEL 0x0001
#define MB_ABORTRETRYIGNORE 0x0002
#define MB_YESNOCANCEL 0x0003
#define MB_YESNO 0x0004
#define MB_RETRYCANCEL 0x0005
#define MB_TYPEMASK 0x000F

// Icons.
#define MB_ICONHAND 0x0010
#define MB_ICONQUESTION 0x0020
#define MB_ICONEXCLAMATION 0x0030
#define MB_ICONASTERISK 0x0040
#define MB_ICONSTOP MB_ICONHAND
#define MB_ICONINFORMATION MB_ICONASTERISK
#define MB_ICONMASK 0x00F0

// Which button is the default.
#define MB_DEFBUTTON1 0x0000
#define MB_DEFBUTTON2 0x0100
#define MB_DEFBUTTON3 0x0200
#define MB_DEFMASK 0x0F00

// Modality: the owner's top-level windows disabled (application), above
// every window of the desktop (system), or every top-level window of the
// calling program disabled even without an owner (task).
#define MB_APPLMODAL 0x0000
#define MB_SYSTEMMODAL 0x1000
#define MB_TASKMODAL 0x2000
#define MB_MODEMASK 0x3000

// Shows a box with the text, the caption ("Error" when null) and the
// buttons and icon of the style, and answers the id of the button chosen
// (IDOK .. IDNO); 0 when the box cannot be made.
int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT style);

// The same box where F1 asks for help: a message filter hook
// (WH_MSGFILTER, MSGF_DIALOGBOX) sees F1 first; when none takes it, the
// program's help file (its own name with .HLP) is asked for the context
// with HELP_CONTEXT. The context is recorded with the box for the tests.
int MessageBoxHelp(HWND owner, LPCSTR text, LPCSTR caption, UINT style, DWORD helpContext);

// MessageBeep(type), the warning sound of a kind (MB_OK, an MB_ICON value,
// or (UINT)-1 for the speaker's plain beep), is declared with the kernel's
// calls, where the programs that beep without windows find it.

// WinHelp commands.
#define HELP_CONTEXT 0x0001
#define HELP_QUIT 0x0002
#define HELP_INDEX 0x0003
#define HELP_CONTENTS 0x0003
#define HELP_HELPONHELP 0x0004
#define HELP_KEY 0x0101
#define HELP_PARTIALKEY 0x0105

// Asks the help viewer for a topic of a help file. The file is looked for
// in the program's directory, then along PATH; the viewer itself is outside
// the system, so a found file answers TRUE and shows nothing. A file that
// cannot be found gives the viewer's message box and FALSE. HELP_QUIT
// (file may be null) and HELP_HELPONHELP need no file and answer TRUE.
BOOL WinHelp(HWND hwnd, LPCSTR helpFile, UINT command, DWORD data);
