// Control: the child window a resource id names (the n-th of its number in
// the resource being the n-th child of that number), subclassed so that its
// mouse, focus and key messages reach the library's overrides.
#include "starview/control.h"

#include "control_classes.h"
#include "starview/res_mgr.h"

#include <map>

namespace {

// The standard procedure of every subclassed control, kept past the
// control object's life until the window goes.
std::map<HWND, WNDPROC>& originals() {
    static std::map<HWND, WNDPROC> map;
    return map;
}

// Finds the window of one resource entry when several share an id. For the third entry with id 100
// the count is 2; the first two children with that id use it up and the third is returned. This
// relies on the children standing in the order of the resource.
HWND find_child(HWND parent, const res::Dialog& made_from, const res::DialogControl& control) {
    int occurrence = 0;
    for (const res::DialogControl& c : made_from.controls) {
        if (&c == &control)
            break;
        occurrence += c.id == control.id;
    }
    // The count drops only on a child whose id matches, because && skips the decrement for the
    // others.
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (GetDlgCtrlID(child) == control.id && occurrence-- == 0)
            return child;
    return 0;
}

} // namespace

// Every early return leaves the control without a handle; Send then answers 0 instead of reaching
// a window.
Control::Control(Window* parent, const ResId& id, ResourceType kind) : Window(parent) {
    const res::Dialog* made_from = parent ? parent->GetTemplate() : nullptr;
    if (!made_from || !parent->GetHandle())
        return;
    const ResId typed = id.As(kind);
    // The manager named by the id wins, then the one the parent was made from, then the current
    // one.
    ResMgr& manager = typed.GetResMgr() ? *typed.GetResMgr()
                      : parent->GetTemplateManager() ? *parent->GetTemplateManager()
                                                     : *ResMgr::GetCurrent();
    const res::DialogControl* control = manager.FindControl(*made_from, typed);
    if (!control)
        return;
    m_id = control->id;
    Bind(find_child(parent->GetHandle(), *made_from, *control));
}

Control::Control(Window* parent, const char* class_name, DWORD style) : Window(parent) {
    if (!parent || !parent->GetHandle())
        return;
    RegisterControlClasses();
    Bind(CreateWindow(class_name, "", style | WS_CHILD, 0, 0, 0, 0, parent->GetHandle(), 0, 0, nullptr));
    // Bind attached the handle as not owned, which suits a child of a resource. This window was
    // made here, so it is attached again as owned.
    Attach(GetHandle(), true);
}

Control::~Control() = default;

void Control::Bind(HWND hwnd) {
    if (!hwnd)
        return;
    Attach(hwnd, false);
    // A second object for the same window must not subclass again: Proc would be stored as its own
    // original and call itself without end.
    if (!originals().count(hwnd))
        originals()[hwnd] = SubclassWindow(hwnd, Proc);
}

LRESULT CALLBACK Control::Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto it = originals().find(hwnd);
    if (it == originals().end())
        return DefWindowProc(hwnd, msg, wParam, lParam);
    WNDPROC original = it->second;
    // Handle takes WM_COMMAND as this control's own notification, passed on by the parent. One
    // sent to the control's window itself is not that, so it goes to the original procedure.
    if (Window* window = FromHandle(hwnd); window && msg != WM_COMMAND && msg != WM_DRAWITEM) {
        bool handled = false;
        LRESULT answer = DispatchToWindow(window, msg, wParam, lParam, handled);
        if (handled)
            return answer;
    }
    // The entry goes with the window, since the handle value may be used again; the copy in
    // original still serves the call below.
    if (msg == WM_NCDESTROY)
        originals().erase(hwnd);
    return CallWindowProc(original, hwnd, msg, wParam, lParam);
}

void Control::Notify(WORD) { }

bool Control::Handle(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& answer) {
    if (msg == WM_COMMAND) {
        // The high word of lParam is the notification code; the low word holds the control's
        // handle.
        Notify(HIWORD(lParam));
        answer = 0;
        return true;
    }
    return Window::Handle(msg, wParam, lParam, answer);
}

LRESULT Control::Send(UINT msg, WPARAM wParam, LPARAM lParam) const {
    return GetHandle() ? SendMessage(GetHandle(), msg, wParam, lParam) : 0;
}
