// The requests the test program w16peer answers, shared with the tests.
#pragma once

#include <windows.h>

#define PEER_PING_NAME "W16Peer Ping"

enum PeerRequest : UINT {
    PEER_ECHO = WM_USER + 1,        // returns wParam * 2 + 1
    PEER_RELAY = WM_USER + 2,       // sends PEER_ECHO(LOWORD(lParam)) to window wParam, returns that + 1000
    PEER_SEND_LATER = WM_USER + 3,  // posted: sends PEER_RELAY(own window, lParam) to window wParam, keeps the result
    PEER_GET_STORED = WM_USER + 4,  // the kept result
    PEER_GET_PING = WM_USER + 5,    // wParam of the last ping broadcast
    PEER_DIE = WM_USER + 6,         // the program ends at once, in the middle of the send
    PEER_ADD_ATOM = WM_USER + 7,    // adds the global atom "Atom of <title>", returns it
    PEER_READ_ATOM = WM_USER + 8,   // the name of atom wParam becomes the window title; returns its length
    PEER_TAKE_BLOCK = WM_USER + 9,  // the shared block wParam becomes the title and is freed; returns 1
    PEER_QUIT = WM_USER + 10,       // the program ends normally
    PEER_GET_PREVIOUS = WM_USER + 11, // the hPrevInstance WinMain got
    PEER_GET_CLICK = WM_USER + 12,  // the screen point of the last WM_LBUTTONDOWN, MAKELONG(x, y)
    PEER_GET_APP_ACTIVE = WM_USER + 13, // wParam of the last WM_ACTIVATEAPP + 1; 0 before any
    PEER_COPY_TITLE = WM_USER + 14, // puts the title on the clipboard as format wParam; returns 1 when it could
    PEER_PASTE_TITLE = WM_USER + 15, // the clipboard's format wParam becomes the title; returns its length + 1, 0 without
    PEER_HOLD_CLIPBOARD = WM_USER + 16, // opens the clipboard and keeps it open; returns what OpenClipboard did
    PEER_TYPED_TITLE = WM_USER + 17, // the WM_CHAR characters got so far become the title; returns their count
    PEER_GET_KEY = WM_USER + 18,    // the last key down: its virtual key, + PEER_KEY_SYS, _CTRL, _SHIFT; 0 before any
    PEER_GET_BUTTON = WM_USER + 19, // the last button message (WM_LBUTTONDOWN, WM_RBUTTONDOWN, ...); 0 before any
    PEER_GET_CLIENT_CLICK = WM_USER + 20, // the client point of the last WM_LBUTTONDOWN, MAKELONG(x, y)
    PEER_POST_BACK = WM_USER + 40,  // posted: posts PEER_ECHO with wParam LOWORD(lParam) to window wParam
    PEER_SET_MENU = WM_USER + 60,   // gives the window the menu below; returns 1 when it could
    PEER_MENU_LOG = WM_USER + 61,   // the menu messages got so far become the title; returns their count
};
// PEER_SET_MENU's menu: "&File" holding "&Open...\tCtrl+O" (PEER_CMD_OPEN),
// "&Print" greyed (PEER_CMD_PRINT), a separator and "E&xit" (PEER_CMD_EXIT).
// The log: "I" for WM_INITMENU, "P<index>" for WM_INITMENUPOPUP, "C<id>" for
// WM_COMMAND, "S<id>" for WM_SYSCOMMAND (which is then handled as usual),
// separated by blanks.
enum PeerMenuCommand : UINT {
    PEER_CMD_OPEN = 501,
    PEER_CMD_PRINT = 502,
    PEER_CMD_EXIT = 503,
};
// Flags of PEER_GET_KEY: the key came as WM_SYSKEYDOWN; Ctrl, Shift held.
constexpr LRESULT PEER_KEY_SYS = 0x1000, PEER_KEY_CTRL = 0x2000, PEER_KEY_SHIFT = 0x4000;
