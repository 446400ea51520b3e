// A fresh machine and window layer for each message-box test, and a look at
// a box while it waits: a callback run from inside the box's modal loop.
#pragma once

#include "machine_fixture.h"
#include "win/testdriver.h"

#include <windows.h>

#include <functional>
#include <string>

namespace w16test {

class BoxTest : public MachineTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // Runs `look` once the box or dialog titled `caption` of this program is
    // shown and waiting (from a timer inside its modal loop); `look` answers
    // it, e.g. with a key. Call before showing the box.
    void while_shown(const std::string& caption, std::function<void(HWND box)> look);
    // A key pressed and released on the focused window, through the input queue.
    static void key(HWND any_own_window, WPARAM vk);
    // The text and the window rectangle of a box's child.
    static std::string text_of(HWND hwnd);
    static RECT rect_of(HWND hwnd);

    bool looked { false };
};

} // namespace w16test
