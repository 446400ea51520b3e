// The recording parent and the input helpers of the control tests.
#include "control_fixture.h"

namespace w16test {

// Builds the bare parent window. The final pump and take() throw away what its creation recorded,
// so a test's first commands() or scrolls() starts from an empty list. Derived fixtures call this
// before making controls, which need `parent`.
void ControlTest::SetUp() {
    PaintTest::SetUp();
    parent = make_brushed(static_cast<HBRUSH>(COLOR_WINDOW + 1), WS_OVERLAPPED | WS_CAPTION | WS_VISIBLE, 0, 20, 20, 400, 300);
    w16drive::pump();
    take();
}

HWND ControlTest::control(const char* cls, const char* text, DWORD style, int id, int x, int y, int cx, int cy) {
    HWND hwnd = CreateWindow(cls, text, WS_CHILD | WS_VISIBLE | style, x, y, cx, cy, parent, static_cast<HMENU>(id), 0, nullptr);
    // A new child lands on top of its siblings, so sending it to the bottom makes the z-order
    // match the order of creation. The flags leave size, place and activation alone.
    if (hwnd)
        SetWindowPos(hwnd, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return hwnd;
}

std::vector<std::tuple<int, HWND, int>> ControlTest::commands() {
    std::vector<std::tuple<int, HWND, int>> out;
    // take() empties the whole record, so scroll messages waiting there are lost too. With lParam
    // 0x00050102 the control is 0x0102 and the code 5.
    for (const Seen& s : take())
        if (s.hwnd == parent && s.msg == WM_COMMAND)
            out.emplace_back(static_cast<int>(s.wParam), static_cast<HWND>(LOWORD(static_cast<DWORD>(s.lParam))),
                             static_cast<int>(HIWORD(static_cast<DWORD>(s.lParam))));
    return out;
}

std::vector<std::tuple<UINT, int, int, HWND>> ControlTest::scrolls() {
    std::vector<std::tuple<UINT, int, int, HWND>> out;
    // Here the low word is the position and the high word the control: lParam 0x0102004B gives
    // position 75 from control 0x0102.
    for (const Seen& s : take())
        if (s.hwnd == parent && (s.msg == WM_HSCROLL || s.msg == WM_VSCROLL))
            out.emplace_back(s.msg, static_cast<int>(s.wParam), static_cast<int>(LOWORD(static_cast<DWORD>(s.lParam))),
                             static_cast<HWND>(HIWORD(static_cast<DWORD>(s.lParam))));
    return out;
}

POINT ControlTest::screen_of(HWND hwnd, POINT client) {
    ClientToScreen(hwnd, &client);
    return client;
}

void ControlTest::click(HWND hwnd, POINT down, const POINT* up) {
    // All at once: a scroll bar takes the mouse modally until the release.
    w16drive::inject_mouse(hwnd, WM_LBUTTONDOWN, screen_of(hwnd, down));
    POINT release = screen_of(hwnd, up ? *up : down);
    w16drive::inject_mouse(hwnd, WM_MOUSEMOVE, release);
    w16drive::inject_mouse(hwnd, WM_LBUTTONUP, release);
    w16drive::pump();
}

void ControlTest::double_click(HWND hwnd, POINT at) {
    POINT p = screen_of(hwnd, at);
    for (UINT m : { WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDOWN, WM_LBUTTONUP })
        w16drive::inject_mouse(hwnd, m, p);
    w16drive::pump();
}

void ControlTest::key(WPARAM vk) {
    // Without a focus window the keys go to the parent.
    HWND focus = GetFocus();
    w16drive::inject_key(focus ? focus : parent, WM_KEYDOWN, vk);
    w16drive::inject_key(focus ? focus : parent, WM_KEYUP, vk, static_cast<LPARAM>(0xC0000001));
    w16drive::pump();
}

std::string screens_dir() { return W16_SCREENS_DIR; }

} // namespace w16test
