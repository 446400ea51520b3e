// Dialogs: made from the resource by the window layer's dialog manager,
// hidden until shown; a modal one runs in the layer's modal loop.
#include "starview/dialog.h"

#include "control_classes.h"
#include "starview/application.h"
#include "starview/res_mgr.h"
#include "starview/work_window.h"

namespace {

// The dialog whose CreateDialog call is running, so that Proc can tell which object a still
// unknown handle belongs to.
Dialog*& being_made() {
    static Dialog* d = nullptr;
    return d;
}

// Messages whose answer the dialog manager reads from DWL_MSGRESULT.
bool answers_in_result(UINT msg) { return msg != WM_INITDIALOG && msg != WM_CTLCOLOR; }

// A given parent decides alone, even when it has no handle; only without one does the
// application's main window become the owner.
HWND owner_of(Window* parent) {
    if (parent)
        return parent->GetHandle();
    Application* app = GetpApp();
    return app && app->GetAppWindow() ? app->GetAppWindow()->GetHandle() : 0;
}

} // namespace

BOOL CALLBACK Dialog::Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    Window* window = FromHandle(hwnd);
    // Messages arrive before CreateDialog returns, so the first one binds the handle; waiting for
    // the return value would lose WM_INITDIALOG.
    if (!window && being_made()) {
        being_made()->Attach(hwnd, true);
        window = being_made();
    }
    if (!window)
        return FALSE;
    bool handled = false;
    LRESULT answer = DispatchToWindow(window, msg, wParam, lParam, handled);
    if (!handled)
        return FALSE;
    // For these messages the dialog manager takes the procedure's return value itself as the
    // answer; for the others TRUE only says that the answer was stored.
    if (!answers_in_result(msg))
        return static_cast<BOOL>(answer);
    SetWindowLong(hwnd, DWL_MSGRESULT, static_cast<LONG>(answer));
    return TRUE;
}

Dialog::Dialog(Window* parent, const ResId& id, ResourceType kind) : SystemWindow(parent) {
    RegisterControlClasses();
    const ResId typed = id.As(kind);
    ResMgr& manager = ResMgr::Of(typed);
    const res::Dialog* made_from = manager.FindDialog(typed);
    // Without the resource the dialog has no handle, and a modal one then answers RET_CANCEL at
    // once.
    if (!made_from)
        return;
    SetTemplate(made_from, &manager);
    being_made() = this;
    // The object is still under construction here, so messages sent during this call reach
    // Dialog::Handle and not an override in a derived class.
    HWND hwnd = CreateDialog(manager.GetInstance(), MAKEINTRESOURCE(typed.GetId()), owner_of(parent), Proc);
    being_made() = nullptr;
    // A resource with the visible style is shown by CreateDialog itself, so it is hidden again.
    if (hwnd && IsWindowVisible(hwnd))
        ShowWindow(hwnd, SW_HIDE);
}

Dialog::~Dialog() = default;

bool Dialog::Handle(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& answer) {
    switch (msg) {
    case WM_INITDIALOG:
        // TRUE lets the dialog manager set the initial focus.
        answer = TRUE;
        return true;
    case WM_COMMAND:
        // Escape without a cancel button of the library's: the close box's way.
        if (wParam == IDCANCEL && !FromHandle(static_cast<HWND>(LOWORD(lParam)))) {
            // Close is virtual, so a modal dialog ends with RET_CANCEL, a modeless one hides, and
            // an override may refuse.
            Close();
            return answer = 0, true;
        }
        break;
    default:
        break;
    }
    return SystemWindow::Handle(msg, wParam, lParam, answer);
}

ModalDialog::ModalDialog(Window* parent, const ResId& id) : Dialog(parent, id, ResourceType::modal_dialog) { }

short ModalDialog::Execute() {
    if (!GetHandle())
        return RET_CANCEL;
    m_running = true;
    // Returns once EndDialog is called for this handle; its result comes back here and is narrowed
    // to short.
    int result = RunDialogModal(GetHandle(), GetWindow(GetHandle(), GW_OWNER));
    m_running = false;
    return static_cast<short>(result);
}

void ModalDialog::EndDialog(short result) {
    if (GetHandle())
        ::EndDialog(GetHandle(), result);
}

bool ModalDialog::Close() {
    EndDialog(RET_CANCEL);
    return true;
}

ModelessDialog::ModelessDialog(Window* parent, const ResId& id) : Dialog(parent, id, ResourceType::modeless_dialog) {
    // Registered dialogs are offered each message by the application's loop through
    // IsDialogMessage, which gives them Tab, Enter and Escape.
    if (Application* app = GetpApp(); app && GetHandle())
        app->AddModeless(GetHandle());
}

ModelessDialog::~ModelessDialog() {
    // Done here because the handle is still needed to find the entry, before the base destructors
    // run.
    if (Application* app = GetpApp())
        app->RemoveModeless(GetHandle());
}

bool ModelessDialog::Close() {
    // The window is only hidden, so the object stays usable and can be shown again.
    Hide();
    return true;
}
