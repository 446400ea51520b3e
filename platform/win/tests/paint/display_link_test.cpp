// Top-level windows on the display: the headless backend's surfaces follow
// the windows and their pixels, its input reaches the window procedure; and
// the same under an Xvfb of the test's own.
#include "paint_fixture.h"

#include "display/headless_backend.h"
#include "display/x11_backend.h"
#include "user/display_link.h"
#include "user/event_wait.h"
#include "xvfb_server.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <functional>

namespace w16test {
namespace {

// The framebuffer's pixels of a top-level window, rows packed.
std::vector<std::uint32_t> layer_pixels(HWND top) {
    // The window must have a surface, so this is for top-level windows that exist. The high byte
    // of each pixel is dropped to leave the colour alone.
    gdi::Framebuffer* fb = user::surface_of(top);
    std::vector<std::uint32_t> out;
    for (int y = 0; y < fb->height(); ++y)
        for (int x = 0; x < fb->width(); ++x)
            out.push_back(fb->row(y)[x] & 0xFFFFFF);
    return out;
}

// Drops the high byte of pixels read back from a display, so they can be compared with those of
// layer_pixels.
std::vector<std::uint32_t> rgb(std::vector<std::uint32_t> pixels) {
    for (auto& p : pixels)
        p &= 0xFFFFFF;
    return pixels;
}

// Whether a message arrived with these parameters.
std::optional<Seen> find_seen(const std::vector<Seen>& seen, HWND hwnd, UINT msg) {
    // Gives the first match only, as a copy that stays good after the list is gone. A test that
    // needs a later message of the same number must search for itself.
    for (const Seen& s : seen)
        if (s.hwnd == hwnd && s.msg == msg)
            return s;
    return std::nullopt;
}

// Runs the window layer on the headless backend, which keeps surfaces, stacking and a log of
// requests in memory. Tests read these to see what the layer asked for and inject events to play
// the user.
class HeadlessLink : public PaintTest {
protected:
    void SetUp() override {
        PaintTest::SetUp();
        ::setenv("W16_DISPLAY", "headless", 1);
    }
    display::HeadlessBackend& headless() {
        auto* b = dynamic_cast<display::HeadlessBackend*>(user::display_backend());
        EXPECT_NE(b, nullptr);
        return *b;
    }
    // A shown, painted window, its damage put on the screen.
    HWND shown_window() {
        // The window is painted before the red rectangle is filled in, since a later first paint
        // would erase it. Pumping and put_damage then bring the pixels from the layer to the
        // backend's surface.
        HWND hwnd = make_brushed(GetStockObject(WHITE_BRUSH), WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 30, 40, 220, 150);
        UpdateWindow(hwnd);
        fill(hwnd, RECT { 5, 5, 60, 30 }, RGB(255, 0, 0));
        w16drive::pump();
        user::put_damage();
        return hwnd;
    }
};

TEST_F(HeadlessLink, ShownWindowsPixelsReachTheScreenAndFollowMoves) {
    HWND hwnd = shown_window();
    const display::HeadlessSurface* s = headless().surface(hwnd);
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->visible);
    EXPECT_EQ(s->title, "title");
    EXPECT_EQ(s->rect, (display::Rect { 30, 40, 220, 150 }));
    EXPECT_EQ(rgb(headless().read_back(hwnd).pixels), layer_pixels(hwnd));
    // The point lies inside the filled rectangle from (5, 5) to (60, 30). This guards against two
    // equal but blank pictures passing the comparison above.
    EXPECT_EQ(client_pixel(hwnd, 10, 10), k_red);

    MoveWindow(hwnd, 100, 120, 260, 170, TRUE);
    SetWindowText(hwnd, "moved");
    w16drive::pump();
    user::put_damage();
    // The surface is looked up again after the move and not reached through the earlier pointer.
    s = headless().surface(hwnd);
    EXPECT_EQ(s->rect, (display::Rect { 100, 120, 260, 170 }));
    EXPECT_EQ(s->title, "moved");
    EXPECT_EQ(rgb(headless().read_back(hwnd).pixels), layer_pixels(hwnd));

