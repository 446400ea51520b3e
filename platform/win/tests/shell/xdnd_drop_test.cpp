// Files dragged from another X program onto a window, under an Xvfb of the
// test's own: a small XDND source on its own connection offers a
// text/uri-list; the window that accepts files gets WM_DROPFILES with the
// files' DOS paths, and a window that does not, a file outside every drive
// or a broken URI is refused without harm.
#include "drop_recorder.h"
#include "xvfb_server.h"

#include "display/display_backend.h"
#include "display/x11_backend.h"
#include "user/display_link.h"
#include "user/event_wait.h"
#include "win/dos.h"
#include "win/testdriver.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <optional>

namespace w16test {
namespace {

// The drag source: its own window and connection, holding XdndSelection.
class XdndSource {
public:
    explicit XdndSource(Display* display)
        : m_display(display), m_window(XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0)) {
        m_selection = XInternAtom(display, "XdndSelection", False);
        m_uri_list = XInternAtom(display, "text/uri-list", False);
        m_copy = XInternAtom(display, "XdndActionCopy", False);
        XSetSelectionOwner(display, m_selection, m_window, CurrentTime);
    }
    ~XdndSource() { XDestroyWindow(m_display, m_window); }

    // Enters the target and moves to a root point: whether the target's
    // status accepts; nothing when no status comes.
    std::optional<bool> offer(Window target, int root_x, int root_y, const std::function<void()>& pump) {
        m_target = target;
        send("XdndEnter", 5L << 24, static_cast<long>(m_uri_list), 0, 0);
        send("XdndPosition", 0, (static_cast<long>(root_x) << 16) | root_y, CurrentTime, static_cast<long>(m_copy));
        auto status = wait_for("XdndStatus", pump);
        if (!status)
            return std::nullopt;
        return (status->data.l[1] & 1) != 0;
    }
    // Drops, serving the URI list when the target asks for it: whether the
    // target finished with the drop taken; nothing when it never finishes.
    std::optional<bool> drop(const std::string& uri_list, const std::function<void()>& pump) {
        m_uri_text = uri_list;
        send("XdndDrop", 0, CurrentTime, 0, 0);
        auto finished = wait_for("XdndFinished", pump);
        if (!finished)
            return std::nullopt;
        return (finished->data.l[1] & 1) != 0;
    }

private:
    void send(const char* type, long l1, long l2, long l3, long l4) {
        XEvent e {};
        e.xclient.type = ClientMessage;
        e.xclient.window = m_target;
        e.xclient.message_type = XInternAtom(m_display, type, False);
        e.xclient.format = 32;
        e.xclient.data.l[0] = static_cast<long>(m_window);
        e.xclient.data.l[1] = l1;
        e.xclient.data.l[2] = l2;
        e.xclient.data.l[3] = l3;
        e.xclient.data.l[4] = l4;
        XSendEvent(m_display, m_target, False, NoEventMask, &e);
        XFlush(m_display);
    }
    void serve(const XSelectionRequestEvent& request) {
        XSelectionEvent reply {};
        reply.type = SelectionNotify;
        reply.requestor = request.requestor;
        reply.selection = request.selection;
        reply.target = request.target;
        reply.time = request.time;
        reply.property = None;
        if (request.target == m_uri_list) {
            XChangeProperty(m_display, request.requestor, request.property, m_uri_list, 8, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(m_uri_text.data()),
                            static_cast<int>(m_uri_text.size()));
            reply.property = request.property;
        }
        XSendEvent(m_display, request.requestor, False, NoEventMask, reinterpret_cast<XEvent*>(&reply));
        XFlush(m_display);
    }
    std::optional<XClientMessageEvent> wait_for(const char* type, const std::function<void()>& pump) {
        const Atom wanted = XInternAtom(m_display, type, False);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < deadline) {
            pump();
            while (XPending(m_display)) {
                XEvent e;
                XNextEvent(m_display, &e);
                if (e.type == SelectionRequest)
                    serve(e.xselectionrequest);
                else if (e.type == ClientMessage && e.xclient.message_type == wanted)
                    return e.xclient;
            }
        }
        return std::nullopt;
    }

    Display* m_display;
    Window m_window;
    Window m_target { None };
    Atom m_selection;
    Atom m_uri_list;
    Atom m_copy;
    std::string m_uri_text;
};

