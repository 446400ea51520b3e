// A small windowed program for the cross-process tests: one top-level
// window of class "W16Peer" titled by its command line, answering the
// requests below.
#include <windows.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "peer_requests.h"

namespace {

// Holds the low 16 bits of the last PEER_SEND_LATER result, since a posted message has no caller
// to return it to.
WORD g_stored = 0;
WORD g_last_ping = 0;
LONG g_last_click = 0;
LONG g_last_client_click = 0;
std::string g_menu_log;           // PEER_MENU_LOG's record of menu messages

// The blank goes before every entry but the first, and PEER_MENU_LOG counts entries by counting
// blanks, so an entry must not contain one itself.
void log_menu(const std::string& entry) { g_menu_log += (g_menu_log.empty() ? "" : " ") + entry; }

LRESULT set_menu(HWND hwnd) {
    HMENU bar = CreateMenu();
    HMENU file = CreatePopupMenu();
    AppendMenu(file, MF_STRING, PEER_CMD_OPEN, "&Open...\tCtrl+O");
    AppendMenu(file, MF_STRING | MF_GRAYED, PEER_CMD_PRINT, "&Print");
    AppendMenu(file, MF_SEPARATOR, 0, nullptr);
    AppendMenu(file, MF_STRING, PEER_CMD_EXIT, "E&xit");
    // For MF_POPUP the id argument carries the submenu's handle. From then on the bar owns the
    // popup, and the window destroys both once SetMenu has attached them.
    AppendMenu(bar, MF_POPUP, file, "&File");
    return SetMenu(hwnd, bar);
}
// Stored as wParam + 1, so that 0 can mean no WM_ACTIVATEAPP yet: 1 is a deactivation, 2 an
// activation.
WORD g_app_active = 0;
HINSTANCE g_previous = 0;
UINT g_ping = 0;
std::string g_name;
HWND g_window = 0;
// Grows with each WM_CHAR and is not cleared when PEER_TYPED_TITLE reads it, so the count covers
// the program's whole life.
std::string g_typed;
LRESULT g_last_key = 0;
UINT g_last_button = 0;
// Stays 0 unless the command line asks for a DDE server, and WinMain uses that to decide whether
// DDE has to be shut down.
DWORD g_dde = 0;

// As a DDE server (command line "dde SERVICE"): topic "System"; a poke to
// "Title" sets the window title, a poke to "Refuse" is not taken, a request
// for "Title" answers the title.
HDDEDATA dde_callback(UINT type, UINT, HCONV, HSZ hsz1, HSZ hsz2, HDDEDATA data, DWORD, DWORD) {
    char name[256] = {};
    switch (type) {
    case XTYP_CONNECT:
        // On a connect hsz1 is the topic. In the poke and request cases below the item name comes
        // in hsz2 instead.
        DdeQueryString(g_dde, hsz1, name, sizeof name, CP_WINANSI);
        return std::string(name) == "System" ? TRUE : FALSE;
    case XTYP_POKE: {
        DdeQueryString(g_dde, hsz2, name, sizeof name, CP_WINANSI);
        if (std::string(name) != "Title")
            return DDE_FNOTPROCESSED;
        char text[1024] = {};
        // Reading one byte less than the zeroed buffer holds keeps a terminating NUL, even when
        // the poked data is longer or has none.
        DdeGetData(data, reinterpret_cast<LPBYTE>(text), sizeof text - 1, 0);
        SetWindowText(g_window, text);
        return DDE_FACK;
    }
    case XTYP_REQUEST: {
        DdeQueryString(g_dde, hsz2, name, sizeof name, CP_WINANSI);
        if (std::string(name) != "Title")
            return 0;
        char text[256] = {};
        int n = GetWindowText(g_window, text, sizeof text);
        // The length n + 1 includes the NUL, which CF_TEXT data needs at its end.
        return DdeCreateDataHandle(g_dde, reinterpret_cast<LPBYTE>(text), static_cast<DWORD>(n + 1), 0, hsz2, CF_TEXT, 0);
    }
    default: return 0;
    }
}

LRESULT peer_proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // A registered message gets its number at run time, so it cannot be a case label. The test for
    // non-zero keeps message 0 (WM_NULL) from counting as a ping if the registration failed.
    if (msg == g_ping && g_ping) {
        g_last_ping = wParam;
        return wParam + 1;
    }
    switch (msg) {
    case PEER_ECHO: return wParam * 2 + 1;
    // The reply to our caller waits for a second send to finish. With 5 in the low word of lParam,
    // an echo of 5 * 2 + 1 = 11 makes this 1011.
    case PEER_RELAY: return SendMessage(static_cast<HWND>(wParam), PEER_ECHO, LOWORD(static_cast<DWORD>(lParam)), 0) + 1000;
    case PEER_SEND_LATER:
        // The other window is told to relay to `hwnd`, so its PEER_ECHO comes back to this window
        // while this send is still waiting. It has to be answered in the middle of the wait, or
        // both programs would hang.
        g_stored = static_cast<WORD>(SendMessage(static_cast<HWND>(wParam), PEER_RELAY, hwnd, lParam));
        return 0;
    case PEER_GET_STORED: return g_stored;
    case PEER_POST_BACK:
        PostMessage(static_cast<HWND>(wParam), PEER_ECHO, LOWORD(static_cast<DWORD>(lParam)), 0);
        return 0;
    case PEER_GET_PING: return g_last_ping;
    // Ends the process without returning from the window procedure, so a sender gets no result
    // from it. Nothing after this runs, hence no break.
    case PEER_DIE: ::_exit(3);
    case PEER_ADD_ATOM: return GlobalAddAtom(("Atom of " + g_name).c_str());
    case PEER_READ_ATOM: {
        char name[256] = {};
        UINT n = GlobalGetAtomName(static_cast<ATOM>(wParam), name, sizeof name);
        SetWindowText(hwnd, name);
        return static_cast<LRESULT>(n);
    }
    case PEER_TAKE_BLOCK: {
        auto mem = static_cast<HGLOBAL>(wParam);
        auto* text = static_cast<const char*>(GlobalLock(mem));
        if (!text)
            return 0;
        // The copy is bounded by the block's size, so the text needs no terminator of its own.
        // Through c_str() the title ends at the first NUL, which drops any padding of the block.
        SetWindowText(hwnd, std::string(text, GlobalSize(mem)).c_str());
        GlobalUnlock(mem);
        GlobalFree(mem);
        return 1;
    }
    case PEER_COPY_TITLE: {
        char title[256] = {};
        int n = GetWindowText(hwnd, title, sizeof title);
        HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, static_cast<DWORD>(n + 1));
        std::memcpy(GlobalLock(mem), title, static_cast<std::size_t>(n + 1));
        GlobalUnlock(mem);
        if (!OpenClipboard(hwnd))
            return 0;
        EmptyClipboard();
        // A block the clipboard has accepted belongs to the system, so it is not freed here. It
        // was unlocked before being handed over, as the clipboard requires.
        bool set = SetClipboardData(static_cast<UINT>(wParam), mem) != 0;
        CloseClipboard();
        return set ? 1 : 0;
    }
    case PEER_PASTE_TITLE: {
        if (!OpenClipboard(hwnd))
            return 0;
        HANDLE mem = GetClipboardData(static_cast<UINT>(wParam));
        const char* text = mem ? static_cast<const char*>(GlobalLock(mem)) : nullptr;
        // The text is copied before the unlock and the close, because the clipboard's handle must
        // not be used after CloseClipboard.
        std::string got = text ? std::string(text) : std::string();
        if (text)
            GlobalUnlock(mem);
        CloseClipboard();
        if (!text)
            return 0;
        SetWindowText(hwnd, got.c_str());
        // The added 1 tells an empty text, which gives 1, from a format that is not there, which
        // gives 0.
        return static_cast<LRESULT>(got.size() + 1);
    }
    case PEER_HOLD_CLIPBOARD: return OpenClipboard(hwnd);
    case PEER_QUIT: PostQuitMessage(0); return 0;
    case PEER_GET_PREVIOUS: return g_previous;
    case PEER_GET_CLICK: return g_last_click;
    case PEER_GET_APP_ACTIVE: return g_app_active;
    case WM_ACTIVATEAPP:
        g_app_active = static_cast<WORD>(wParam + 1);
        return 0;
    case PEER_TYPED_TITLE:
        SetWindowText(hwnd, g_typed.c_str());
        return static_cast<LRESULT>(g_typed.size());
    case PEER_GET_KEY: return g_last_key;
    case PEER_GET_CLIENT_CLICK: return g_last_client_click;
    case PEER_GET_BUTTON: return static_cast<LRESULT>(g_last_button);
    case PEER_SET_MENU: return set_menu(hwnd);
    case PEER_MENU_LOG:
        SetWindowText(hwnd, g_menu_log.c_str());
        // There is one blank fewer than there are entries: "I P0 C501" has two blanks and counts
        // 3. An empty log adds nothing and gives 0.
        return static_cast<LRESULT>(std::count(g_menu_log.begin(), g_menu_log.end(), ' ') + !g_menu_log.empty());
    case WM_INITMENU: log_menu("I"); return 0;
    case WM_INITMENUPOPUP: log_menu("P" + std::to_string(LOWORD(static_cast<DWORD>(lParam)))); return 0;
    case WM_COMMAND: log_menu("C" + std::to_string(wParam)); return 0;
    case WM_SYSCOMMAND:
        // The system uses the low four bits of a system command for itself, so they are masked
        // off: 0xF012 is logged as 0xF010, "S61456".
        log_menu("S" + std::to_string(wParam & 0xFFF0));
        return DefWindowProc(hwnd, msg, wParam, lParam);
    case WM_CHAR:
        g_typed += static_cast<char>(wParam);
        return 0;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        // The flags lie above the range of virtual keys, so they can be combined in one number:
        // Ctrl+A is 0x41 | 0x2000 = 0x2041. GetKeyState is negative while a key is down.
        g_last_key = static_cast<LRESULT>(wParam) | (msg == WM_SYSKEYDOWN ? PEER_KEY_SYS : 0) |
                     (GetKeyState(VK_CONTROL) < 0 ? PEER_KEY_CTRL : 0) | (GetKeyState(VK_SHIFT) < 0 ? PEER_KEY_SHIFT : 0);
        return 0;
    case WM_SYSCHAR: return 0; // no menu to open
    case WM_RBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        g_last_button = msg;
        return 0;
    case WM_LBUTTONDOWN: {
        g_last_button = msg;
        g_last_client_click = static_cast<LONG>(lParam);
        // The coordinates are signed 16-bit values. Without the casts to short a point just left
        // of the client area, 0xFFFF, would read as 65535 instead of -1.
        POINT p { static_cast<short>(LOWORD(static_cast<DWORD>(lParam))), static_cast<short>(HIWORD(static_cast<DWORD>(lParam))) };
        ClientToScreen(hwnd, &p);
        g_last_click = MAKELONG(static_cast<WORD>(p.x), static_cast<WORD>(p.y));
        return 0;
    }
    case WM_DESTROY:
        // With "windows=N" several windows share this procedure, and closing one of the extra ones
        // must not end the program.
        if (hwnd == g_window)
            PostQuitMessage(0);
        return 0;
    default: return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

} // namespace

