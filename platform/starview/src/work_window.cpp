// WorkWindow: the library's top-level window class, windows made from
// window resources (their controls converted from application-font units)
// or in code, and their closing.
#include "starview/work_window.h"

#include "control_classes.h"
#include "starview/application.h"
#include "starview/image.h"
#include "starview/res_mgr.h"
#include "starview/status_bar.h"

namespace {

// Makes top-level windows and receives their messages. A constructor works out style and client
// size, from a resource or from WinBits, and Make creates the window while being_made points at
// the object, so that Proc can attach it at its first message. From then on Proc finds the object
// by handle, and what its Handle leaves goes to DefWindowProc. The pointer holds one object at a
// time and must be null outside Make. Closing either hides the application's window and tells the
// application, or destroys the handle.
WorkWindow*& being_made() {
    static WorkWindow* w = nullptr;
    return w;
}

} // namespace

LRESULT CALLBACK WorkWindow::Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    Window* window = Window::FromHandle(hwnd);
    // The first messages arrive inside CreateWindow, before it has returned the handle, so the
    // object is attached here and not after the call. It is attached as owned, which lets
    // DestroyHandle destroy the window.
    if (!window && being_made()) {
        being_made()->Attach(hwnd, true);
        window = being_made();
    }
    if (window) {
        bool handled = false;
        LRESULT answer = DispatchToWindow(window, msg, wParam, lParam, handled);
        if (handled)
            return answer;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

namespace {

DWORD style_of(WinBits bits) {
    DWORD style = WS_OVERLAPPED | WS_CLIPCHILDREN;
    if (bits & (WB_MOVEABLE | WB_CLOSEABLE))
        style |= WS_CAPTION;
    if (bits & WB_CLOSEABLE)
        style |= WS_SYSMENU;
    // WB_SIZEABLE takes precedence: with WB_BORDER also set, only the thick frame is added here.
    if (bits & WB_SIZEABLE)
        style |= WS_THICKFRAME;
    else if (bits & WB_BORDER)
        style |= WS_BORDER;
    if (bits & WB_MINABLE)
        style |= WS_MINIMIZEBOX;
    if (bits & WB_MAXABLE)
        style |= WS_MAXIMIZEBOX;
    return style;
}

} // namespace

// A horizontal unit is a quarter of the base width and a vertical one an eighth of the base
// height. With a base of 8 by 16, the values 10, 10, 50, 14 give left 20, top 20, right 120 and
// bottom 48. Width and height are scaled by themselves, so controls of equal size stay equal
// wherever rounding puts their corners.
RECT DialogUnitsToPixels(short x, short y, short cx, short cy) {
    DWORD base = GetDialogBaseUnits();
    int bx = LOWORD(base), by = HIWORD(base);
    RECT r { MulDiv(x, bx, 4), MulDiv(y, by, 8), 0, 0 };
    r.right = r.left + MulDiv(cx, bx, 4);
    r.bottom = r.top + MulDiv(cy, by, 8);
    return r;
}

const char* WorkWindow::ClassName() {
    constexpr const char* name = "SVWorkWindow";
    WNDCLASS wc {};
    // The class is registered at the first call; later calls find it and just answer the name.
    if (!GetClassInfo(0, name, &wc)) {
        wc.style = CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS;
        wc.lpfnWndProc = Proc;
        wc.hCursor = LoadCursor(0, IDC_ARROW);
        // A class takes a system colour as its index plus one, so that colour 0 is not mistaken
        // for no brush.
        wc.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
        wc.lpszClassName = name;
        RegisterClass(&wc);
    }
    return name;
}

void WorkWindow::Make(DWORD style, const char* caption, const RECT& client) {
    RegisterControlClasses();
    HWND parent = GetParent() ? GetParent()->GetHandle() : 0;
    being_made() = this;
    // Made hidden whatever the style says, since size and controls are settled afterwards. The
    // client size passed here serves as a first outer size; SetOutputSizePixel corrects it once
    // there is a frame to measure.
    CreateWindow(ClassName(), caption, style & ~WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT, client.right - client.left,
                 client.bottom - client.top, parent, 0, 0, nullptr);
    // Cleared even when creation failed, or Proc would attach the next unknown handle to this
    // object.
    being_made() = nullptr;
    SetOutputSizePixel(Size(client.right - client.left, client.bottom - client.top));
}

WorkWindow::WorkWindow(Window* parent, const ResId& id) : SystemWindow(parent) {
    const ResId typed = id.As(ResourceType::work_window);
    ResMgr& manager = ResMgr::Of(typed);
    const res::Dialog* made_from = manager.FindDialog(typed);
    if (!made_from)
        return;
    SetTemplate(made_from, &manager);
    RECT client = DialogUnitsToPixels(0, 0, made_from->cx, made_from->cy);
    // A resource style of 0 means the standard work window style.
    Make(made_from->style ? made_from->style : style_of(WB_STDWORK), made_from->caption, client);
    HWND hwnd = GetHandle();
    if (!hwnd)
        return;
    for (const res::DialogControl& c : made_from->controls) {
        RECT r = DialogUnitsToPixels(c.x, c.y, c.cx, c.cy);
        // Each control goes below the ones before it, as the dialog manager
        // places them: the children keep the resource's order, which finding
        // the n-th control of a number relies on.
        HWND control = CreateWindow(c.class_name, c.text ? c.text : "", c.style | WS_CHILD, r.left, r.top,
                                    r.right - r.left, r.bottom - r.top, hwnd, static_cast<HMENU>(c.id),
                                    manager.GetInstance(), nullptr);
        if (control)
            SetWindowPos(control, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOREDRAW);
    }
    if (made_from->menu.number || made_from->menu.name)
        SetMenu(hwnd, LoadMenu(manager.GetInstance(), made_from->menu.name ? made_from->menu.name
                                                                            : MAKEINTRESOURCE(made_from->menu.number)));
}

WorkWindow::WorkWindow(Window* parent, WinBits style) : SystemWindow(parent) {
    Make(style_of(style), "", RECT { 0, 0, 400, 300 });
}

WorkWindow::~WorkWindow() {
    // The application must not keep a pointer to a dead window. Window's destructor detaches
    // before it destroys the handle, so WM_DESTROY does not reach Handle on that path.
    if (Application* app = GetpApp(); app && app->GetAppWindow() == this)
        app->SetAppWindow(nullptr);
}

// While the application is in Execute its window is only hidden, so handle and controls remain
// usable. Otherwise the handle goes but the object stays. An override may answer false to refuse.
bool WorkWindow::Close() {
    Application* app = GetpApp();
    if (app && app->GetAppWindow() == this && app->IsInExecute()) {
        Hide();
        app->AppWindowClosed();
    } else {
        DestroyHandle();
    }
    return true;
}

void WorkWindow::SetIcon(const Icon& icon) {
    // The icon belongs to the window class, so windows of the same class share it.
    if (GetHandle())
        SetClassWord(GetHandle(), GCW_HICON, icon.GetHandle());
}

bool WorkWindow::IsMinimized() const { return GetHandle() && IsIconic(GetHandle()); }
bool WorkWindow::IsMaximized() const { return GetHandle() && IsZoomed(GetHandle()); }
void WorkWindow::Minimize() { ShowWindow(GetHandle(), SW_MINIMIZE); }
void WorkWindow::Maximize() { ShowWindow(GetHandle(), SW_MAXIMIZE); }
void WorkWindow::Restore() { ShowWindow(GetHandle(), SW_RESTORE); }

bool WorkWindow::Handle(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& answer) {
    switch (msg) {
    case WM_SETCURSOR:
        if (Application* app = GetpApp(); app && app->IsWait()) {
            SetCursor(LoadCursor(0, IDC_WAIT));
            // TRUE tells the window system that the cursor is set, which keeps the class's arrow
            // from replacing it.
            return answer = TRUE, true;
        }
        return false;
    case WM_SIZE:
        // Status bars are placed before the base class calls Resize.
        StatusBar::PlaceAll(GetHandle());
        break;

    case WM_DESTROY:
        // Comes here when the window is destroyed from outside. DestroyHandle detaches first, so
        // Close does not report the closing twice.
        if (Application* app = GetpApp(); app && app->GetAppWindow() == this)
            app->AppWindowClosed();
        break;
    default:
        break;
    }
    return SystemWindow::Handle(msg, wParam, lParam, answer);
}
