// w16drive and the test peer on an X server of the test's own, bare and under
// openbox: the peer's window shows, clicks and typed text arrive, the X
// server's image equals the driver's picture, moving and closing through
// the X server reach the program, and the clipboard is shared with X.
#include "peer_fixture.h"
#include "png_file.h"
#include "run_program.h"
#include "x_clipboard_owner.h"
#include "xvfb_server.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>

namespace {

using w16test::DesktopTest;
using w16test::XvfbServer;

// The parameter: whether openbox manages the screen.
class DriveOnX : public DesktopTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        DesktopTest::SetUp();
        if (!XvfbServer::installed("Xvfb"))
            GTEST_SKIP() << "Xvfb is not installed";
        if (GetParam() && !XvfbServer::installed("openbox"))
            GTEST_SKIP() << "openbox is not installed";
        ASSERT_TRUE(m_server.start());
        if (GetParam()) {
            ASSERT_TRUE(m_server.start_window_manager(root()));
        }
        m_x = XOpenDisplay(m_server.display_name().c_str());
        ASSERT_NE(m_x, nullptr);
        // The peers this test starts open the X display; the test's own
        // process shows no window.
        ::setenv("DISPLAY", m_server.display_name().c_str(), 1);
        ::unsetenv("W16_DISPLAY");
    }
    void TearDown() override {
        DesktopTest::TearDown();
        if (m_x)
            XCloseDisplay(m_x);
        ::setenv("W16_DISPLAY", "headless", 1);
    }

    w16test::ProgramRun drive(const std::vector<std::string>& args) {
        return w16test::run_program(w16test::built_program("w16drive"), args, root());
    }

    // The X window whose UTF-8 title (_NET_WM_NAME) is `title`, at any depth
    // (a window manager reparents its clients); None when there is none.
    Window find_x_window(Window under, const std::string& title) {
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* name = nullptr;
        XGetWindowProperty(m_x, under, XInternAtom(m_x, "_NET_WM_NAME", False), 0, 1024, False,
                           XInternAtom(m_x, "UTF8_STRING", False), &type, &format, &count, &after, &name);
        if (name) {
            bool match = title == std::string(reinterpret_cast<char*>(name), count);
            XFree(name);
            if (match)
                return under;
        }
        Window root = None, parent = None;
        Window* children = nullptr;
        unsigned child_count = 0;
        if (!XQueryTree(m_x, under, &root, &parent, &children, &child_count))
            return None;
        Window found = None;
        for (unsigned i = 0; i < child_count && found == None; ++i)
            found = find_x_window(children[i], title);
        if (children)
            XFree(children);
        return found;
    }

    Window parent_of(Window w) {
        Window root = None, parent = None;
        Window* children = nullptr;
        unsigned count = 0;
        XQueryTree(m_x, w, &root, &parent, &children, &count);
        if (children)
            XFree(children);
        return parent;
    }

    bool eventually(const std::function<bool()>& done) {
        for (int i = 0; i < 500; ++i) {
            if (done())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }

    // The X server's pixels of a window, 0xRRGGBB, rows packed.
    std::vector<std::uint32_t> screen_pixels(Window w, int width, int height) {
        std::vector<std::uint32_t> out;
        XImage* image = XGetImage(m_x, w, 0, 0, static_cast<unsigned>(width), static_cast<unsigned>(height), AllPlanes,
                                  ZPixmap);
        if (!image)
            return out;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                out.push_back(static_cast<std::uint32_t>(XGetPixel(image, x, y)) & 0xFFFFFF);
        XDestroyImage(image);
        return out;
    }

    // Another X program's text on the CLIPBOARD selection, asked as UTF-8.
    std::optional<std::string> x_clipboard() {
        Window requestor = XCreateSimpleWindow(m_x, DefaultRootWindow(m_x), 0, 0, 1, 1, 0, 0, 0);
        Atom clipboard = XInternAtom(m_x, "CLIPBOARD", False);
        Atom utf8 = XInternAtom(m_x, "UTF8_STRING", False);
        Atom property = XInternAtom(m_x, "TEST_PASTE", False);
        XConvertSelection(m_x, clipboard, utf8, property, requestor, CurrentTime);
        XFlush(m_x);
        XEvent notify {};
        bool answered = eventually([&] { return XCheckTypedWindowEvent(m_x, requestor, SelectionNotify, &notify); });
        std::optional<std::string> text;
        if (answered && notify.xselection.property == property) {
            Atom type = None;
            int format = 0;
            unsigned long count = 0, after = 0;
            unsigned char* data = nullptr;
            XGetWindowProperty(m_x, requestor, property, 0, 4096, True, AnyPropertyType, &type, &format, &count,
                               &after, &data);
            if (data) {
                text = std::string(reinterpret_cast<char*>(data), count);
                XFree(data);
            }
        }
        XDestroyWindow(m_x, requestor);
        return text;
    }

    XvfbServer m_server;
    Display* m_x { nullptr };
};