    // There is no pump between these calls and the checks: hiding and destroying must reach the
    // backend at once.
    ShowWindow(hwnd, SW_HIDE);
    EXPECT_FALSE(headless().surface(hwnd)->visible);
    DestroyWindow(hwnd);
    EXPECT_EQ(headless().surface(hwnd), nullptr);
}

TEST_F(HeadlessLink, StackingAndFocusFollowTheDesktop) {
    HWND a = shown_window();
    HWND b = shown_window();
    HWND c = shown_window();
    // Stacking is listed from the top down, so the window shown last comes first.
    EXPECT_EQ(headless().stacking(), (std::vector<display::SurfaceId> { c, b, a }));
    EXPECT_EQ(headless().focused(), std::optional<display::SurfaceId>(c));

    // Activating the bottom window raises it alone: the others keep their
    // places, below whatever other programs show over them.
    std::size_t before = headless().requests().size();
    SetActiveWindow(a);
    EXPECT_EQ(headless().stacking(), (std::vector<display::SurfaceId> { a, c, b }));
    EXPECT_EQ(headless().focused(), std::optional<display::SurfaceId>(a));
    std::vector<std::string> asked(headless().requests().begin() + static_cast<std::ptrdiff_t>(before),
                                   headless().requests().end());
    // Exactly two requests, both for the activated window. Restacking the others too would give
    // the same order here but lift them over other programs' windows on a real desktop.
    EXPECT_EQ(asked, (std::vector<std::string> { "restack " + std::to_string(a), "focus " + std::to_string(a) }));

    BringWindowToTop(b);
    EXPECT_EQ(headless().stacking(), (std::vector<display::SurfaceId> { b, a, c }));
}

TEST_F(HeadlessLink, InjectedKeyAndClickReachTheWindowProcedure) {
    HWND hwnd = shown_window();
    // Throws away the messages from creating and painting the window, so what is found later comes
    // from the injected input.
    take();
    display::Event key { display::EventKind::key_down, hwnd };
    // One key event carries both the key code and the character, from which the window must get
    // WM_KEYDOWN and WM_CHAR. The same event is then sent again as the release.
    key.vk = 'A';
    key.character = 'a';
    headless().inject(key);
    key.kind = display::EventKind::key_up;
    headless().inject(key);
    POINT client { 25, 17 };
    POINT on_window = client;
    // An event's position counts from the window's outer corner, frame included, while
    // WM_LBUTTONDOWN counts from the client area. Client (25, 17) is therefore turned into screen
    // and then window coordinates, and must come back as (25, 17).
    ClientToScreen(hwnd, &on_window);
    RECT wr;
    GetWindowRect(hwnd, &wr);
    display::Event click { display::EventKind::button_down, hwnd };
    click.button = display::Button::left;
    click.x = on_window.x - wr.left;
    click.y = on_window.y - wr.top;
    headless().inject(click);
    w16drive::pump();
    auto got = take();
    auto down = find_seen(got, hwnd, WM_KEYDOWN);
    ASSERT_TRUE(down);
    EXPECT_EQ(down->wParam, 'A');
    auto ch = find_seen(got, hwnd, WM_CHAR);
    ASSERT_TRUE(ch);
    EXPECT_EQ(ch->wParam, 'a');
    auto button = find_seen(got, hwnd, WM_LBUTTONDOWN);
    ASSERT_TRUE(button);
    EXPECT_EQ(LOWORD(button->lParam), client.x);
    EXPECT_EQ(HIWORD(button->lParam), client.y);
}

TEST_F(HeadlessLink, AltKeysAreSystemKeysAndCloseRequestsClose) {
    HWND hwnd = shown_window();
    take();
    display::Event key { display::EventKind::key_down, hwnd };
    key.vk = 'F';
    // With Alt held the key must arrive as WM_SYSKEYDOWN instead of WM_KEYDOWN.
    key.modifiers = display::mod_alt;
    headless().inject(key);
    w16drive::pump(); // posted messages come before input: the key goes first
    headless().inject(display::Event { display::EventKind::close_request, hwnd });
    w16drive::pump();
    auto got = take();
    auto sys = find_seen(got, hwnd, WM_SYSKEYDOWN);
    ASSERT_TRUE(sys);
    EXPECT_EQ(sys->wParam, 'F');
    // Bit 29 of a key message's lParam says that Alt was down.
    EXPECT_NE(sys->lParam & (1L << 29), 0);
    // Alt+F first asks the menus for its mnemonic (SC_KEYMENU); the window has none.
    auto keymenu = find_seen(got, hwnd, WM_SYSCOMMAND);
    ASSERT_TRUE(keymenu);
    // The low four bits of a WM_SYSCOMMAND wParam are used by the system, so they are masked off
    // before comparing.
    EXPECT_EQ(keymenu->wParam & 0xFFF0, static_cast<WPARAM>(SC_KEYMENU));
    // find_seen would stop at the SC_KEYMENU command that came first, so the close command is
    // searched for by its own value.
    bool closed = std::any_of(got.begin(), got.end(), [&](const Seen& s) {
        return s.hwnd == hwnd && s.msg == WM_SYSCOMMAND && (s.wParam & 0xFFF0) == SC_CLOSE;
    });
    EXPECT_TRUE(closed);
    EXPECT_FALSE(IsWindow(hwnd)); // DefWindowProc closed it
}

// The display reports a move that has already happened. The window must take the new place without
// asking for it again, since an answer to each report could go round without end.
TEST_F(HeadlessLink, ConfigureMovesTheWindowWithoutEcho) {
    HWND hwnd = shown_window();
    std::size_t before = headless().requests().size();
    display::Event configure { display::EventKind::configure, hwnd };
    configure.rect = display::Rect { 300, 200, 240, 160 };
    headless().inject(configure);
    w16drive::pump();
    RECT r;
    GetWindowRect(hwnd, &r);
    EXPECT_EQ(r.left, 300);
    EXPECT_EQ(r.top, 200);
    EXPECT_EQ(r.right - r.left, 240);
    // rfind with position 0 matches only at the start, so this tests whether the request begins
    // with "move". Other requests are allowed.
    for (std::size_t i = before; i < headless().requests().size(); ++i)
        EXPECT_NE(headless().requests()[i].rfind("move", 0), 0u) << headless().requests()[i];
}

TEST_F(HeadlessLink, ExposeRepaintsAndFocusActivatesWithoutEcho) {
    HWND a = shown_window();
    HWND b = shown_window();
    take();
    // What the display lost must be painted again, the frame by WM_NCPAINT and the client area by
    // WM_PAINT.
    headless().inject(display::Event { display::EventKind::expose, a });
    w16drive::pump();
    auto got = numbers(take(), a);
    EXPECT_NE(std::find(got.begin(), got.end(), static_cast<UINT>(WM_NCPAINT)), got.end());
    EXPECT_NE(std::find(got.begin(), got.end(), static_cast<UINT>(WM_PAINT)), got.end());

    std::size_t before = headless().requests().size();
    // Window b was shown last and is active, so a becoming active can only come from this event.
    headless().inject(display::Event { display::EventKind::focus_in, a });
    w16drive::pump();
    EXPECT_EQ(GetActiveWindow(), a);
    // Losing the display's focus leaves the program with no active window. It does not pass
    // activation on to b.
    headless().inject(display::Event { display::EventKind::focus_out, a });
    w16drive::pump();
    EXPECT_EQ(GetActiveWindow(), 0);
    for (std::size_t i = before; i < headless().requests().size(); ++i)
        EXPECT_NE(headless().requests()[i].rfind("focus", 0), 0u) << headless().requests()[i];
    EXPECT_TRUE(IsWindow(b));
}

// Under an Xvfb of the test's own: the X server's image and an XTest click.
class X11Link : public PaintTest {
protected:
    // The server must be running and chosen for the windows before the first window is made. Where
    // Xvfb is missing, the skip here also keeps the test body from running.
    void SetUp() override {
        PaintTest::SetUp();
        if (!XvfbServer::installed("Xvfb"))
            GTEST_SKIP() << "Xvfb is not installed";
        ASSERT_TRUE(m_server.start());
        m_server.use_for_windows();
        m_peer = XOpenDisplay(m_server.display_name().c_str());
        ASSERT_NE(m_peer, nullptr);
    }
    // This runs after a skipped or failed SetUp too, hence the check of m_peer. The layer's link
    // to the display is dropped while the server still runs, as m_server is destroyed only after
    // TearDown.
    void TearDown() override {
        user::reset_display_link();
        if (m_peer)
            XCloseDisplay(m_peer);
        PaintTest::TearDown();
    }
    // Runs the program's loop until `done` holds or five seconds pass.
    bool pump_until(const std::function<bool()>& done) {
        // The server works in its own process, so results arrive some time later. Each round
        // handles messages, sends changed pixels, flushes the requests and only then tests,
        // waiting up to 20 ms for events before the next.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < deadline) {
            w16drive::pump();
            user::put_damage();
            user::display_backend()->flush();
            if (done())
                return true;
            user::wait_events(20);
        }
        return false;
    }
    XvfbServer m_server;
    // A second connection to the server, apart from the window layer's own. The test sends its
    // fake mouse input through it, so the click reaches the window as one from outside the
    // program.
    Display* m_peer { nullptr };
};

