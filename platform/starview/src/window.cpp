// Window: the handle of a library window, the map from handles to windows,
// and what every window does with its state and its common messages.
#include "starview/window.h"

#include <map>

namespace {

// Ties each window object to its HWND through one map, built on first use, and answers messages
// for it. Attach records an object under its handle, FromHandle finds it when a message arrives,
// and Detach removes it again, either from DestroyHandle or at WM_NCDESTROY. The calls on
// position, size, text and state go to the window system, and do nothing or answer an empty value
// while the handle is 0. Handle turns messages into calls such as MouseMove and KeyInput, and its
// bool tells the caller whether the message still needs its default treatment.
std::map<HWND, Window*>& windows() {
    static std::map<HWND, Window*> map;
    return map;
}

} // namespace

Window::~Window() { DestroyHandle(); }

Window* Window::FromHandle(HWND hwnd) {
    auto it = windows().find(hwnd);
    return it == windows().end() ? nullptr : it->second;
}

// A handle of 0 stays out of the map. Attaching a second object to the same handle replaces the
// first one's entry, so messages then reach the newer object.
void Window::Attach(HWND hwnd, bool owned) {
    m_hwnd = hwnd;
    m_owned = owned;
    if (hwnd)
        windows()[hwnd] = this;
}

void Window::Detach() {
    if (m_hwnd)
        windows().erase(m_hwnd);
    m_hwnd = 0;
}

void Window::DestroyHandle() {
    // Both values are read before Detach zeroes m_hwnd. Detaching comes before DestroyWindow so
    // that messages sent during destruction no longer find this object, which may already be in
    // its destructor. A handle attached as not owned is only forgotten; its window stays.
    HWND hwnd = m_hwnd;
    bool owned = m_owned;
    Detach();
    if (owned && IsWindow(hwnd))
        DestroyWindow(hwnd);
}

void Window::Show() {
    if (m_hwnd)
        ShowWindow(m_hwnd, SW_SHOW);
}

void Window::Hide() {
    if (m_hwnd)
        ShowWindow(m_hwnd, SW_HIDE);
}

bool Window::IsVisible() const { return m_hwnd && IsWindowVisible(m_hwnd); }

void Window::Enable(bool enable) {
    if (m_hwnd)
        EnableWindow(m_hwnd, enable ? TRUE : FALSE);
}

bool Window::IsEnabled() const { return m_hwnd && IsWindowEnabled(m_hwnd); }

void Window::GrabFocus() {
    if (m_hwnd)
        SetFocus(m_hwnd);
}

bool Window::HasFocus() const { return m_hwnd && ::GetFocus() == m_hwnd; }

void Window::ToTop() {
    if (m_hwnd)
        BringWindowToTop(m_hwnd);
}

void Window::Update() {
    if (m_hwnd)
        UpdateWindow(m_hwnd);
}

void Window::Invalidate() {
    if (m_hwnd)
        InvalidateRect(m_hwnd, nullptr, TRUE);
}

void Window::SetText(const String& text) {
    if (m_hwnd)
        SetWindowText(m_hwnd, text);
}

String Window::GetText() const {
    if (!m_hwnd)
        return String();
    // One place more than the length, for the terminating zero. The count GetWindowText returns
    // leaves it out, so "abc" needs 4 places and gives a String of 3.
    std::string text(static_cast<std::size_t>(GetWindowTextLength(m_hwnd)) + 1, '\0');
    int n = GetWindowText(m_hwnd, text.data(), static_cast<int>(text.size()));
    return String(text.data(), static_cast<std::size_t>(n > 0 ? n : 0));
}

Point Window::GetPosPixel() const {
    RECT r {};
    if (!m_hwnd)
        return Point();
    GetWindowRect(m_hwnd, &r);
    POINT p { r.left, r.top };
    // GetWindowRect answers in screen coordinates, which a child needs relative to its parent:
    // screen (110, 70) in a client area starting at (100, 50) gives (10, 20). The WS_CHILD test is
    // needed because GetParent also answers the owner of a window that is no child.
    if (HWND parent = (GetWindowLong(m_hwnd, GWL_STYLE) & WS_CHILD) ? ::GetParent(m_hwnd) : 0)
        ScreenToClient(parent, &p);
    return Point(p.x, p.y);
}

