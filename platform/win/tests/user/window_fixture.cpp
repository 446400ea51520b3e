/*
 * Gives each window test a clean start and a record of message traffic. SetUp registers the class
 * "Rec", whose procedure appends each message to the static seen list and then lets the optional
 * answer callback reply in place of DefWindowProc. Tests drain the list with take and reduce it to
 * message numbers with numbers.
 */
#include "window_fixture.h"

namespace w16test {

std::function<std::optional<LRESULT>(HWND, UINT, WPARAM, LPARAM)> WindowTest::answer;
std::vector<Seen> WindowTest::seen;

static LRESULT recording_proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    WindowTest::seen.push_back(Seen { hwnd, msg, wParam, lParam });
    if (WindowTest::answer)
        if (auto r = WindowTest::answer(hwnd, msg, wParam, lParam))
            return *r;
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

void WindowTest::SetUp() {
    MachineTest::SetUp();
    w16drive::reset_process();
    seen.clear();
    answer = nullptr;
    WNDCLASS wc {};
    wc.lpfnWndProc = recording_proc;
    wc.hInstance = 0;
    wc.lpszClassName = "Rec";
    ASSERT_NE(RegisterClass(&wc), 0);
}

void WindowTest::TearDown() {
    // A test's lambda may hold references to locals of a test body that has already ended, so it
    // must not run again.
    answer = nullptr;
    w16drive::reset_process();
    MachineTest::TearDown();
}

HWND WindowTest::make(DWORD style, HWND parent, int id, int x, int y, int cx, int cy) {
    return CreateWindow("Rec", "title", style, x, y, cx, cy, parent, static_cast<HMENU>(id), 0, nullptr);
}

std::vector<Seen> WindowTest::take() {
    std::vector<Seen> out;
    out.swap(seen);
    return out;
}

std::vector<UINT> WindowTest::numbers(const std::vector<Seen>& s, HWND only) {
    std::vector<UINT> out;
    for (const Seen& m : s)
        if (!only || m.hwnd == only)
            out.push_back(m.msg);
    return out;
}

} // namespace w16test
