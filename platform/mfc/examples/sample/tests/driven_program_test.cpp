// The sample program run on an X server of the test's own and driven from
// outside as a user would: the mouse held on a tool-bar button shows the
// command's prompt in the status line, and released there runs it; menu
// commands chosen from the menu bar run theirs; a file dragged from another
// X program opens in the window.
#include "machine_fixture.h"
#include "xdnd_source.h"
#include "xvfb_server.h"

#include "windows.h"
#include "win/testdriver.h"
#include "win/testdriver_menus.h"

#include <X11/Xlib.h>
#include <png.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

// The pixels of a window shot, 0xRRGGBB each.
struct Shot {
    int width { 0 };
    int height { 0 };
    std::vector<std::uint32_t> pixels;
    std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

Shot read_png(const std::string& path) {
    png_image image {};
    image.version = PNG_IMAGE_VERSION;
    Shot shot;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return shot;
    image.format = PNG_FORMAT_BGRA;
    shot.width = static_cast<int>(image.width);
    shot.height = static_cast<int>(image.height);
    shot.pixels.resize(static_cast<std::size_t>(shot.width) * shot.height);
    if (!png_image_finish_read(&image, nullptr, shot.pixels.data(), 0, nullptr))
        shot = Shot {};
    for (auto& p : shot.pixels)
        p &= 0xFFFFFF;
    return shot;
}

// Whether two shots differ inside the rows [top, bottom) and columns [left, right).
bool differ(const Shot& a, const Shot& b, int left, int top, int right, int bottom) {
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            if (a.at(x, y) != b.at(x, y))
                return true;
    return false;
}

class DrivenProgramTest : public w16test::MachineTest {
protected:
    void SetUp() override {
        MachineTest::SetUp();
        if (!w16test::XvfbServer::installed("Xvfb") || !xvfb.start())
            GTEST_SKIP() << "no Xvfb";
        ::setenv("DISPLAY", xvfb.display_name().c_str(), 1);
        ::unsetenv("W16_DISPLAY");
        w16drive::reset_process();
    }
    void TearDown() override {
        if (program > 32 && ::GetModuleUsage(program) && main)
            ::PostMessage(main, WM_CLOSE, 0, 0);
        for (int i = 0; program > 32 && i < 100 && ::GetModuleUsage(program); ++i)
            w16drive::wait_idle(main, 50);
        ::unsetenv("DISPLAY");
        w16drive::reset_process();
        MachineTest::TearDown();
    }
    // Starts the program and waits for its window; client and frame are its
    // client area and its window on the screen.
    void start() {
        program = ::WinExec("mfcsample", SW_SHOWNORMAL);
        ASSERT_GT(program, 32u);
        main = w16drive::find_window(nullptr, "Sample - Sample");
        ASSERT_NE(main, 0);
        ASSERT_TRUE(w16drive::wait_idle(main));
        ASSERT_TRUE(w16drive::client_rect(main, client));
        for (const auto& w : w16drive::top_windows())
            if (w.hwnd == main)
                frame = w.rect;
    }
    Shot shot(const char* name) {
        const std::string path = root() + "/" + name + ".png";
        EXPECT_TRUE(w16drive::save_shot(main, path));
        return read_png(path);
    }
    w16test::XvfbServer xvfb;
    UINT program { 0 };
    HWND main { 0 };
    RECT client {};
    RECT frame {};
};

TEST_F(DrivenProgramTest, AHeldToolBarButtonPromptsAndItsReleaseRunsTheCommand) {
    ASSERT_NO_FATAL_FAILURE(start());
    const int dx = client.left - frame.left; // the client area's place in the shot
    const int dy = client.top - frame.top;
    const int cx = client.right - client.left;
    const int cy = client.bottom - client.top;

    // Mark is the fourth button: after Print, an 8-pixel gap and Next Pane,
    // buttons 24 wide sharing their edges, 6 pixels in from the left.
    const POINT mark { client.left + 6 + 23 + 8 + 23 + 12, client.top + 3 + 11 };
    const Shot idle = shot("idle");
    ASSERT_GT(idle.width, 0);
    ASSERT_TRUE(w16drive::inject_mouse(main, WM_MOUSEMOVE, mark));
    ASSERT_TRUE(w16drive::inject_mouse(main, WM_LBUTTONDOWN, mark));
    ASSERT_TRUE(w16drive::wait_idle(main));
    const Shot held = shot("held");
    const int statusTop = dy + cy - 20;
    EXPECT_TRUE(differ(idle, held, dx, statusTop, dx + cx / 2, dy + cy)); // the prompt in the status line
    EXPECT_FALSE(differ(idle, held, dx + 300, dy + 40, dx + cx, statusTop)); // nothing marked yet

    ASSERT_TRUE(w16drive::inject_mouse(main, WM_LBUTTONUP, mark));
    ASSERT_TRUE(w16drive::wait_idle(main));
    const Shot released = shot("released");
    EXPECT_FALSE(differ(idle, released, dx, statusTop, dx + cx / 2, dy + cy)); // the idle prompt again
    EXPECT_TRUE(differ(idle, released, dx + 300, dy + 40, dx + cx, statusTop)); // the outline marks line 1
}

TEST_F(DrivenProgramTest, MenuCommandsChosenFromOutsideRunAndGreyedOnesDoNot) {
    ASSERT_NO_FATAL_FAILURE(start());
    const int dx = client.left - frame.left;
    const int dy = client.top - frame.top;
    const int cx = client.right - client.left;
    const int cy = client.bottom - client.top;
    const int statusTop = dy + cy - 20;

    const Shot idle = shot("menu-idle");
    ASSERT_GT(idle.width, 0);
    ASSERT_EQ(w16drive::choose_menu(main, "Edit/Mark"), w16drive::MenuChoice::chosen);
    ASSERT_TRUE(w16drive::wait_idle(main));
    const Shot marked = shot("menu-marked");
    EXPECT_TRUE(differ(idle, marked, dx + 300, dy + 40, dx + cx, statusTop)); // the outline marks line 1
    EXPECT_FALSE(differ(idle, marked, dx, statusTop, dx + cx / 2, dy + cy)); // the idle prompt once the menu closed

    ASSERT_EQ(w16drive::choose_menu(main, "View/Status Bar"), w16drive::MenuChoice::chosen);
    ASSERT_TRUE(w16drive::wait_idle(main));
    const Shot hidden = shot("menu-no-status");
    EXPECT_TRUE(differ(marked, hidden, dx, statusTop, dx + cx / 2, dy + cy)); // the status bar is gone

    EXPECT_EQ(w16drive::choose_menu(main, "Edit/No Such Item"), w16drive::MenuChoice::no_such_item);
}

// The X window titled so among the root's children; 0 for none.
Window x_window_titled(Display* display, const std::string& title) {
    Window root = 0, parent = 0, found = 0;
    Window* children = nullptr;
    unsigned count = 0;
    XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count);
    for (unsigned i = 0; i < count && !found; ++i) {
        char* name = nullptr;
        if (XFetchName(display, children[i], &name) && name) {
            if (title == name)
                found = children[i];
            XFree(name);
        }
    }
    if (children)
        XFree(children);
    return found;
}

TEST_F(DrivenProgramTest, AFileDraggedFromAnXProgramOpensInTheWindow) {
    ASSERT_NO_FATAL_FAILURE(start());
    write_host_file("TWO.TXT", "dragged\r\n");
    Display* peer = XOpenDisplay(xvfb.display_name().c_str());
    ASSERT_NE(peer, nullptr);
    const Window target = x_window_titled(peer, "Sample - Sample");
    ASSERT_NE(target, 0u);
    const auto wait = [] { std::this_thread::sleep_for(std::chrono::milliseconds(10)); };
    {
        w16test::XdndSource source(peer);
        // Over the text view, which leaves dropped files to the frame.
        EXPECT_EQ(source.offer(target, client.left + 100, client.top + 80, wait), std::optional<bool>(true));
        EXPECT_EQ(source.drop("file://" + drive_c() + "/TWO.TXT\r\n", wait), std::optional<bool>(true));
    }
    XCloseDisplay(peer);
    EXPECT_NE(w16drive::find_window(nullptr, "Sample - TWO.TXT"), 0);
}

} // namespace
