// Window: what every window of the library has (a real window handle, its
// visibility, focus, text, position and size, help id and event overrides).
#pragma once

#include "starview/key_event.h"
#include "starview/link.h"
#include "starview/mouse_event.h"
#include "starview/point.h"
#include "starview/size.h"
#include "starview/string.h"
#include "win/user.h"

#include <cstdint>

class ResMgr;
namespace res {
struct Dialog;
}

class Window {
public:
    virtual ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // The window layer's handle; 0 once the window is gone.
    HWND GetHandle() const { return m_hwnd; }
    // The library's window of a handle, null for any other.
    static Window* FromHandle(HWND hwnd);
    Window* GetParent() const { return m_parent; }

    void Show();
    void Hide();
    bool IsVisible() const;
    void Enable(bool enable = true);
    void Disable() { Enable(false); }
    bool IsEnabled() const;
    void GrabFocus();
    bool HasFocus() const;
    // Brings a top-level window before the others and activates it.
    void ToTop();
    // Repaints what is invalid now; Invalidate marks the whole window.
    void Update();
    void Invalidate();

    // The title of a top-level window, the text of a control.
    virtual void SetText(const String& text);
    String GetText() const;

    // Positions in the parent's client area (the screen for a top-level
    // window) and sizes in pixels; the output size is the client area.
    Point GetPosPixel() const;
    void SetPosPixel(const Point& position);
    Size GetSizePixel() const;
    void SetSizePixel(const Size& size);
    void SetPosSizePixel(const Point& position, const Size& size);
    Size GetOutputSizePixel() const;
    void SetOutputSizePixel(const Size& size);

    // The help context F1 and a help button ask for.
    void SetHelpId(std::uint32_t id) { m_help_id = id; }
    std::uint32_t GetHelpId() const { return m_help_id; }

    // The resource a window or dialog was made from (its controls are found
    // in it) and the manager it came from; null for other windows.
    const res::Dialog* GetTemplate() const { return m_template; }
    ResMgr* GetTemplateManager() const { return m_template_manager; }

    // Called with the window when it gets the focus.
    void SetGetFocusHdl(const Link& link) { m_get_focus = link; }

    // Overrides: the mouse moved over the window, a key was pressed while
    // it had the focus (the base lets the window's own handling of the key
    // go on; an override that does not call it keeps the key), its output
    // size changed, it got the focus (the base calls the get-focus handler).
    virtual void MouseMove(const MouseEvent& event);
    virtual void KeyInput(const KeyEvent& event);
    virtual void Resize();
    virtual void GetFocus();

    // The key code of a key message: its virtual key, the Shift, Ctrl and
    // Alt state now and the message's previous-state bit (auto-repeat).
    static KeyCode KeyCodeOf(WPARAM virtual_key, LPARAM key_data);

protected:
    explicit Window(Window* parent = nullptr) : m_parent(parent) {}
    // Binds the object to a handle; an owned handle is destroyed with it.
    void Attach(HWND hwnd, bool owned);
    // The window is gone (WM_NCDESTROY): the object forgets its handle.
    void Detach();
    void DestroyHandle();
    void SetTemplate(const res::Dialog* made_from, ResMgr* manager) {
        m_template = made_from;
        m_template_manager = manager;
    }
    // Hands a control's notification (WM_COMMAND, WM_DRAWITEM) to the
    // library's control; false for any other window.
    static bool RouteToControl(HWND control, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& answer);

    // The messages every window of the library turns into calls; true when
    // handled, with the answer.
    virtual bool Handle(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& answer);

    friend LRESULT DispatchToWindow(Window* window, UINT msg, WPARAM wParam, LPARAM lParam, bool& handled);

private:
    Window* m_parent;
    HWND m_hwnd{ 0 };
    bool m_owned{ false };
    bool m_key_passed{ false };
    std::uint32_t m_help_id{ 0 };
    Link m_get_focus;
    const res::Dialog* m_template{ nullptr };
    ResMgr* m_template_manager{ nullptr };
};

// Hands a message to the library's window: the answer and whether it was
// handled.
LRESULT DispatchToWindow(Window* window, UINT msg, WPARAM wParam, LPARAM lParam, bool& handled);
