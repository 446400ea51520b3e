// The X11 display under an Xvfb of the test's own, bare and under openbox:
// pixels on screen, scale, title, keys, clicks, capture, clipboard, moves, close.
#include "display/display_backend.h"
#include "display/headless_backend.h"
#include "display/x11_backend.h"
#include "machine_fixture.h"
#include "x_clipboard_owner.h"
#include "xvfb_server.h"

#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <thread>

namespace {

using display::Event;
using display::EventKind;
using display::Rect;
using display::SurfaceId;

// Steps of 977 and 13 give each pixel of the images used here its own value, so a shifted or
// swapped copy shows. The mask keeps 24 bits, as screen_pixels does: seed 0x123456 at (1, 1) gives
// 0x123456 + 990 = 0x123834.
std::uint32_t pattern_pixel(int x, int y, std::uint32_t seed) {
    return (seed + static_cast<std::uint32_t>(y * 977 + x * 13)) & 0xFFFFFFu;
}

// An image with unpadded rows, so its stride is simply width * 4 bytes. at() gives the value
// expected on screen, and view() lends the pixels without copying them, so the Pattern must
// outlive the view.
struct Pattern {
    int width;
    int height;
    std::vector<std::uint32_t> pixels;
    Pattern(int w, int h, std::uint32_t seed) : width(w), height(h), pixels(static_cast<std::size_t>(w * h)) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                pixels[static_cast<std::size_t>(y * w + x)] = pattern_pixel(x, y, seed);
    }
    display::Framebuffer view() const {
        return display::Framebuffer { pixels.data(), static_cast<std::size_t>(width) * 4, width, height };
    }
    std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

// The parameter: whether openbox manages the screen.
class X11Display : public w16test::MachineTest, public ::testing::WithParamInterface<bool> {
protected:
    // Starts the server, then the window manager if the parameter asks for one, then the peer
    // connection and the backend. A skip or a failed assertion returns early and leaves the later
    // members null, which TearDown allows for.
    void SetUp() override {
        MachineTest::SetUp();
        if (!w16test::XvfbServer::installed("Xvfb"))
            GTEST_SKIP() << "Xvfb is not installed";
        if (GetParam() && !w16test::XvfbServer::installed("openbox"))
            GTEST_SKIP() << "openbox is not installed";
        ASSERT_TRUE(m_server.start());
        if (GetParam()) {
            ASSERT_TRUE(m_server.start_window_manager(root()));
        }
        // A second connection, separate from the backend's. Tests use it to play the user, the
        // window manager or another program, and to look at the result from outside.
        m_peer = XOpenDisplay(m_server.display_name().c_str());
        ASSERT_NE(m_peer, nullptr);
        m_backend = open_backend(1);
    }

    void TearDown() override {
        // The backend and the peer disconnect here while the server still runs; m_server is
        // destroyed only with the fixture.
        m_backend.reset();
        if (m_peer)
            XCloseDisplay(m_peer);
        MachineTest::TearDown();
    }

    // Each backend opened here reports into the same m_events, also when a test has two. The
    // handler holds `this`, so a backend must not dispatch after the fixture is gone. A failure is
    // recorded but still returns null, so callers have to check.
    std::unique_ptr<display::Backend> open_backend(int scale) {
        auto backend = display::open_x11_backend(m_server.display_name(), scale);
        EXPECT_NE(backend, nullptr);
        if (backend)
            backend->set_handler([this](const Event& e) { m_events.push_back(e); });
        return backend;
    }

    // Dispatches until an event that `wanted` accepts arrives.
    std::optional<Event> wait_for(display::Backend& backend, const std::function<bool(const Event&)>& wanted,
                                  std::chrono::milliseconds timeout = std::chrono::seconds(5)) {
        auto deadline = std::chrono::steady_clock::now() + timeout;
        while (std::chrono::steady_clock::now() < deadline) {
            // Requests are flushed on each round, since the awaited event may be the answer to one
            // still in the buffer.
            backend.flush();
            backend.dispatch();
            for (auto it = m_events.begin(); it != m_events.end(); ++it)
                if (wanted(*it)) {
                    Event found = *it;
                    // Drops the match and everything before it. Waits must therefore follow the
                    // order of arrival: waiting for a button_up first would throw away the
                    // button_down of the same click.
                    m_events.erase(m_events.begin(), it + 1);
                    return found;
                }
            // Sleeps until the connection has something to read, but at most 20 ms, so the
            // deadline is checked again on a silent connection.
            pollfd p { backend.fd(), POLLIN, 0 };
            poll(&p, 1, 20);
        }
        return std::nullopt;
    }