TEST_F(X11Link, ScreenImageEqualsTheLayersAndAClickArrives) {
    HWND hwnd = make_brushed(GetStockObject(WHITE_BRUSH), WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 30, 40, 220, 150);
    UpdateWindow(hwnd);
    fill(hwnd, RECT { 5, 5, 60, 30 }, RGB(0, 0, 255));
    display::Backend* b = user::display_backend();
    ASSERT_NE(b, nullptr);
    ASSERT_NE(display::x11_window_of(*b, hwnd), 0u);
    ASSERT_TRUE(pump_until([&] { return rgb(b->read_back(hwnd).pixels) == layer_pixels(hwnd); }))
        << "the X server never showed the window's pixels";
    // Equal addresses show that the layer draws straight into the memory lent by the display, with
    // no copy between. This is checked again after the resize, which needs a buffer of another
    // size.
    EXPECT_EQ(display::x11_lent_pixels(*b, hwnd), user::surface_of(hwnd)->data())
        << "the layer draws in the memory it shares with the X server";

    // Resized, the window draws in new shared memory, and what it shows
    // still reaches the screen.
    MoveWindow(hwnd, 30, 40, 260, 190, TRUE);
    UpdateWindow(hwnd);
    fill(hwnd, RECT { 100, 100, 150, 140 }, RGB(0, 128, 0));
    ASSERT_TRUE(pump_until([&] { return rgb(b->read_back(hwnd).pixels) == layer_pixels(hwnd); }))
        << "the X server never showed the resized window's pixels";
    EXPECT_EQ(display::x11_lent_pixels(*b, hwnd), user::surface_of(hwnd)->data());

    // Drops the messages gathered so far, so the click found below is the one about to be sent.
    take();
    POINT client { 40, 30 };
    POINT screen = client;
    ClientToScreen(hwnd, &screen);
    // The pointer has to be over the window before the button goes down. XTest takes screen
    // coordinates, and -1 means the screen the pointer is on.
    XTestFakeMotionEvent(m_peer, -1, screen.x, screen.y, CurrentTime);
    XTestFakeButtonEvent(m_peer, 1, True, CurrentTime);
    XTestFakeButtonEvent(m_peer, 1, False, CurrentTime);
    // Xlib holds requests back in a buffer, and nothing else here would send them while the loop
    // below waits on the other connection.
    XFlush(m_peer);
    std::optional<Seen> down;
    ASSERT_TRUE(pump_until([&] {
        // take() empties the list, so a click seen in one round is gone in the next. It is kept in
        // down, which also ends the waiting.
        for (const Seen& s : take())
            if (s.hwnd == hwnd && s.msg == WM_LBUTTONDOWN)
                down = s;
        return down.has_value();
    }));
    EXPECT_EQ(LOWORD(down->lParam), client.x);
    EXPECT_EQ(HIWORD(down->lParam), client.y);
}

} // namespace
} // namespace w16test
