// The script runs from a timer of the test program: the modal loops of the
// dialogs and their message boxes dispatch it like any timer.
#include "dialog_script.h"

#include <deque>
#include <filesystem>

namespace commdlg_test {

namespace {

// Holds the queue of pending steps and runs them, one per timer tick, on the topmost usable
// window. The builder methods only append closures; nothing happens until a modal loop dispatches
// the timer started by the constructor. The queue and the timer's number are shared by all
// scripts, because the timer callback is static and has no object to ask.
std::deque<Step> steps;
UINT timer = 0;

// The program's topmost shown and enabled top-level window.
HWND topmost() {
    // A dialog is disabled while its message box is open, so the enabled check leads to the box.
    // front() is read only inside the loop, when the list has an entry.
    for (const w16drive::TopWindow& w : w16drive::top_windows())
        if (w.visible && w.enabled && w.program == w16drive::top_windows().front().program)
            return w.hwnd;
    return 0;
}

BOOL collect_static(HWND child, LPARAM data) {
    char cls[16] = {};
    GetClassName(child, cls, sizeof cls);
    if (lstrcmpi(cls, "STATIC") == 0) {
        char text[512] = {};
        GetWindowText(child, text, sizeof text);
        auto* best = FarPtrTo<std::string>(data);
        // Only a strictly longer text replaces the best one, so the first of equals stays.
        if (std::string(text).size() > best->size())
            *best = text;
    }
    return TRUE;
}

} // namespace

DialogScript::DialogScript() { timer = SetTimer(0, 0, 10, tick); }

DialogScript::~DialogScript() {
    KillTimer(0, timer);
    // Steps left over by a call that ended early must not run in the next test.
    steps.clear();
}

void DialogScript::tick(HWND, UINT, UINT, DWORD) {
    if (steps.empty())
        return;
    HWND top = topmost();
    if (!top)
        return;
    Step step = std::move(steps.front());
    // Taken off the queue before it runs, so a tick dispatched from inside the step cannot run it
    // twice.
    steps.pop_front();
    step(top);
}

bool DialogScript::finished() const { return steps.empty(); }

DialogScript& DialogScript::then(Step step) {
    steps.push_back(std::move(step));
    return *this;
}

DialogScript& DialogScript::click(int id) {
    return then([id](HWND top) {
        HWND item = GetDlgItem(top, id);
        ASSERT_NE(item, 0) << "no control " << id;
        // Posted, so the step returns before the dialog closes or opens a box.
        PostMessage(top, WM_COMMAND, static_cast<WPARAM>(id), MAKELPARAM(item, BN_CLICKED));
    });
}

DialogScript& DialogScript::set_text(int id, const char* text) {
    // The step runs later, so it keeps its own copy.
    std::string t = text;
    return then([id, t](HWND top) { SetDlgItemText(top, id, t.c_str()); });
}

DialogScript& DialogScript::shot(const char* name) {
    std::string n = name;
    return then([n](HWND top) {
        UpdateWindow(top);
        const char* dir = std::getenv("W16_WRITE_SCREENS");
        if (dir && *dir == '1') {
            std::filesystem::create_directories(W16_SCREENS_DIR);
            w16drive::save_shot(top, std::string(W16_SCREENS_DIR) + "/" + n + ".png");
        }
    });
}

DialogScript& DialogScript::answer(int id) {
    return then([this, id](HWND top) {
        // Read before the press, which closes the box.
        m_boxes.push_back(longest_static_text(top));
        HWND item = GetDlgItem(top, id);
        ASSERT_NE(item, 0) << "no button " << id << " in the box";
        PostMessage(top, WM_COMMAND, static_cast<WPARAM>(id), MAKELPARAM(item, BN_CLICKED));
    });
}

std::string longest_static_text(HWND top) {
    std::string best;
    EnumChildWindows(top, collect_static, FarPtr(&best));
    return best;
}

std::string item_text(HWND dialog, int id) {
    char text[512] = {};
    GetDlgItemText(dialog, id, text, sizeof text);
    return text;
}

void click_client(HWND window, POINT client) {
    POINT screen = client;
    ClientToScreen(window, &screen);
    w16drive::inject_mouse(window, WM_LBUTTONDOWN, screen);
    w16drive::inject_mouse(window, WM_LBUTTONUP, screen);
}

void DialogTest::SetUp() {
    FileMachine::SetUp();
    w16drive::reset_process();
    // The script answers the boxes itself, as a user would.
    w16drive::show_for_real();
}

void DialogTest::TearDown() {
    w16drive::reset_answerer();
    w16drive::reset_process();
    FileMachine::TearDown();
}

} // namespace commdlg_test
