// A small windowed program for the message-box and control tests: a main
// window titled by its command line, a form of controls that logs what its
// controls tell it, and a message box shown on request.
#include <windows.h>

#include <string>

#include "box_peer_requests.h"

namespace {

std::string g_name;
HWND g_form = 0;

BOOL form_proc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    // This message arrives while CreateDialog is still running, so g_form is 0 here and the
    // controls have to be reached through `dialog`.
    case WM_INITDIALOG:
        SetDlgItemText(dialog, FORM_PASSWORD, "secret");
        for (const char* colour : { "Red", "Green", "Blue" })
            SendDlgItemMessage(dialog, FORM_COLOURS, LB_ADDSTRING, 0, FarPtr(colour));
        for (const char* size : { "Small", "Medium", "Large" })
            SendDlgItemMessage(dialog, FORM_SIZES, CB_ADDSTRING, 0, FarPtr(size));
        return TRUE;
    case WM_COMMAND: {
        char log[512] = {};
        GetDlgItemText(dialog, FORM_LOG, log, sizeof log);
        // In this message layout wParam is the control's id and the high word of lParam its
        // notification code. A click on FORM_BOLD (103) with BN_CLICKED (0) therefore appends
        // "103/0 ".
        std::string line = std::string(log) + std::to_string(wParam) + "/" +
                           std::to_string(HIWORD(static_cast<DWORD>(lParam))) + " ";
        SetDlgItemText(dialog, FORM_LOG, line.c_str());
        return TRUE;
    }
    default: return FALSE;
    }
}

// The same form run modally, without filling the lists or logging. Returning TRUE for
// WM_INITDIALOG leaves the first focus to the dialog manager.
BOOL modal_form_proc(HWND dialog, UINT msg, WPARAM wParam, LPARAM) {
    if (msg == WM_COMMAND && (wParam == IDOK || wParam == IDCANCEL)) {
        // The value given here is what DialogBox returns in main_proc, so OK (1) ends up as the
        // title "dialog 1".
        EndDialog(dialog, static_cast<int>(wParam));
        return TRUE;
    }
    return msg == WM_INITDIALOG;
}

LRESULT main_proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case BOXPEER_SHOW_BOX: {
        // MessageBox runs its own message loop and returns when the box is answered, so the title
        // changes only after that. Yes (6) gives "answer 6".
        int answer = MessageBox(hwnd, "Save the changes?", ("Box of " + g_name).c_str(), static_cast<UINT>(wParam));
        SetWindowText(hwnd, ("answer " + std::to_string(answer)).c_str());
        return 0;
    }
    case BOXPEER_SHOW_DIALOG: {
        int result = DialogBox(0, MAKEINTRESOURCE(1), hwnd, modal_form_proc);
        SetWindowText(hwnd, ("dialog " + std::to_string(result)).c_str());
        return 0;
    }
    case WM_DESTROY: PostQuitMessage(0); return 0;
    default: return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

} // namespace

int PASCAL WinMain(HINSTANCE instance, HINSTANCE, LPSTR cmdLine, int cmdShow) {
    g_name = cmdLine ? cmdLine : "";
    WNDCLASS wc {};
    wc.lpfnWndProc = main_proc;
    wc.hInstance = instance;
    wc.lpszClassName = "W16BoxPeer";
    if (!RegisterClass(&wc))
        return 1;
    HWND main = CreateWindow("W16BoxPeer", g_name.c_str(), WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, 0, 0, instance, nullptr);
    if (!main)
        return 2;
    ShowWindow(main, cmdShow);
    // Created with the main window as its owner. The exit codes 1, 2 and 3 tell whether the class,
    // the main window or the form failed.
    g_form = CreateDialog(instance, MAKEINTRESOURCE(1), main, form_proc);
    if (!g_form)
        return 3;
    SetWindowText(g_form, ("Form of " + g_name).c_str());
    MSG msg;
    while (GetMessage(&msg, 0, 0, 0)) {
        // Keyboard handling such as Tab happens in here, and a message it took has already been
        // dispatched. Without the `continue` it would be handled twice.
        if (IsDialogMessage(g_form, &msg))
            continue;
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return static_cast<int>(msg.wParam);
}
