// The list-box tests' parent window, messages and input.
#include "listbox_fixture.h"

#include "controls/listbox_model.h"

namespace w16test {

// Parents every control in one overlapped window and drives it from outside, through window
// messages and injected input. Mouse and key helpers put events in the queue and then pump, so the
// control has handled them by the time a test looks at it. State is read back by sending list-box
// messages, and what the parent heard is read by draining its record.
void ListBoxTest::SetUp() {
    PaintTest::SetUp();
    parent = make_brushed(static_cast<HBRUSH>(COLOR_WINDOW + 1), WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 10, 10, 420, 320);
    w16drive::pump();
}

void ListBoxTest::TearDown() {
    controls::set_list_capacity(0);
    PaintTest::TearDown();
}

HWND ListBoxTest::control(LPCSTR cls, DWORD style, int id, int x, int y, int cx, int cy) {
    HWND h = CreateWindow(cls, "", WS_CHILD | WS_VISIBLE | style, x, y, cx, cy, parent, static_cast<HMENU>(id), 0, nullptr);
    w16drive::pump();
    return h;
}

std::string ListBoxTest::text_of(HWND hwnd, int index, UINT msg) {
    char buffer[256] = {};
    // The message carries no buffer size, so an item's text must fit 255 characters and the
    // terminator. A negative answer, as LB_ERR is, becomes "<err>".
    LRESULT n = send(hwnd, msg, static_cast<WPARAM>(index), FarPtr(buffer));
    return n < 0 ? "<err>" : std::string(buffer);
}

std::vector<std::string> ListBoxTest::texts(HWND hwnd) {
    std::vector<std::string> out;
    for (int i = 0; i < send(hwnd, LB_GETCOUNT); ++i)
        out.push_back(text_of(hwnd, i));
    return out;
}

std::vector<int> ListBoxTest::selected(HWND hwnd) {
    std::vector<int> out;
    // LB_GETSEL gives a positive value for a selected item, 0 for an unselected one and LB_ERR on
    // failure, so only values above 0 count.
    for (int i = 0; i < send(hwnd, LB_GETCOUNT); ++i)
        if (send(hwnd, LB_GETSEL, static_cast<WPARAM>(i)) > 0)
            out.push_back(i);
    return out;
}

POINT ListBoxTest::item_point(HWND hwnd, int index) {
    RECT r {};
    send(hwnd, LB_GETITEMRECT, static_cast<WPARAM>(index), FarPtr(&r));
    POINT p { (r.left + r.right) / 2, (r.top + r.bottom) / 2 };
    ClientToScreen(hwnd, &p);
    return p;
}

void ListBoxTest::press(HWND hwnd, UINT msg, POINT screen) {
    w16drive::inject_mouse(hwnd, msg, screen);
    w16drive::pump();
}

void ListBoxTest::double_click(HWND hwnd, POINT screen) {
    for (UINT msg : { WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP })
        w16drive::inject_mouse(hwnd, msg, screen);
    w16drive::pump();
}

// Nothing here is pumped until the modifiers are up again, so the control learns of Shift and Ctrl
// from their place in the queue, around the input.
void ListBoxTest::with_keys(HWND hwnd, bool shift, bool ctrl, const std::function<void()>& input) {
    if (shift)
        w16drive::inject_key(hwnd, WM_KEYDOWN, VK_SHIFT);
    if (ctrl)
        w16drive::inject_key(hwnd, WM_KEYDOWN, VK_CONTROL);
    input();
    if (ctrl)
        w16drive::inject_key(hwnd, WM_KEYUP, VK_CONTROL);
    if (shift)
        w16drive::inject_key(hwnd, WM_KEYUP, VK_SHIFT);
    w16drive::pump();
}

void ListBoxTest::click(HWND hwnd, POINT screen, bool shift, bool ctrl) {
    with_keys(hwnd, shift, ctrl, [&] {
        w16drive::inject_mouse(hwnd, WM_LBUTTONDOWN, screen);
        w16drive::inject_mouse(hwnd, WM_LBUTTONUP, screen);
    });
}

void ListBoxTest::key(HWND hwnd, WPARAM vk, bool shift, bool ctrl) {
    with_keys(hwnd, shift, ctrl, [&] {
        w16drive::inject_key(hwnd, WM_KEYDOWN, vk);
        w16drive::inject_key(hwnd, WM_KEYUP, vk);
    });
}

void ListBoxTest::type(HWND hwnd, const std::string& text) {
    for (char ch : text) {
        // The low byte is the key and bit 0x100 means Shift: 0x143 presses key 0x43 with Shift.
        // Characters with no key are skipped.
        int k = w16drive::key_scan(ch);
        if (k < 0)
            continue;
        key(hwnd, static_cast<WPARAM>(k & 0xFF), (k & 0x100) != 0);
    }
}

std::vector<int> ListBoxTest::notifications(HWND from) {
    std::vector<int> out;
    // The code is read as signed, so 0xFFFE comes out as -2, like LBN_ERRSPACE.
    for (const Seen& s : take())
        if (s.msg == WM_COMMAND && LOWORD(static_cast<DWORD>(s.lParam)) == from)
            out.push_back(static_cast<short>(HIWORD(static_cast<DWORD>(s.lParam))));
    return out;
}

} // namespace w16test