    // Matches the surface as well as the kind, so an event for another surface is passed over, and
    // dropped once a match is found.
    std::optional<Event> wait_for_kind(display::Backend& backend, EventKind kind, SurfaceId id) {
        return wait_for(backend, [&](const Event& e) { return e.kind == kind && e.surface == id; });
    }

    // Creates and shows a surface, and waits until it is on screen.
    void show(display::Backend& backend, SurfaceId id, const Rect& rect) {
        backend.create_surface(id, rect);
        backend.show_surface(id, true);
        // The expose shows that the window is mapped; drawing or clicking sooner could miss it.
        // ASSERT leaves only this helper, so the calling test goes on after a failure.
        ASSERT_TRUE(wait_for_kind(backend, EventKind::expose, id)) << "surface " << id << " never showed";
    }

    // The root window's pixels of a screen rectangle, as another client sees them.
    std::vector<std::uint32_t> screen_pixels(const Rect& r) {
        // Reading the root window includes the windows shown on top of it, so this is the composed
        // screen. The rectangle is in X pixels and must lie wholly on the screen, or the server
        // refuses the request.
        XImage* image = XGetImage(m_peer, DefaultRootWindow(m_peer), r.x, r.y, static_cast<unsigned>(r.width),
                                  static_cast<unsigned>(r.height), AllPlanes, ZPixmap);
        std::vector<std::uint32_t> out;
        // Row by row, so pixel (x, y) is element y * width + x. The mask drops the bits above the
        // 24 colour bits.
        for (int y = 0; y < r.height; ++y)
            for (int x = 0; x < r.width; ++x)
                out.push_back(static_cast<std::uint32_t>(XGetPixel(image, x, y)) & 0xFFFFFFu);
        XDestroyImage(image);
        return out;
    }

    // Moves the pointer, then presses and releases, as a real mouse would. Coordinates are X
    // pixels, not scaled units; button 1 is left and 3 is right. Without the flush the events
    // would wait in the peer's buffer.
    void click(int screen_x, int screen_y, unsigned button) {
        XTestFakeMotionEvent(m_peer, DefaultScreen(m_peer), screen_x, screen_y, 0);
        XTestFakeButtonEvent(m_peer, button, True, 0);
        XTestFakeButtonEvent(m_peer, button, False, 0);
        XFlush(m_peer);
    }

    // Looks only in m_backend, so it can't find surfaces of a second backend that a test opens.
    Window window_of(SurfaceId id) { return display::x11_window_of(*m_backend, id); }

    // Waits until the server has done what the backend asked so far (reading
    // a surface back is a round trip), before another client looks.
    void round_trip(SurfaceId id) { m_backend->read_back(id); }

