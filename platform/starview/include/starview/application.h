// Application: the program's one application object (Main, the message loop,
// Reschedule), its main window, menu, accelerators, help and wait pointer.
#pragma once

#include "starview/help.h"
#include "win/user.h"

#include <vector>

class Accelerator;
class MenuBar;
class WorkWindow;

// Help modes: HELPMODE_ALL lets F1 ask for the help of what has the focus.
constexpr unsigned short HELPMODE_NONE = 0;
constexpr unsigned short HELPMODE_ALL = 3;

class Application {
public:
    // The program's application is a static object of a class derived from
    // this one; the layer calls its Main with the program's arguments.
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    virtual void Main(int argc, char* argv[]) = 0;

    // The message loop: it ends when the main window closes (or the
    // program quits); the main window is destroyed once it has returned.
    void Execute();
    // One turn of the loop: every message waiting is handled, also when
    // called from inside a handler.
    void Reschedule();
    // Ends the loop as closing the main window does.
    void Quit();
    bool IsInExecute() const { return m_running; }

    void SetAppWindow(WorkWindow* window) { m_app_window = window; }
    WorkWindow* GetAppWindow() const { return m_app_window; }
    // The menu bar of the main window.
    void SetAppMenu(MenuBar* menu);
    MenuBar* GetAppMenu() const { return m_app_menu; }
    // Accelerators act on the main window's menu commands.
    void InsertAccel(Accelerator* accelerator);
    void RemoveAccel(Accelerator* accelerator);

    void SetHelp(Help* help) { m_help = help; }
    Help* GetHelp() const { return m_help; }
    void EnableHelp(unsigned short mode) { m_help_mode = mode; }
    unsigned short GetHelpMode() const { return m_help_mode; }

    // The wait pointer; calls nest, the last Wait(false) ends it.
    void Wait(bool on);
    bool IsWait() const { return m_wait > 0; }

    // The modeless dialogs take their keys before the windows do.
    void AddModeless(HWND dialog);
    void RemoveModeless(HWND dialog);

    // The window the main window's quit ended the loop for closed.
    void AppWindowClosed();

private:
    // One message through accelerators, help, modeless dialogs and the
    // window's procedure.
    void Dispatch(MSG& msg);
    bool ShowHelpFor(const MSG& msg);

    WorkWindow* m_app_window{ nullptr };
    MenuBar* m_app_menu{ nullptr };
    std::vector<Accelerator*> m_accelerators;
    std::vector<HWND> m_modeless;
    Help* m_help{ nullptr };
    unsigned short m_help_mode{ HELPMODE_NONE };
    int m_wait{ 0 };
    HCURSOR m_before_wait{ 0 };
    bool m_running{ false };
    bool m_quit{ false };
};

// The application of the process: a library running inside another
// program's application finds it here. Null before it is made.
Application* GetpApp();
