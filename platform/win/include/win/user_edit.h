// The EDIT control class: its styles (ES_), messages (EM_) and the
// notifications it sends its parent in WM_COMMAND (EN_).
#pragma once

#include "win/user_windows.h"

// ---- styles ----------------------------------------------------------------
#define ES_LEFT 0x0000L
#define ES_CENTER 0x0001L
#define ES_RIGHT 0x0002L
#define ES_MULTILINE 0x0004L
#define ES_UPPERCASE 0x0008L
#define ES_LOWERCASE 0x0010L
#define ES_PASSWORD 0x0020L
#define ES_AUTOVSCROLL 0x0040L
#define ES_AUTOHSCROLL 0x0080L
#define ES_NOHIDESEL 0x0100L
#define ES_OEMCONVERT 0x0400L
#define ES_READONLY 0x0800L
#define ES_WANTRETURN 0x1000L

// ---- messages --------------------------------------------------------------
// Positions are character offsets into the text (a line break "\r\n" counts
// two); lines count from 0.
#define EM_GETSEL (WM_USER + 0)             // MAKELONG(start, end)
#define EM_SETSEL (WM_USER + 1)             // wParam: 1 = do not scroll the caret into view;
                                            // lParam: MAKELONG(start, end), (0, -1) all, start -1 none
#define EM_LINESCROLL (WM_USER + 6)         // lParam: MAKELONG(lines down, characters right)
#define EM_GETMODIFY (WM_USER + 8)
#define EM_SETMODIFY (WM_USER + 9)
#define EM_GETLINECOUNT (WM_USER + 10)
#define EM_LINEINDEX (WM_USER + 11)         // wParam: a line, -1 the caret's; -1 when out of range
#define EM_LINELENGTH (WM_USER + 17)        // wParam: a position, -1 the unselected rest of the selection's lines
#define EM_REPLACESEL (WM_USER + 18)        // lParam: the new text
#define EM_GETLINE (WM_USER + 20)           // wParam: a line; lParam: a buffer whose first WORD is its size
#define EM_LIMITTEXT (WM_USER + 21)         // wParam: the limit, 0 for the largest
#define EM_CANUNDO (WM_USER + 22)
#define EM_UNDO (WM_USER + 23)
#define EM_LINEFROMCHAR (WM_USER + 25)      // wParam: a position, -1 the selection's start
#define EM_SETPASSWORDCHAR (WM_USER + 28)   // wParam: the character, 0 to show the text
#define EM_EMPTYUNDOBUFFER (WM_USER + 29)
#define EM_GETFIRSTVISIBLELINE (WM_USER + 30)
#define EM_SETREADONLY (WM_USER + 31)       // wParam: TRUE or FALSE
#define EM_GETPASSWORDCHAR (WM_USER + 34)

// The clipboard and undo messages every edit answers.
#define WM_CUT 0x0300
#define WM_COPY 0x0301
#define WM_PASTE 0x0302
#define WM_CLEAR 0x0303
#define WM_UNDO 0x0304

// ---- notifications (HIWORD of WM_COMMAND's lParam) ----------------------------
#define EN_SETFOCUS 0x0100
#define EN_KILLFOCUS 0x0200
#define EN_CHANGE 0x0300      // after the changed text is shown
#define EN_UPDATE 0x0400      // before it is shown
#define EN_ERRSPACE 0x0500
#define EN_MAXTEXT 0x0501
#define EN_HSCROLL 0x0601
#define EN_VSCROLL 0x0602
