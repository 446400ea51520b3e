// The dialog manager: dialogs made from templates, modal and modeless, their
// keyboard interface, and the calls on their items.
#pragma once

#include "win/user_windows.h"

// Template styles.
#define DS_ABSALIGN 0x01L
#define DS_SYSMODAL 0x02L
#define DS_LOCALEDIT 0x20L
#define DS_SETFONT 0x40L
#define DS_MODALFRAME 0x80L
#define DS_NOIDLEMSG 0x100L

// The window extra bytes a dialog window has (a private dialog class asks
// for DLGWINDOWEXTRA); a dialog procedure puts a message's result at
// DWL_MSGRESULT and may keep a value of its own at DWL_USER.
#define DLGWINDOWEXTRA 30
#define DWL_MSGRESULT 0
#define DWL_USER 8

// The dialog manager's messages.
#define WM_NEXTDLGCTL 0x0028
#define DM_GETDEFID (WM_USER + 0)
#define DM_SETDEFID (WM_USER + 1)
// DM_GETDEFID's HIWORD when a default push button id is known.
#define DC_HASDEFID 0x534B

// A dialog procedure: TRUE when it handled the message (the result, where
// the message has one, at DWL_MSGRESULT), FALSE for the default handling.
// WM_INITDIALOG answers TRUE for the focus on the first tab stop, FALSE when
// it set the focus itself; WM_CTLCOLOR answers the brush.
using DLGPROC = BOOL (*)(HWND, UINT, WPARAM, LPARAM);

// Dialogs from the dialog templates of a module's resources.
HWND CreateDialog(HINSTANCE instance, LPCSTR templateName, HWND parent, DLGPROC proc);
HWND CreateDialogParam(HINSTANCE instance, LPCSTR templateName, HWND parent, DLGPROC proc, LPARAM param);
// Modal: the owner is disabled while the dialog runs; the answer is what
// EndDialog was given, -1 when the dialog could not be made.
int DialogBox(HINSTANCE instance, LPCSTR templateName, HWND parent, DLGPROC proc);
int DialogBoxParam(HINSTANCE instance, LPCSTR templateName, HWND parent, DLGPROC proc, LPARAM param);
BOOL EndDialog(HWND dialog, int result);
// Runs a dialog made with CreateDialog modally, as DialogBox runs its own
// (and answered as its are), leaving it hidden once ended, so that a class
// library can still read its controls before it destroys it; the EndDialog
// result, -1 for a window that is gone.
int RunDialogModal(HWND dialog, HWND owner);

// The window procedure of the dialog class, and the default handling a
// private dialog class hands its messages to.
LRESULT DefDlgProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);

// Takes a message for the dialog or its controls from a message loop: the
// dialog keys act (Tab, arrows, Enter, Escape, mnemonics), anything else is
// translated and dispatched. FALSE when the message is not the dialog's.
BOOL IsDialogMessage(HWND dialog, LPMSG msg);

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous);
HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous);
// Dialog units of the dialog's font to pixels.
void MapDialogRect(HWND dialog, LPRECT rect);

void SetDlgItemText(HWND dialog, int id, LPCSTR text);
int GetDlgItemText(HWND dialog, int id, LPSTR buffer, int size);
void SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned);
UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned);
void CheckDlgButton(HWND dialog, int id, UINT check);
UINT IsDlgButtonChecked(HWND dialog, int id);
void CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId);
LRESULT SendDlgItemMessage(HWND dialog, int id, UINT msg, WPARAM wParam, LPARAM lParam);