int PASCAL WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR cmdLine, int cmdShow) {
    g_previous = previous;
    g_name = cmdLine ? cmdLine : "";
    // Registered before the window is created, since peer_proc compares against it from its first
    // message on. Programs that register the same name get the same number.
    g_ping = RegisterWindowMessage(PEER_PING_NAME);
    WNDCLASS wc {};
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = peer_proc;
    wc.hInstance = instance;
    wc.lpszClassName = "W16Peer";
    if (!RegisterClass(&wc))
        return 1;
    // The service is named before the window exists: whoever finds the window
    // may connect at once.
    if (g_name.rfind("dde ", 0) == 0) {
        if (DdeInitialize(&g_dde, dde_callback, 0x1CC000, 0) != DMLERR_NO_ERROR)
            return 3;
        // The service name is what follows "dde ", so "dde CALC" registers "CALC", while the
        // window title keeps the whole command line.
        HSZ service = DdeCreateStringHandle(g_dde, g_name.substr(4).c_str(), CP_WINANSI);
        DdeNameService(g_dde, service, 0, DNS_REGISTER);
    }
    HWND hwnd = CreateWindow("W16Peer", g_name.c_str(), WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                             CW_USEDEFAULT, CW_USEDEFAULT, 0, 0, instance, nullptr);
    if (!hwnd)
        return 2;
    g_window = hwnd;
    // "windows=N NAME": N windows of that title, for the broadcast benchmark.
    if (g_name.rfind("windows=", 0) == 0) {
        // For "windows=4 0" atoi reads "4 0" and stops at the blank, giving 4. The loop starts at
        // 1 because one window exists already, so it adds three. Text that is no number gives 0
        // and adds none.
        int count = std::atoi(g_name.c_str() + 8);
        for (int i = 1; i < count; ++i)
            CreateWindow("W16Peer", g_name.c_str(), WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                         CW_USEDEFAULT, 0, 0, instance, nullptr);
    }
    // The extra windows are not shown, which does not matter to a broadcast: it reaches hidden
    // top-level windows too.
    ShowWindow(hwnd, cmdShow);
    MSG msg;
    while (GetMessage(&msg, 0, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    if (g_dde)
        DdeUninitialize(g_dde);
    return static_cast<int>(msg.wParam);
}
