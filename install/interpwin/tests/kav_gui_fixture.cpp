// The fake window's test fixture: a fresh machine, a fixed clock at
// Sat Dec 19 15:09:02 1992 (UTC), and a poster for mid-run work.
#include "kav_gui_fixture.h"

#include <windows.h>

#include <cstdlib>
#include <ctime>

namespace {

std::function<void()> g_during_run;

LRESULT CALLBACK poster_proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_USER + 3 && g_during_run) {
        // The slot is emptied before the call so that fn can itself call DuringRun to queue a
        // later step; clearing it afterwards would drop that step.
        auto fn = std::move(g_during_run);
        g_during_run = nullptr;
        fn();
        return 0;
    }
    return DefWindowProc(window, message, wParam, lParam);
}


} // namespace

void KavGuiTest::SetUp() {
    MachineTest::SetUp();
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    WNDCLASS wc{};
    wc.lpfnWndProc = poster_proc;
    wc.lpszClassName = "KavGuiPoster";
    RegisterClass(&wc);
    m_poster = CreateWindow("KavGuiPoster", "", 0, 0, 0, 0, 0, 0, 0, 0, nullptr);
    gui = std::make_unique<KavGui>(view, [] { return std::time_t{ 724777742 }; });
}

void KavGuiTest::TearDown() {
    // Messages still queued are served while gui and the poster window exist, because a function
    // left waiting may use them.
    Pump();
    gui.reset();
    DestroyWindow(m_poster);
    g_during_run = nullptr;
    MachineTest::TearDown();
}

void KavGuiTest::Pump() {
    MSG msg;
    while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE))
        DispatchMessage(&msg);
}

void KavGuiTest::DuringRun(std::function<void()> fn) {
    // There is one slot: a second call before the first is served replaces its function, so the
    // first of the two posted messages runs the newer one.
    g_during_run = std::move(fn);
    PostMessage(m_poster, WM_USER + 3, 0, 0);
}
