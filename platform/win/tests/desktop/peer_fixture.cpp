/*
 * Starts w16peer programs for a test and ends them again. start records each peer in m_peers;
 * TearDown posts PEER_QUIT to the windows that still exist, waits for the peers' modules to go,
 * and only then resets this process and takes down the machine they ran in.
 */
#include "peer_fixture.h"

#include <chrono>
#include <thread>

namespace w16test {

void DesktopTest::SetUp() {
    MachineTest::SetUp();
    w16drive::reset_process();
}

void DesktopTest::TearDown() {
    for (const Peer& p : m_peers)
        if (IsWindow(p.hwnd))
            PostMessage(p.hwnd, PEER_QUIT, 0, 0);
    // Each peer gets at most 200 waits of 10 ms, about two seconds, so one that hangs cannot block
    // the teardown.
    for (const Peer& p : m_peers)
        for (int i = 0; i < 200 && GetModuleUsage(p.instance); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    m_peers.clear();
    w16drive::reset_process();
    MachineTest::TearDown();
}

DesktopTest::Peer DesktopTest::start(const std::string& name) {
    Peer p;
    p.instance = static_cast<HINSTANCE>(WinExec(("w16peer " + name).c_str(), SW_SHOWNORMAL));
    // Values below 32 are WinExec's error codes, not instances.
    EXPECT_GE(p.instance, 32) << "WinExec of w16peer";
    // WinExec returns once the window exists, so it is found at once.
    p.hwnd = FindWindow("W16Peer", name.c_str());
    EXPECT_NE(p.hwnd, 0) << "window of " << name;
    m_peers.push_back(p);
    return p;
}

HWND DesktopTest::own_window(const char* title) {
    WNDCLASS wc {};
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "Plain";
    RegisterClass(&wc);
    return CreateWindow("Plain", title, WS_OVERLAPPED, 0, 0, 10, 10, 0, 0, 0, nullptr);
}

} // namespace w16test
