// w16drive run as a program of its own against the test peer and against a
// window of the test: the listing, clicks, typed text, keys, pictures,
// closing, waiting and the exit codes of bad input.
#include "peer_fixture.h"
#include "png_file.h"
#include "run_program.h"

#include "desktop/desktop.h"
#include "user/surfaces.h"

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <regex>
#include <thread>

namespace {

using w16test::DesktopTest;

// Runs w16drive as a separate process and checks its exit status, its output and what the target
// window received. Most tests start a peer program, run one command through drive(), then ask the
// peer by SendMessage what arrived. A window owned by the test process itself needs
// drive_serving(), which keeps answering requests while the driver runs.
class DriveTest : public DesktopTest {
protected:
    w16test::ProgramRun drive(const std::vector<std::string>& args) {
        return w16test::run_program(w16test::built_program("w16drive"), args, root());
    }
    // Runs w16drive while this process serves its own windows (a picture of
    // one of them is asked from this process).
    w16test::ProgramRun drive_serving(const std::vector<std::string>& args) {
        // The worker writes run before it sets this flag, and the result is read only after the
        // join, so the two threads never touch run at the same time.
        std::atomic<bool> finished { false };
        w16test::ProgramRun run;
        std::thread t([&] {
            run = drive(args);
            finished = true;
        });
        // The driver asks this process for the picture, so blocking here until it exits would
        // leave that request unanswered.
        while (!finished) {
            w16drive::pump();
            desktop::serve(10);
        }
        t.join();
        return run;
    }
    static std::string hex(HWND h) {
        char text[16];
        std::snprintf(text, sizeof text, "0x%04X", static_cast<unsigned>(h));
        return text;
    }
};

TEST_F(DriveTest, WindowsListsEachTopLevelWindow) {
    Peer a = start("Alpha");
    // Disabled so that the last column has to show a state other than the usual one.
    EnableWindow(a.hwnd, FALSE);
    auto run = drive({ "windows" });
    EXPECT_EQ(run.status, 0) << run.err;
    RECT r {};
    GetWindowRect(a.hwnd, &r);
    // The line is used as a regular expression: [^\t]* accepts whatever follows W16PEER in the
    // second column without running into the next one.
    std::string line = hex(a.hwnd) + "\tW16PEER[^\t]*\tW16Peer\tAlpha\t" + std::to_string(r.left) + "," +
                       std::to_string(r.top) + "," + std::to_string(r.right) + "," + std::to_string(r.bottom) +
                       "\tvisible\tdisabled\n";
    EXPECT_TRUE(std::regex_search(run.out, std::regex(line))) << run.out << "expected " << line;
}

TEST_F(DriveTest, ClicksArriveAtTheClientPoint) {
    Peer a = start("Alpha");
    auto run = drive({ "click", "Alpha", "10", "20" });
    EXPECT_EQ(run.status, 0) << run.err;
    // The point comes back packed with x in the low word and y in the high word.
    EXPECT_EQ(SendMessage(a.hwnd, PEER_GET_CLIENT_CLICK, 0, 0), MAKELONG(10, 20));
    EXPECT_EQ(SendMessage(a.hwnd, PEER_GET_BUTTON, 0, 0), WM_LBUTTONDOWN);
    run = drive({ "click", std::to_string(a.hwnd), "3", "4", "--right" });
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(SendMessage(a.hwnd, PEER_GET_BUTTON, 0, 0), WM_RBUTTONDOWN) << "the handle in decimal names it too";
    run = drive({ "click", "Alpha", "30", "25", "--double" });
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(SendMessage(a.hwnd, PEER_GET_BUTTON, 0, 0), WM_LBUTTONDBLCLK) << "a double click for a CS_DBLCLKS class";
}

TEST_F(DriveTest, TypedTextArrivesAsCharacters) {
    Peer a = start("Alpha");
    auto run = drive({ "type", hex(a.hwnd), "Hello, World! 42" });
    EXPECT_EQ(run.status, 0) << run.err;
    // The reply is the number of characters typed, 16 here, and the request also makes the typed
    // text the peer's title, so it has to come before GetWindowText.
    EXPECT_EQ(SendMessage(a.hwnd, PEER_TYPED_TITLE, 0, 0), 16);
    char title[64] = {};
    GetWindowText(a.hwnd, title, sizeof title);
    EXPECT_STREQ(title, "Hello, World! 42");
}

TEST_F(DriveTest, KeyNamesArriveAsTheirKeys) {
    Peer a = start("Alpha");
    // The expected value is the virtual key combined with the peer's flag bits for the modifiers,
    // so a key that arrives without its modifier fails too.
    const std::pair<const char*, LRESULT> cases[] = {
        { "Enter", VK_RETURN },
        { "F3", VK_F1 + 2 },
        { "Alt+F", 'F' | PEER_KEY_SYS },
        { "Ctrl+Insert", VK_INSERT | PEER_KEY_CTRL },
        { "Shift+Tab", VK_TAB | PEER_KEY_SHIFT },
    };
    for (const auto& [name, key] : cases) {
        auto run = drive({ "key", "Alpha", name });
        EXPECT_EQ(run.status, 0) << name << ": " << run.err;
        EXPECT_EQ(SendMessage(a.hwnd, PEER_GET_KEY, 0, 0), key) << name;
    }
}

TEST_F(DriveTest, ShotSavesTheWindowsPixelsFrameIncluded) {
    WNDCLASS wc {};
    wc.lpfnWndProc = [](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
        if (m != WM_PAINT)
            return DefWindowProc(h, m, w, l);
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(h, &ps);
        // FillRect leaves out the right and bottom edges, so red covers x 5 to 39 and y 7 to 29 of
        // the client area.
        RECT inner { 5, 7, 40, 30 };
        HBRUSH red = CreateSolidBrush(RGB(200, 30, 10));
        FillRect(dc, &inner, red);
        DeleteObject(red);
        EndPaint(h, &ps);
        return 0;
    };
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    wc.lpszClassName = "Pictured";
    ASSERT_TRUE(RegisterClass(&wc));
    HWND own = CreateWindow("Pictured", "Pictured", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 30, 40, 160, 120, 0, 0, 0, nullptr);
    ASSERT_NE(own, 0);
    // The window has to be painted before its pixels are compared; otherwise the picture and the
    // surface could be taken at different stages of drawing.
    UpdateWindow(own);
    w16drive::pump();
    const std::string file = root() + "/shot.png";
    // The window belongs to this process, so plain drive() would block the thread that has to
    // supply the picture.
    auto run = drive_serving({ "shot", "Pictured", file });
    ASSERT_EQ(run.status, 0) << run.err;
    w16test::PngPicture got = w16test::read_png(file);
    const gdi::Framebuffer* pixels = user::surface_of(own);
    ASSERT_NE(pixels, nullptr);
    ASSERT_EQ(got.width, 160);
    ASSERT_EQ(got.height, 120);
    std::vector<std::uint32_t> want;
    // The top byte of a surface pixel is masked off because read_png gives only 0xRRGGBB.
    for (int y = 0; y < pixels->height(); ++y)
        for (int x = 0; x < pixels->width(); ++x)
            want.push_back(pixels->row(y)[x] & 0xFFFFFF);
    EXPECT_EQ(got.pixels, want);
    // The red area's first client pixel, turned into an index into the picture: the window's
    // corner is at (30, 40) on the screen, so subtracting it gives a position with the frame
    // included, and each row is 160 pixels long. RGB(200, 30, 10) reads as 0xC81E0A.
    POINT red { 5, 7 };
    ClientToScreen(own, &red);
    EXPECT_EQ(got.pixels[static_cast<std::size_t>((red.y - 40) * 160 + red.x - 30)], 0xC81E0Au) << "the client drawing";

    // A second picture replaces the first; another program's window is
    // asked from that program.
    Peer a = start("Alpha");
    run = drive({ "shot", "Alpha", file });
    ASSERT_EQ(run.status, 0) << run.err;
    RECT r {};
    GetWindowRect(a.hwnd, &r);
    w16test::PngPicture peer = w16test::read_png(file);
    EXPECT_EQ(peer.width, r.right - r.left);
    EXPECT_EQ(peer.height, r.bottom - r.top);
    EXPECT_FALSE(std::filesystem::exists(desktop::shot_path(desktop::own_pid()))) << "the handover file is gone";
}

TEST_F(DriveTest, CloseEndsTheWindowAndWaitTimesOut) {
    Peer a = start("Alpha");
    EXPECT_EQ(drive({ "wait", "Alpha", "1" }).status, 0);
    auto run = drive({ "close", "Alpha" });
    EXPECT_EQ(run.status, 0) << run.err;
    // Allows the peer up to about two seconds to destroy its window after the driver has returned.
    for (int i = 0; i < 200 && IsWindow(a.hwnd); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(IsWindow(a.hwnd));
    run = drive({ "wait", "Alpha", "1" });
    // 3 is k_exit_time_out, distinct from the 2 that other commands give for a window that is not
    // there.
    EXPECT_EQ(run.status, 3);
    EXPECT_EQ(run.err, "w16drive: no window titled \"Alpha\" after 1 s\n");
}

TEST_F(DriveTest, BadInputGivesItsExitCodeAndOneLine) {
    start("Alpha");
    struct Case {
        std::vector<std::string> args;
        int status;
    };
    // Status 1 is for arguments that do not fit and 2 for a window that cannot be found. The key
    // case pairs a good name with a bad one, and the whole command is still refused.
    const Case cases[] = {
        { {}, 1 },
        { { "dance" }, 1 },
        { { "click", "Nobody", "1", "1" }, 2 },
        { { "click", "0x7777", "1", "1" }, 2 },
        { { "click", "Alpha", "x", "1" }, 1 },
        { { "click", "Alpha", "1" }, 1 },
        { { "click", "Alpha", "99999", "1" }, 1 },
        { { "click", "Alpha", "-1", "1" }, 1 },
        { { "key", "Alpha", "Enter", "Hyper+Q" }, 1 },
        { { "key", "Alpha" }, 1 },
        { { "type", "Nobody", "x" }, 2 },
        { { "wait", "Alpha", "soon" }, 1 },
        { { "shot", "Nobody", "x.png" }, 2 },
        { { "close", "Alpha", "now" }, 1 },
        // The test peer's window accepts no dropped files.
        { { "drop", "Alpha", "10", "10", "C:\\ONE.TXT" }, 1 },
        { { "drop", "Alpha", "10", "10" }, 1 },
        { { "drop", "Alpha", "10", "x", "C:\\ONE.TXT" }, 1 },
        { { "drop", "Nobody", "10", "10", "C:\\ONE.TXT" }, 2 },
    };
    for (const Case& c : cases) {
        std::string shown;
        for (const auto& a : c.args)
            shown += a + " ";
        auto run = drive(c.args);
        EXPECT_EQ(run.status, c.status) << shown;
        // One newline and the program's name at the very start together mean a single line of
        // error; rfind with position 0 can match only at the beginning.
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << shown << run.err;
        EXPECT_EQ(run.err.rfind("w16drive: ", 0), 0u) << shown << run.err;
    }
}

TEST_F(DriveTest, AProgramThatDiesDoesNotHangTheDriver) {
    Peer a = start("Mortal");
    // Posted, since a program that dies while handling a sent message would give no reply.
    PostMessage(a.hwnd, PEER_DIE, 0, 0);
    auto run = drive({ "type", "Mortal", "abcdefghij" });
    // The typing races with the peer's death: it may finish first, giving 0, or find the window
    // gone, giving 2. By the time of the picture only 2 is accepted.
    EXPECT_TRUE(run.status == 0 || run.status == 2) << run.err;
    run = drive({ "shot", "Mortal", root() + "/mortal.png" });
    EXPECT_EQ(run.status, 2) << run.err;
}

} // namespace