    // Declared before m_backend and so destroyed after it, which keeps the server running until
    // the backend has gone even if TearDown did not reset it.
    w16test::XvfbServer m_server;
    Display* m_peer { nullptr };
    std::unique_ptr<display::Backend> m_backend;
    std::vector<Event> m_events;
};

TEST_P(X11Display, PutPixelsAppearOnScreenExactlyAndUndecorated) {
    Rect rect { 50, 60, 200, 150 };
    show(*m_backend, 1, rect);
    Pattern first(200, 150, 0x123456);
    m_backend->put(1, first.view(), { Rect { 0, 0, 200, 150 } });
    // A second put of a part only: the rest keeps the first image.
    Pattern second(200, 150, 0x654321);
    // The damage rectangle is in surface coordinates: only the 40 by 10 pixels from (20, 30) may
    // change, although the whole second image is passed.
    m_backend->put(1, second.view(), { Rect { 20, 30, 40, 10 } });
    m_backend->flush();
    // Besides giving the pixels to compare, this waits for the server to finish the puts, so the
    // peer's look at the screen comes after them.
    display::Image image = m_backend->read_back(1);
    ASSERT_EQ(image.width, 200);
    ASSERT_EQ(image.height, 150);
    std::vector<std::uint32_t> on_screen = screen_pixels(rect);
    for (int y = 0; y < 150; ++y)
        for (int x = 0; x < 200; ++x) {
            // The same rectangle as the second put: columns 20 to 59, rows 30 to 39.
            bool damaged = x >= 20 && x < 60 && y >= 30 && y < 40;
            std::uint32_t want = (damaged ? second : first).at(x, y);
            ASSERT_EQ(image.pixels[static_cast<std::size_t>(y * 200 + x)], want) << x << "," << y;
            // At the rectangle given, with no window-manager frame around it.
            ASSERT_EQ(on_screen[static_cast<std::size_t>(y * 200 + x)], want) << "screen " << x << "," << y;
        }
}

TEST_P(X11Display, ScaleTwoReplicatesPixelsAndHalvesPointerPoints) {
    // The new backend is open before the assignment destroys the old one.
    m_backend = open_backend(2);
    ASSERT_EQ(m_backend->scale(), 2);
    // The screen is reported in surface units: 512 by 384 at scale 2 are 1024 by 768 X pixels.
    EXPECT_EQ(m_backend->screen(), (Rect { 0, 0, 512, 384 }));
    show(*m_backend, 1, Rect { 20, 30, 60, 40 });
    Pattern p(60, 40, 0x0A0B0C);
    m_backend->put(1, p.view(), { Rect { 0, 0, 60, 40 } });
    display::Image image = m_backend->read_back(1); // also waits until the server has the put
    EXPECT_EQ(image.width, 120);
    EXPECT_EQ(image.height, 80);
    // The surface at (20, 30) of 60 by 40 units covers X pixels from (40, 60), 120 by 80.
    std::vector<std::uint32_t> on_screen = screen_pixels(Rect { 40, 60, 120, 80 });
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 120; ++x)
            ASSERT_EQ(on_screen[static_cast<std::size_t>(y * 120 + x)], p.at(x / 2, y / 2)) << x << "," << y;
    // The headless display shows the same pixels for the same puts.
    display::HeadlessBackend headless(Rect { 0, 0, 512, 384 }, 2);
    headless.create_surface(1, Rect { 20, 30, 60, 40 });
    headless.put(1, p.view(), { Rect { 0, 0, 60, 40 } });
    EXPECT_EQ(headless.read_back(1).pixels, image.pixels);

    // The click lands on X pixel (61, 91), the odd pixel of its block in both directions, so
    // halving has to round down. Inside the surface that is (21, 31), giving (10, 15); on the
    // screen it gives (30, 45).
    click(40 + 2 * 10 + 1, 60 + 2 * 15 + 1, 1);
    std::optional<Event> down = wait_for_kind(*m_backend, EventKind::button_down, 1);
    ASSERT_TRUE(down);
    EXPECT_EQ(down->x, 10);
    EXPECT_EQ(down->y, 15);
    EXPECT_EQ(down->screen_x, 30);
    EXPECT_EQ(down->screen_y, 45);
}

TEST_P(X11Display, TitleIsUtf8) {
    show(*m_backend, 1, Rect { 10, 10, 50, 50 });
    // The title is in code page 1252. The bytes 0x80, 0x93 and 0x94 are a euro sign and curly
    // quotes there but control codes in Latin-1, so they tell the two conversions apart.
    m_backend->set_title(1, "Caf\xE9 \x80 \x93Notes\x94");
    // The peer reads over its own connection, and the server keeps order only within one
    // connection. Without this wait the read could overtake the title.
    round_trip(1);
    Atom net_wm_name = XInternAtom(m_peer, "_NET_WM_NAME", False);
    Atom utf8 = XInternAtom(m_peer, "UTF8_STRING", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    XSync(m_peer, False);
    ASSERT_EQ(XGetWindowProperty(m_peer, window_of(1), net_wm_name, 0, 1024, False, AnyPropertyType, &type, &format,
                                 &count, &after, &data),
              Success);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(type, utf8);
    // The property holds bytes, so `count` is the length of the text.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(data), count),
              "Caf\xC3\xA9 \xE2\x82\xAC \xE2\x80\x9CNotes\xE2\x80\x9D");
    XFree(data);
}

