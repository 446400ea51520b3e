// The framework's window procedure: finds the object of a window (attaching
// the one being made at its first message), keeps the current message for
// Default, and ends the object's hold on a window that is gone.
#include "mfc/wnd.h"

#include "mfc/exceptions.h"
#include "mfc/win_app.h"
#include "window_map.h"

#include <deque>

namespace mfc::detail {

WindowMap& window_map() {
    static WindowMap map;
    return map;
}

CWnd* g_wnd_being_created = nullptr;

} // namespace mfc::detail

namespace {

// A deque: a pointer to the current message stays valid across nested messages.
std::deque<MSG> g_current_messages;

class CurrentMessage {
public:
    explicit CurrentMessage(const MSG& msg) { g_current_messages.push_back(msg); }
    ~CurrentMessage() { g_current_messages.pop_back(); }
    CurrentMessage(const CurrentMessage&) = delete;
    CurrentMessage& operator=(const CurrentMessage&) = delete;
};

} // namespace

const MSG* CWnd::GetCurrentMessage() { return g_current_messages.empty() ? nullptr : &g_current_messages.back(); }

LRESULT CWnd::Default() {
    const MSG* msg = GetCurrentMessage();
    return msg ? DefWindowProc(msg->message, msg->wParam, msg->lParam) : 0;
}

LRESULT AfxWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
    if (!pWnd && mfc::detail::g_wnd_being_created) {
        pWnd = mfc::detail::g_wnd_being_created;
        mfc::detail::g_wnd_being_created = nullptr;
        pWnd->Attach(hWnd);
    }
    if (!pWnd)
        return ::DefWindowProc(hWnd, message, wParam, lParam);
    MSG msg {};
    msg.hwnd = hWnd;
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    LRESULT result = 0;
    {
        CurrentMessage current(msg);
        // A framework exception ends the message, not the program.
        try {
            result = pWnd->WindowProc(message, wParam, lParam);
        } catch (CException* e) {
            CWinApp* pApp = AfxGetApp();
            result = pApp ? pApp->ProcessWndProcException(e, &msg) : 0;
            delete e;
        }
    }
    // The window is gone: the object lets go of it, then may delete itself.
    if (message == WM_NCDESTROY && pWnd->m_hWnd == hWnd) {
        pWnd->Detach();
        pWnd->m_pfnSuper = nullptr;
        pWnd->PostNcDestroy();
    }
    return result;
}
