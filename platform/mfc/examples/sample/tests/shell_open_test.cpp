// The shell's open of a file into the running sample program: the DDE
// conversation on the program's name and "system" from another program,
// the [open("path")] execute in shared memory, and the window showing the
// file afterwards.
#include "machine_fixture.h"

#include "windows.h"
#include "win/testdriver.h"

#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

namespace {

// Both sides must use the same numbers, since these messages pass between two programs.
constexpr UINT WM_DDE_INITIATE = 0x03E0;
constexpr UINT WM_DDE_TERMINATE = 0x03E1;
constexpr UINT WM_DDE_ACK = 0x03E4;
constexpr UINT WM_DDE_EXECUTE = 0x03E8;

// A message kept raw: the meaning of lParam depends on what is acknowledged, two atoms after an
// initiate, a status word and the command's handle after an execute.
struct Answer {
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
};
// Global because the window procedure fills it. Clear it between steps, or wait_for finds an older
// acknowledgement.
std::vector<Answer> g_answers;

LRESULT shell_proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_DDE_ACK || msg == WM_DDE_TERMINATE)
        g_answers.push_back(Answer { msg, wParam, lParam });
    return ::DefWindowProc(hwnd, msg, wParam, lParam);
}

// Plays the shell with a window of its own, while the sample runs as a separate program started by
// WinExec.
class ShellOpenTest : public w16test::MachineTest {
protected:
    void SetUp() override {
        MachineTest::SetUp();
        w16drive::reset_process();
        g_answers.clear();
        WNDCLASS wc {};
        wc.lpfnWndProc = shell_proc;
        wc.lpszClassName = "Shell";
        ASSERT_NE(::RegisterClass(&wc), 0);
        shell = ::CreateWindow("Shell", "shell", WS_OVERLAPPED, 0, 0, 10, 10, 0, 0, 0, nullptr);
        write_host_file("ONE.TXT", "first\r\n");
        write_host_file("TWO.TXT", "second\r\n");
    }
    void TearDown() override {
        if (program > 32 && ::GetModuleUsage(program)) {
            // The title tells how far the test came: TWO.TXT after the open, ONE.TXT before it.
            if (HWND main = w16drive::find_window(nullptr, "Sample - TWO.TXT", 0))
                ::PostMessage(main, WM_CLOSE, 0, 0);
            else if (HWND first = w16drive::find_window(nullptr, "Sample - ONE.TXT", 0))
                ::PostMessage(first, WM_CLOSE, 0, 0);
            for (int i = 0; i < 100 && ::GetModuleUsage(program); ++i)
                w16drive::wait_idle(shell, 50);
        }
        w16drive::reset_process();
        MachineTest::TearDown();
    }
    // Pumps until an answer of that kind came, or five seconds passed.
    const Answer* wait_for(UINT msg) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < deadline) {
            w16drive::pump();
            // The pointer returned points into g_answers, so it must not be used after a clear or
            // another pump.
            for (const Answer& a : g_answers)
                if (a.msg == msg)
                    return &a;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return nullptr;
    }
    HWND shell { 0 };
    UINT program { 0 };
};

TEST_F(ShellOpenTest, AFileOpensIntoTheRunningProgram) {
    program = ::WinExec("mfcsample C:\\ONE.TXT", SW_SHOWNORMAL);
    ASSERT_GT(program, 32u);
    ASSERT_NE(w16drive::find_window(nullptr, "Sample - ONE.TXT"), 0);

    const ATOM app = ::GlobalAddAtom("MFCSAMPLE");
    const ATOM topic = ::GlobalAddAtom("system");
    ::SendMessage(HWND_BROADCAST, WM_DDE_INITIATE, shell, MAKELPARAM(app, topic));
    ::GlobalDeleteAtom(app);
    ::GlobalDeleteAtom(topic);
    const Answer* ack = wait_for(WM_DDE_ACK);
    ASSERT_NE(ack, nullptr);
    // The acknowledgement names the window that serves the conversation; later messages go there,
    // not to the broadcast handle.
    const HWND server = static_cast<HWND>(ack->wParam);
    char name[64] = "";
    ::GlobalGetAtomName(LOWORD(static_cast<DWORD>(ack->lParam)), name, sizeof name);
    // The acknowledgement brings atoms of its own, which the receiver deletes once the name is
    // read.
    EXPECT_STREQ(name, "MFCSAMPLE");
    ::GlobalDeleteAtom(LOWORD(static_cast<DWORD>(ack->lParam)));
    ::GlobalDeleteAtom(HIWORD(static_cast<DWORD>(ack->lParam)));
    g_answers.clear();

    const char command[] = "[open(\"C:\\TWO.TXT\")]";
    // sizeof counts the terminating zero: 20 characters make 21 bytes. The block must stay
    // allocated until the program has acknowledged it.
    HGLOBAL commands = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, sizeof command);
    std::memcpy(::GlobalLock(commands), command, sizeof command);
    ::GlobalUnlock(commands);
    // Execute is posted, unlike initiate, so its answer arrives later as a message of its own.
    ASSERT_TRUE(::PostMessage(server, WM_DDE_EXECUTE, shell, MAKELPARAM(0, commands)));
    ack = wait_for(WM_DDE_ACK);
    ASSERT_NE(ack, nullptr);
    EXPECT_EQ(LOWORD(static_cast<DWORD>(ack->lParam)), 0x8000); // accepted
    // The same handle comes back, which shows which command was answered and that the block can be
    // freed.
    EXPECT_EQ(HIWORD(static_cast<DWORD>(ack->lParam)), commands);
    ::GlobalFree(commands);
    ::PostMessage(server, WM_DDE_TERMINATE, shell, 0);
    EXPECT_NE(wait_for(WM_DDE_TERMINATE), nullptr);

    // The same program shows the other file now.
    EXPECT_NE(w16drive::find_window(nullptr, "Sample - TWO.TXT"), 0);
    // No wait is needed: the new title has been seen, so an ONE.TXT window now would be a second
    // one.
    EXPECT_EQ(w16drive::find_window(nullptr, "Sample - ONE.TXT", 0), 0);
}

} // namespace
