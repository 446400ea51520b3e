// Application: the one application of the process and its message loop,
// which hands keys to accelerators, help and modeless dialogs first.
#include "starview/application.h"

#include "starview/accelerator.h"
#include "starview/menu.h"
#include "starview/status_bar.h"
#include "starview/work_window.h"

#include <algorithm>

namespace {

Application*& current_application() {
    static Application* app = nullptr;
    return app;
}

} // namespace

Application* GetpApp() { return current_application(); }

Application::Application() { current_application() = this; }

Application::~Application() {
    if (current_application() == this)
        current_application() = nullptr;
}

void Application::Execute() {
    m_running = true;
    m_quit = false;
    MSG msg {};
    while (!m_quit && GetMessage(&msg, 0, 0, 0))
        Dispatch(msg);
    m_running = false;
    // The main window closed inside the loop: it is destroyed only now, so
    // that handlers running when it closed still found it.
    if (m_app_window)
        m_app_window->Destroy();
}

void Application::Reschedule() {
    MSG msg {};
    while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            m_quit = true;
            PostQuitMessage(static_cast<int>(msg.wParam)); // for the loop that waits for it
            return;
        }
        Dispatch(msg);
    }
}

void Application::Quit() { m_quit = true; }

void Application::AppWindowClosed() { m_quit = true; }

void Application::SetAppMenu(MenuBar* menu) {
    m_app_menu = menu;
    if (!m_app_window || !m_app_window->GetHandle())
        return;
    // The window keeps its size: its output area loses the bar's height,
    // which its status bars and its Resize follow.
    SetMenu(m_app_window->GetHandle(), menu ? menu->GetHandle() : 0);
    StatusBar::PlaceAll(m_app_window->GetHandle());
    m_app_window->Resize();
}

void Application::InsertAccel(Accelerator* accelerator) {
    if (accelerator && std::find(m_accelerators.begin(), m_accelerators.end(), accelerator) == m_accelerators.end())
        m_accelerators.push_back(accelerator);
}

void Application::RemoveAccel(Accelerator* accelerator) {
    std::erase(m_accelerators, accelerator);
}

void Application::AddModeless(HWND dialog) { m_modeless.push_back(dialog); }

void Application::RemoveModeless(HWND dialog) { std::erase(m_modeless, dialog); }

void Application::Wait(bool on) {
    if (on) {
        if (m_wait++ == 0)
            m_before_wait = SetCursor(LoadCursor(0, IDC_WAIT));
    } else if (m_wait > 0 && --m_wait == 0) {
        SetCursor(m_before_wait ? m_before_wait : LoadCursor(0, IDC_ARROW));
    }
}

bool Application::ShowHelpFor(const MSG& msg) {
    if (!m_help)
        return false;
    for (HWND h = msg.hwnd; h; h = ::GetParent(h))
        if (Window* w = Window::FromHandle(h); w && w->GetHelpId())
            return m_help->Start(w->GetHelpId()), true;
    return false;
}

void Application::Dispatch(MSG& msg) {
    if (msg.message == WM_KEYDOWN && msg.wParam == VK_F1 && m_help_mode == HELPMODE_ALL && ShowHelpFor(msg))
        return;
    if (HWND main = m_app_window ? m_app_window->GetHandle() : 0)
        for (Accelerator* a : m_accelerators)
            if (TranslateAccelerator(main, a->GetHandle(), &msg))
                return;
    for (HWND dialog : std::vector<HWND>(m_modeless))
        if (IsWindow(dialog) && IsDialogMessage(dialog, &msg))
            return;
    TranslateMessage(&msg);
    DispatchMessage(&msg);
}