TEST_P(X11Display, KeysArriveAsVirtualKeysAndCharacters) {
    show(*m_backend, 1, Rect { 100, 100, 100, 100 });
    m_backend->focus(1);
    // Keys go to the window with the X focus, so none may be sent before the focus has arrived.
    ASSERT_TRUE(wait_for_kind(*m_backend, EventKind::focus_in, 1));
    struct Case {
        KeySym held;
        KeySym key;
        std::uint16_t vk;
        unsigned char character;
        std::uint32_t modifiers;
    };
    // vk names the key and not the letter, so it is 'A' with or without Shift. Control with c
    // gives 0x03, the letter's low five bits, Alt leaves the character as it is, and F3 and Insert
    // have none, hence 0.
    const Case cases[] = {
        { NoSymbol, XK_a, 'A', 'a', 0 },
        { XK_Shift_L, XK_a, 'A', 'A', display::mod_shift },
        { XK_Shift_L, XK_1, '1', '!', display::mod_shift },
        { XK_Control_L, XK_c, 'C', 0x03, display::mod_control },
        { NoSymbol, XK_Return, 0x0D, 0x0D, 0 },
        { NoSymbol, XK_F3, 0x72, 0, 0 },
        { XK_Alt_L, XK_f, 'F', 'f', display::mod_alt },
        { NoSymbol, XK_Insert, 0x2D, 0, 0 },
    };
    for (const Case& c : cases) {
        // 0 serves as the mark for no held key, as X key codes start at 8.
        KeyCode held = c.held == NoSymbol ? 0 : XKeysymToKeycode(m_peer, c.held);
        if (held)
            XTestFakeKeyEvent(m_peer, held, True, 0);
        XTestFakeKeyEvent(m_peer, XKeysymToKeycode(m_peer, c.key), True, 0);
        XTestFakeKeyEvent(m_peer, XKeysymToKeycode(m_peer, c.key), False, 0);
        // Released after the key itself, so the first key_up to arrive belongs to the key and the
        // second to the modifier.
        if (held)
            XTestFakeKeyEvent(m_peer, held, False, 0);
        XFlush(m_peer);
        // Searches by vk because the modifier's own key_down comes first; it is dropped along with
        // the match.
        std::optional<Event> down = wait_for(*m_backend, [&](const Event& e) {
            return e.kind == EventKind::key_down && e.vk == c.vk;
        });
        ASSERT_TRUE(down) << "keysym " << std::hex << c.key;
        EXPECT_EQ(down->surface, 1u);
        EXPECT_EQ(down->character, c.character) << "keysym " << std::hex << c.key;
        EXPECT_EQ(down->modifiers & (display::mod_shift | display::mod_control | display::mod_alt), c.modifiers);
        EXPECT_FALSE(down->repeat);
        std::optional<Event> up = wait_for(*m_backend, [&](const Event& e) { return e.kind == EventKind::key_up; });
        ASSERT_TRUE(up);
        EXPECT_EQ(up->vk, c.vk);
        if (held) {
            // Waits for the modifier's release too, so the next row starts with no key held and no
            // event left over.
            ASSERT_TRUE(wait_for(*m_backend, [&](const Event& e) { return e.kind == EventKind::key_up; }));
        }
    }
}

