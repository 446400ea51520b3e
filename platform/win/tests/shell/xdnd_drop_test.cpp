// Files dragged from another X program onto a window, under an Xvfb of the
// test's own: a small XDND source on its own connection offers a
// text/uri-list; the window that accepts files gets WM_DROPFILES with the
// files' DOS paths, and a window that does not, a file outside every drive
// or a broken URI is refused without harm.
#include "drop_recorder.h"
#include "xdnd_source.h"
#include "xvfb_server.h"

#include "display/display_backend.h"
#include "display/x11_backend.h"
#include "user/display_link.h"
#include "user/event_wait.h"
#include "win/dos.h"
#include "win/testdriver.h"

#include <X11/Xlib.h>

#include <fstream>
#include <optional>

namespace w16test {
namespace {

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
