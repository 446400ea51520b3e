// The BUTTON, STATIC and SCROLLBAR control classes: their styles, messages
// and notifications (the scroll-bar calls take SB_CTL, win/user_scrolling.h).
#pragma once

#include "win/user_messages.h"

// ---- BUTTON ------------------------------------------------------------
// The kind, in the low four bits of the style.
#define BS_PUSHBUTTON 0x00L
#define BS_DEFPUSHBUTTON 0x01L
#define BS_CHECKBOX 0x02L
#define BS_AUTOCHECKBOX 0x03L
#define BS_RADIOBUTTON 0x04L
#define BS_3STATE 0x05L
#define BS_AUTO3STATE 0x06L
#define BS_GROUPBOX 0x07L
#define BS_AUTORADIOBUTTON 0x09L
#define BS_OWNERDRAW 0x0BL
// The text on the left of a check box or radio button.
#define BS_LEFTTEXT 0x20L

// wParam of BM_SETCHECK and BM_GETCHECK's answer: 0 clear, 1 checked, 2 grey
// (three-state boxes). BM_GETSTATE adds 0x0004 while the button is pushed in
// and 0x0008 while it has the focus.
#define BM_GETCHECK (WM_USER + 0)
#define BM_SETCHECK (WM_USER + 1)
#define BM_GETSTATE (WM_USER + 2)
#define BM_SETSTATE (WM_USER + 3) // wParam TRUE pushes the button in, FALSE lets it out
#define BM_SETSTYLE (WM_USER + 4) // wParam the new kind, LOWORD(lParam) TRUE to redraw

// WM_COMMAND notifications (HIWORD(lParam)).
#define BN_CLICKED 0
#define BN_DOUBLECLICKED 5 // radio buttons and owner-drawn buttons

// ---- STATIC ------------------------------------------------------------
#define SS_LEFT 0x00L
#define SS_CENTER 0x01L
#define SS_RIGHT 0x02L
#define SS_ICON 0x03L // the icon the text names, from the window's instance
#define SS_BLACKRECT 0x04L
#define SS_GRAYRECT 0x05L
#define SS_WHITERECT 0x06L
#define SS_BLACKFRAME 0x07L
#define SS_GRAYFRAME 0x08L
#define SS_WHITEFRAME 0x09L
#define SS_SIMPLE 0x0BL
#define SS_LEFTNOWORDWRAP 0x0CL
// '&' is drawn as it is, not as the underline of the next character.
#define SS_NOPREFIX 0x80L

#define STM_SETICON (WM_USER + 0) // wParam the icon; answers the previous one
#define STM_GETICON (WM_USER + 1)

// ---- SCROLLBAR ---------------------------------------------------------
#define SBS_HORZ 0x0000L
#define SBS_VERT 0x0001L