class XdndDropTest : public DropTest {
protected:
    void SetUp() override {
        DropTest::SetUp();
        if (!XvfbServer::installed("Xvfb"))
            GTEST_SKIP() << "Xvfb is not installed";
        // Drive C: alone, so that a host file outside it cannot be named.
        std::ofstream(root() + "/machine.ini") << "[drives]\r\nC=drive_c\r\nZ=\r\n";
        dos::reset_machine();
        ASSERT_TRUE(m_server.start());
        m_server.use_for_windows();
        m_peer = XOpenDisplay(m_server.display_name().c_str());
        ASSERT_NE(m_peer, nullptr);
        write_host_file("ONE.TXT", "one\r\n");
        write_host_file("MY BOOK.TXT", "two\r\n");
    }
    void TearDown() override {
        user::reset_display_link();
        if (m_peer)
            XCloseDisplay(m_peer);
        DropTest::TearDown();
    }
    // The program's loop run once, its screen flushed, a short wait.
    void pump() {
        w16drive::pump();
        user::display_backend()->flush();
        user::wait_events(10);
    }
    // The root point (device pixels) of a client point of a top-level window.
    std::pair<int, int> root_point(HWND top, POINT client) {
        display::Backend* b = user::display_backend();
        POINT screen = client;
        ClientToScreen(top, &screen);
        RECT frame {};
        GetWindowRect(top, &frame);
        int x = 0, y = 0;
        Window child = 0;
        XTranslateCoordinates(m_peer, display::x11_window_of(*b, top), DefaultRootWindow(m_peer),
                              (screen.x - frame.left) * b->scale(), (screen.y - frame.top) * b->scale(), &x, &y,
                              &child);
        return { x, y };
    }
    // Drags the list from the source to the client point: the status's
    // answer and the finish's, or nothing for either that never came.
    std::pair<std::optional<bool>, std::optional<bool>> drag(HWND top, POINT client, const std::string& list) {
        XdndSource source(m_peer);
        auto [x, y] = root_point(top, client);
        auto status = source.offer(display::x11_window_of(*user::display_backend(), top), x, y, [this] { pump(); });
        auto finished = source.drop(list, [this] { pump(); });
        return { status, finished };
    }
    std::string uri(const std::string& rel) const { return "file://" + drive_c() + "/" + rel; }

    XvfbServer m_server;
    Display* m_peer { nullptr };
};

TEST_F(XdndDropTest, FilesDroppedFromAnXProgramArriveAsTheirDosPaths) {
    HWND top = make(WS_EX_ACCEPTFILES, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 30, 40, 300, 200);
    auto [status, finished] = drag(top, { 50, 60 }, uri("ONE.TXT") + "\r\n" + uri("MY%20BOOK.TXT") + "\r\n");
    EXPECT_EQ(status, std::optional<bool>(true));
    EXPECT_EQ(finished, std::optional<bool>(true));
    auto drops = take();
    ASSERT_EQ(drops.size(), 1u);
    EXPECT_EQ(drops[0].hwnd, top);
    EXPECT_EQ(drops[0].names, std::vector<std::string>({ "C:\\ONE.TXT", "C:\\MY BOOK.TXT" }));
    EXPECT_EQ(drops[0].point.x, 50);
    EXPECT_EQ(drops[0].point.y, 60);
    EXPECT_TRUE(drops[0].in_client);
}

TEST_F(XdndDropTest, AWindowThatAcceptsNoFilesRefusesTheDrag) {
    HWND top = make(0, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 30, 40, 300, 200);
    auto [status, finished] = drag(top, { 50, 60 }, uri("ONE.TXT") + "\r\n");
    EXPECT_EQ(status, std::optional<bool>(false));
    EXPECT_EQ(finished, std::optional<bool>(false));
    EXPECT_TRUE(take().empty());
}

TEST_F(XdndDropTest, FilesNoDriveHoldsAndBrokenUrisAreLeftOut) {
    HWND top = make(WS_EX_ACCEPTFILES, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 30, 40, 300, 200);
    std::ofstream(root() + "/outside.txt") << "not on any drive";
    const std::string outside = "file://" + root() + "/outside.txt";
    const char* refused[] = { "", "file://%zz", "file:///tmp/a%00b", "http://example.com/a.txt",
                              "file://elsewhere.example/etc/hostname" };
    for (const char* list : refused) {
        auto [status, finished] = drag(top, { 50, 60 }, list);
        EXPECT_EQ(status, std::optional<bool>(true)) << list;
        EXPECT_EQ(finished, std::optional<bool>(false)) << list;
    }
    auto [status, finished] = drag(top, { 50, 60 }, outside);
    EXPECT_EQ(finished, std::optional<bool>(false));
    EXPECT_TRUE(take().empty());

    // Beside a file that can be named, the others are left out.
    std::tie(status, finished) = drag(top, { 50, 60 }, outside + "\r\nfile://%zz\r\n" + uri("ONE.TXT"));
    EXPECT_EQ(finished, std::optional<bool>(true));
    auto drops = take();
    ASSERT_EQ(drops.size(), 1u);
    EXPECT_EQ(drops[0].names, std::vector<std::string>({ "C:\\ONE.TXT" }));
    EXPECT_TRUE(IsWindow(top));
}

} // namespace
} // namespace w16test