TEST_P(X11Display, ClicksArriveAtTheSurfacePointAndCaptureHoldsThePointer) {
    show(*m_backend, 1, Rect { 100, 100, 200, 100 });
    show(*m_backend, 2, Rect { 400, 100, 100, 100 });
    click(100 + 30, 100 + 40, 1);
    std::optional<Event> down = wait_for_kind(*m_backend, EventKind::button_down, 1);
    ASSERT_TRUE(down);
    EXPECT_EQ(down->button, display::Button::left);
    EXPECT_EQ(down->x, 30);
    EXPECT_EQ(down->y, 40);
    EXPECT_EQ(down->screen_x, 130);
    EXPECT_EQ(down->screen_y, 140);
    // X gives the button state from just before an event. The backend has to add the button being
    // pressed, and take away the one being released, for these two checks to hold.
    EXPECT_TRUE(down->modifiers & display::mod_left_button);
    std::optional<Event> up = wait_for_kind(*m_backend, EventKind::button_up, 1);
    ASSERT_TRUE(up);
    EXPECT_FALSE(up->modifiers & display::mod_left_button);

    click(400 + 5, 100 + 6, 3);
    down = wait_for_kind(*m_backend, EventKind::button_down, 2);
    ASSERT_TRUE(down);
    EXPECT_EQ(down->button, display::Button::right);
    EXPECT_EQ(down->x, 5);

    // Captured by surface 1, a click over surface 2 reaches 1, in 1's coordinates.
    m_backend->grab_pointer(1);
    // The click comes over another connection, so the grab must have reached the server first.
    round_trip(1);
    click(400 + 7, 100 + 8, 1);
    // Accepts any surface, so a click that went to the wrong one fails the check below instead of
    // running into the timeout.
    down = wait_for(*m_backend, [](const Event& e) { return e.kind == EventKind::button_down; });
    ASSERT_TRUE(down);
    EXPECT_EQ(down->surface, 1u);
    // 407 - 100 = 307, past surface 1's width of 200: captured points may lie outside the surface.
    EXPECT_EQ(down->x, 307);
    EXPECT_EQ(down->y, 8);
    m_backend->ungrab_pointer();
    // As with the grab, the release must be done at the server before the peer clicks.
    round_trip(1);
    click(400 + 9, 100 + 9, 1);
    down = wait_for(*m_backend, [](const Event& e) { return e.kind == EventKind::button_down; });
    ASSERT_TRUE(down);
    EXPECT_EQ(down->surface, 2u);
}

TEST_P(X11Display, ClipboardRoundTripWithAnotherProgram) {
    EXPECT_FALSE(m_backend->new_outside_clipboard_text()); // nobody owns it yet
    m_backend->set_clipboard_text("Caf\xE9 \x80");
    m_backend->flush();
    // Its own text is the desktop's already: nothing comes in from outside.
    EXPECT_FALSE(m_backend->new_outside_clipboard_text());

    // The other program asks for the text and gets it in UTF-8.
    Window requestor = XCreateSimpleWindow(m_peer, DefaultRootWindow(m_peer), 0, 0, 1, 1, 0, 0, 0);
    Atom clipboard = XInternAtom(m_peer, "CLIPBOARD", False);
    Atom utf8_string = XInternAtom(m_peer, "UTF8_STRING", False);
    Atom property = XInternAtom(m_peer, "PEER_PASTE", False);
    XConvertSelection(m_peer, clipboard, utf8_string, property, requestor, CurrentTime);
    XFlush(m_peer);
    XEvent notify {};
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    bool answered = false;
    while (!answered && std::chrono::steady_clock::now() < deadline) {
        // The backend owns the selection and answers the request from its dispatch, in this same
        // thread. A blocking wait on the peer would never end, so the loop dispatches and checks
        // in turn.
        m_backend->dispatch();
        answered = XCheckTypedWindowEvent(m_peer, requestor, SelectionNotify, &notify);
        if (!answered)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(answered);
    // A refused conversion is also answered, but with None as the property.
    ASSERT_EQ(notify.xselection.property, property);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    XGetWindowProperty(m_peer, requestor, property, 0, 1024, True, AnyPropertyType, &type, &format, &count, &after,
                       &data);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(type, utf8_string);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(data), count), "Caf\xC3\xA9 \xE2\x82\xAC");
    XFree(data);

    // The other program takes the clipboard: its text comes back in code page 1252.
    pid_t owner = w16test::start_x_clipboard_owner(m_server.display_name(), "na\xC3\xAFve \xE2\x80\x94 ok");
    ASSERT_GT(owner, 0);
    // The UTF-8 bytes C3 AF become 0xEF and the dash E2 80 94 becomes 0x97.
    EXPECT_EQ(m_backend->new_outside_clipboard_text(), "na\xEFve \x97 ok");
    EXPECT_FALSE(m_backend->new_outside_clipboard_text()); // asked once per change
    kill(owner, SIGKILL);
    // Collects the killed child so that it does not stay behind as a zombie.
    waitpid(owner, nullptr, 0);

    // Another of the layer's programs taking it is no outside text: the
    // desktop's clipboard holds that already.
    std::unique_ptr<display::Backend> other = open_backend(1);
    ASSERT_NE(other, nullptr);
    other->set_clipboard_text("from the desktop");
    other->flush();
    EXPECT_FALSE(m_backend->new_outside_clipboard_text());
}