void Window::SetPosPixel(const Point& position) {
    if (m_hwnd)
        SetWindowPos(m_hwnd, 0, static_cast<int>(position.X()), static_cast<int>(position.Y()), 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

Size Window::GetSizePixel() const {
    RECT r {};
    if (m_hwnd)
        GetWindowRect(m_hwnd, &r);
    return Size(r.right - r.left, r.bottom - r.top);
}

void Window::SetSizePixel(const Size& size) {
    if (m_hwnd)
        SetWindowPos(m_hwnd, 0, 0, 0, static_cast<int>(size.Width()), static_cast<int>(size.Height()),
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Window::SetPosSizePixel(const Point& position, const Size& size) {
    if (m_hwnd)
        MoveWindow(m_hwnd, static_cast<int>(position.X()), static_cast<int>(position.Y()),
                   static_cast<int>(size.Width()), static_cast<int>(size.Height()), TRUE);
}

Size Window::GetOutputSizePixel() const {
    RECT r {};
    if (m_hwnd)
        GetClientRect(m_hwnd, &r);
    return Size(r.right - r.left, r.bottom - r.top);
}

void Window::SetOutputSizePixel(const Size& size) {
    if (!m_hwnd)
        return;
    // The frame is the outer size less the client size. With 408 by 327 outside and 400 by 300
    // inside it is 8 and 27, so asking for 200 by 100 sets 208 by 127.
    RECT client {}, outer {};
    GetClientRect(m_hwnd, &client);
    GetWindowRect(m_hwnd, &outer);
    long frame_x = (outer.right - outer.left) - (client.right - client.left);
    long frame_y = (outer.bottom - outer.top) - (client.bottom - client.top);
    SetSizePixel(Size(size.Width() + frame_x, size.Height() + frame_y));
}

void Window::MouseMove(const MouseEvent&) { }
// Marks the key as unused, which makes Handle answer false and leaves it to the default treatment.
// An override that uses the key must not call this one.
void Window::KeyInput(const KeyEvent&) { m_key_passed = true; }
void Window::Resize() { }
void Window::GetFocus() { m_get_focus.Call(this); }

KeyCode Window::KeyCodeOf(WPARAM virtual_key, LPARAM key_data) {
    KeyState state;
    state.shift = GetKeyState(VK_SHIFT) < 0;
    state.control = GetKeyState(VK_CONTROL) < 0;
    state.alt = GetKeyState(VK_MENU) < 0;
    // Bit 30 of a key message says that the key was already down before it, as in the repeats of a
    // held key.
    state.repeated = (static_cast<DWORD>(key_data) & 0x40000000UL) != 0;
    return KeyCode(static_cast<std::uint16_t>(virtual_key), state);
}

bool Window::Handle(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& answer) {
    switch (msg) {
    case WM_MOUSEMOVE:
        MouseMove(MouseEvent::FromMessage(static_cast<std::uint16_t>(wParam), static_cast<std::int32_t>(lParam)));
        return false;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        m_key_passed = false;
        KeyInput(KeyEvent(0, KeyCodeOf(wParam, lParam)));
        answer = 0;
        return !m_key_passed;
    case WM_SETFOCUS:
        GetFocus();
        return false;
    case WM_SIZE:
        Resize();
        answer = 0;
        return false;
    case WM_NCDESTROY:
        // Reached when something other than DestroyHandle destroys the window, such as the end of
        // its parent. Dropping the handle here keeps later calls from using a dead one.
        Detach();
        return false;
    default:
        return false;
    }
}

// Offers a message sent to the parent to the control's own object. A handle that is 0 or not in
// the map answers false.
bool Window::RouteToControl(HWND control, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& answer) {
    Window* w = control ? FromHandle(control) : nullptr;
    return w && w->Handle(msg, wParam, lParam, answer);
}

LRESULT DispatchToWindow(Window* window, UINT msg, WPARAM wParam, LPARAM lParam, bool& handled) {
    LRESULT answer = 0;
    handled = window->Handle(msg, wParam, lParam, answer);
    return answer;
}
