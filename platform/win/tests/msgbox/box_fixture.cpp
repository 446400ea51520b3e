/*
 * Lets a test act on a modal box from inside the box's own message loop. A thread timer is started
 * before the box opens, and the loop's dispatching of its ticks finds the box by caption and runs
 * the test's callback once. The callback, its timer and the flag it sets sit in one static slot,
 * so one look can wait at a time, and TearDown empties the slot for the next test.
 */
#include "box_fixture.h"

namespace w16test {
namespace {

struct Look {
    std::string caption;
    std::function<void(HWND)> look;
    bool* looked { nullptr };
    UINT timer { 0 };
};

Look& pending_look() {
    static Look l;
    return l;
}

void look_timer(HWND, UINT, UINT, DWORD) {
    Look& l = pending_look();
    HWND box = FindWindow("#32770", l.caption.c_str());
    if (!box || !IsWindowVisible(box) || !l.look)
        return;
    // The timer and the stored callback go first, so a tick that arrives while the callback runs
    // cannot start it again.
    KillTimer(0, l.timer);
    auto look = std::move(l.look);
    l.look = nullptr;
    *l.looked = true;
    look(box);
}

} // namespace

void BoxTest::SetUp() {
    MachineTest::SetUp();
    w16drive::reset_process();
}

void BoxTest::TearDown() {
    // A box that never appeared leaves its timer running, and the slot points at a flag inside
    // this fixture, so both are cleared before the fixture dies.
    if (pending_look().timer)
        KillTimer(0, pending_look().timer);
    pending_look() = Look {};
    w16drive::reset_process();
    MachineTest::TearDown();
}

void BoxTest::while_shown(const std::string& caption, std::function<void(HWND)> look) {
    w16drive::show_for_real();
    pending_look() = Look { caption, std::move(look), &looked, 0 };
    pending_look().timer = SetTimer(0, 0, 10, look_timer);
}

void BoxTest::key(HWND any_own_window, WPARAM vk) {
    w16drive::inject_key(any_own_window, WM_KEYDOWN, vk, 1);
    // The key-up carries repeat count 1 with bits 30 and 31 set: the key was down before and is
    // now being released.
    w16drive::inject_key(any_own_window, WM_KEYUP, vk, static_cast<LPARAM>(0xC0000001u));
}

std::string BoxTest::text_of(HWND hwnd) {
    char text[512] = {};
    GetWindowText(hwnd, text, sizeof text);
    return text;
}

RECT BoxTest::rect_of(HWND hwnd) {
    RECT r {};
    GetWindowRect(hwnd, &r);
    return r;
}

} // namespace w16test