TEST_P(X11Display, MovingTheXWindowReportsTheNewRectangle) {
    show(*m_backend, 1, Rect { 100, 100, 120, 80 });
    // As the window manager or another program would move it.
    XMoveResizeWindow(m_peer, window_of(1), 300, 200, 150, 90);
    XFlush(m_peer);
    // Waits for the exact rectangle, as configure events with other values may come before it.
    std::optional<Event> moved = wait_for(*m_backend, [](const Event& e) {
        return e.kind == EventKind::configure && e.rect == Rect { 300, 200, 150, 90 };
    });
    EXPECT_TRUE(moved);
    // A move the layer asks for is not reported back to it.
    m_backend->move_surface(1, Rect { 50, 40, 150, 90 });
    m_backend->flush();
    // That nothing arrives can only be shown by waiting, so the time is cut to 300 ms to keep the
    // test short.
    std::optional<Event> echoed = wait_for(
        *m_backend, [](const Event& e) { return e.kind == EventKind::configure; }, std::chrono::milliseconds(300));
    // The message reads `echoed` only when the check fails, which is when it holds a value.
    EXPECT_FALSE(echoed) << echoed->rect.x << "," << echoed->rect.y;
    round_trip(1);
    int x = 0, y = 0;
    Window child = 0;
    // Turns the window's own origin into root coordinates, which holds whether or not a window
    // manager has put it inside another window.
    XTranslateCoordinates(m_peer, window_of(1), DefaultRootWindow(m_peer), 0, 0, &x, &y, &child);
    EXPECT_EQ(x, 50);
    EXPECT_EQ(y, 40);
}