TEST_P(DriveOnX, ClickTypeAndPictureGoThroughTheScreensProgram) {
    Peer a = start("Alpha");
    Window xw = None;
    ASSERT_TRUE(eventually([&] { return (xw = find_x_window(DefaultRootWindow(m_x), "Alpha")) != None; }))
        << "the peer's window never showed on the X server";

    auto run = drive({ "click", "Alpha", "12", "21" });
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(SendMessage(a.hwnd, PEER_GET_BUTTON, 0, 0), WM_LBUTTONDOWN);
    EXPECT_EQ(SendMessage(a.hwnd, PEER_GET_CLIENT_CLICK, 0, 0), MAKELONG(12, 21));

    run = drive({ "type", "Alpha", "Typed" });
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(SendMessage(a.hwnd, PEER_TYPED_TITLE, 0, 0), 5);

    // The title changed: the X server's image now equals the driver's PNG.
    const std::string file = root() + "/alpha.png";
    ASSERT_TRUE(eventually([&] { return find_x_window(DefaultRootWindow(m_x), "Typed") != None; }));
    run = drive({ "shot", "Typed", file });
    ASSERT_EQ(run.status, 0) << run.err;
    w16test::PngPicture shot = w16test::read_png(file);
    ASSERT_GT(shot.width, 0);
    EXPECT_TRUE(eventually([&] { return screen_pixels(xw, shot.width, shot.height) == shot.pixels; }))
        << "the X server's image differs from the window's picture";
}

TEST_P(DriveOnX, MovingAndClosingThroughTheXServerReachTheProgram) {
    Peer a = start("Alpha");
    Window xw = None;
    ASSERT_TRUE(eventually([&] { return (xw = find_x_window(DefaultRootWindow(m_x), "Alpha")) != None; }));
    if (GetParam()) {
        // Moved before openbox frames it, openbox would place it again.
        ASSERT_TRUE(eventually([&] { return parent_of(xw) != DefaultRootWindow(m_x); })) << "openbox never framed it";
    }
    RECT before {};
    GetWindowRect(a.hwnd, &before);

    // As the user's window manager or another program would move it.
    XMoveWindow(m_x, xw, 321, 234);
    XFlush(m_x);
    EXPECT_TRUE(eventually([&] {
        RECT r {};
        GetWindowRect(a.hwnd, &r);
        return r.left != before.left && r.top != before.top && r.right - r.left == before.right - before.left;
    })) << "the move never reached the program";

    XEvent close {};
    close.xclient.type = ClientMessage;
    close.xclient.window = xw;
    close.xclient.message_type = XInternAtom(m_x, "WM_PROTOCOLS", False);
    close.xclient.format = 32;
    close.xclient.data.l[0] = static_cast<long>(XInternAtom(m_x, "WM_DELETE_WINDOW", False));
    close.xclient.data.l[1] = CurrentTime;
    XSendEvent(m_x, xw, False, NoEventMask, &close);
    XFlush(m_x);
    EXPECT_TRUE(eventually([&] { return !IsWindow(a.hwnd); })) << "the close request never closed the window";
}

TEST_P(DriveOnX, ClipboardTextReachesXProgramsAndComesBack) {
    Peer a = start("Caf\xE9 \x80");
    ASSERT_TRUE(eventually([&] { return find_x_window(DefaultRootWindow(m_x), "Caf\xC3\xA9 \xE2\x82\xAC") != None; }));
    ASSERT_EQ(SendMessage(a.hwnd, PEER_COPY_TITLE, CF_TEXT, 0), 1);
    EXPECT_EQ(x_clipboard(), "Caf\xC3\xA9 \xE2\x82\xAC") << "the program's copy is on the X clipboard as UTF-8";

    // An X program copies; the layer's programs paste its text in code page 1252.
    pid_t owner = w16test::start_x_clipboard_owner(m_server.display_name(), "na\xC3\xAFve \xE2\x80\x94 ok");
    ASSERT_GT(owner, 0);
    LRESULT pasted = SendMessage(a.hwnd, PEER_PASTE_TITLE, CF_TEXT, 0);
    kill(owner, SIGKILL);
    waitpid(owner, nullptr, 0);
    EXPECT_EQ(pasted, 11); // its length and one
    char title[64] = {};
    GetWindowText(a.hwnd, title, sizeof title);
    EXPECT_STREQ(title, "na\xEFve \x97 ok");
}

std::string screen_name(const ::testing::TestParamInfo<bool>& param) { return param.param ? "Openbox" : "Bare"; }

INSTANTIATE_TEST_SUITE_P(Screens, DriveOnX, ::testing::Values(false, true), screen_name);

} // namespace