TEST_P(X11Display, InteractiveMoveGoesToTheWindowManagerWhenItOffersOne) {
    show(*m_backend, 1, Rect { 100, 100, 120, 80 });
    XTestFakeMotionEvent(m_peer, DefaultScreen(m_peer), 110, 105, 0);
    // The button stays down, because an interactive move follows a held button; it is released
    // further below.
    XTestFakeButtonEvent(m_peer, 1, True, 0);
    XFlush(m_peer);
    ASSERT_TRUE(wait_for_kind(*m_backend, EventKind::button_down, 1));
    bool handed = m_backend->begin_move_size(1, display::MoveSize::move, 110, 105, display::Button::left);
    EXPECT_EQ(handed, GetParam()); // a bare server has nobody to hand it to
    if (handed) {
        // Time for the window manager to take the pointer, since motion sent before that would not
        // count towards the move.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        XTestFakeMotionEvent(m_peer, DefaultScreen(m_peer), 160, 135, 0);
        XFlush(m_peer);
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    // Released in both cases: it ends the move under a window manager and leaves no button held on
    // a bare server.
    XTestFakeButtonEvent(m_peer, 1, False, 0);
    XFlush(m_peer);
    if (handed) {
        EXPECT_TRUE(wait_for(*m_backend, [](const Event& e) {
            // The pointer went from (110, 105) to (160, 135), so the window moves by (50, 30) from
            // (100, 100) and keeps its size.
            return e.kind == EventKind::configure && e.rect == Rect { 150, 130, 120, 80 };
        }));
    }
}

TEST_P(X11Display, CloseRequestFromWmDeleteWindow) {
    show(*m_backend, 1, Rect { 100, 100, 120, 80 });
    XEvent message {};
    message.xclient.type = ClientMessage;
    message.xclient.format = 32;
    message.xclient.window = window_of(1);
    if (GetParam()) {
        // Through the window manager, as its close button would.
        message.xclient.message_type = XInternAtom(m_peer, "_NET_CLOSE_WINDOW", False);
        // A request to the window manager goes to the root window with these two masks, which is
        // where it listens; the window to close is named in the message.
        XSendEvent(m_peer, DefaultRootWindow(m_peer), False, SubstructureRedirectMask | SubstructureNotifyMask,
                   &message);
    } else {
        message.xclient.message_type = XInternAtom(m_peer, "WM_PROTOCOLS", False);
        message.xclient.data.l[0] = static_cast<long>(XInternAtom(m_peer, "WM_DELETE_WINDOW", False));
        // With an empty event mask the message goes to the client that created the window, here
        // the backend.
        XSendEvent(m_peer, window_of(1), False, NoEventMask, &message);
    }
    XFlush(m_peer);
    EXPECT_TRUE(wait_for_kind(*m_backend, EventKind::close_request, 1));
}

TEST_P(X11Display, FocusAndStackingFollowTheLayer) {
    show(*m_backend, 1, Rect { 100, 100, 100, 100 });
    show(*m_backend, 2, Rect { 150, 150, 100, 100 });
    Pattern red(100, 100, 0xFF0000);
    Pattern green(100, 100, 0x00FF00);
    m_backend->put(1, red.view(), { Rect { 0, 0, 100, 100 } });
    m_backend->put(2, green.view(), { Rect { 0, 0, 100, 100 } });
    // Puts both surfaces again before looking, since a part that was covered may have lost its
    // pixels. The screen then shows whichever is on top at (175, 175), which is (75, 75) in
    // surface 1 and (25, 25) in surface 2.
    auto overlap_pixel = [&] {
        round_trip(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(100)); // a window manager restacks in its own time
        m_backend->dispatch(); // exposes of the lower one are the layer's to repaint
        m_backend->put(1, red.view(), { Rect { 0, 0, 100, 100 } });
        m_backend->put(2, green.view(), { Rect { 0, 0, 100, 100 } });
        round_trip(2);
        return screen_pixels(Rect { 175, 175, 1, 1 })[0];
    };
    m_backend->restack({ 1, 2 });
    // The colour names give only the seeds. Here 0xFF0000 + 74250 passes 24 bits and leaves
    // 0x00220A, while green at its point is 0x015FAE, so the two still differ.
    EXPECT_EQ(overlap_pixel(), red.at(75, 75));
    m_backend->restack({ 2, 1 });
    EXPECT_EQ(overlap_pixel(), green.at(25, 25));

    m_backend->focus(1);
    ASSERT_TRUE(wait_for_kind(*m_backend, EventKind::focus_in, 1));
    m_backend->focus(2);
    // Surface 1's loss of focus is awaited first, because waiting for focus_in would drop it if it
    // had come earlier.
    EXPECT_TRUE(wait_for_kind(*m_backend, EventKind::focus_out, 1));
    EXPECT_TRUE(wait_for_kind(*m_backend, EventKind::focus_in, 2));
}

TEST_P(X11Display, LostConnectionEndsTheProgramWithAMessage) {
    // The block runs in a child process, so the exit does not end the test program. The child must
    // end with code 1 and print the message on standard error.
    EXPECT_EXIT(
        {
            auto backend = display::open_x11_backend(m_server.display_name(), 1);
            shutdown(backend->fd(), SHUT_RD);
            backend->create_surface(1, Rect { 0, 0, 10, 10 });
            for (;;) {
                // Nothing in the loop leaves it: with the reading side of the connection shut, the
                // backend itself has to notice and end the process.
                backend->flush();
                backend->dispatch();
            }
        },
        ::testing::ExitedWithCode(1), "lost the connection to the X display");
}

// Runs each test twice, on a bare server and under openbox, with the screen's name in the test's
// name.
INSTANTIATE_TEST_SUITE_P(Screens, X11Display, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& screen) { return screen.param ? "Openbox" : "Bare"; });

} // namespace
