// The X11 display's device images, shared (MIT-SHM) and plain: what is
// written into them reaches the window, also when written again at once.
// GoogleTest before Xlib, whose macros (None, Bool) would break its names.
#include <gtest/gtest.h>

#include "display/x11_image.h"
#include "machine_fixture.h"
#include "xvfb_server.h"

#include <X11/Xutil.h>

namespace {

class X11ImagePaths : public w16test::MachineTest {
protected:
    void SetUp() override {
        MachineTest::SetUp();
        if (!w16test::XvfbServer::installed("Xvfb"))
            GTEST_SKIP() << "Xvfb is not installed";
        ASSERT_TRUE(m_server.start());
        m_display = XOpenDisplay(m_server.display_name().c_str());
        ASSERT_NE(m_display, nullptr);
        m_window = XCreateSimpleWindow(m_display, DefaultRootWindow(m_display), 0, 0, 64, 32, 0, 0, 0);
        XSelectInput(m_display, m_window, StructureNotifyMask);
        XMapWindow(m_display, m_window);
        XEvent event;
        do
            XNextEvent(m_display, &event);
        while (event.type != MapNotify);
    }
    void TearDown() override {
        if (m_display)
            XCloseDisplay(m_display);
        MachineTest::TearDown();
    }

    // Fills the image with `seed`'s pattern, sends it, and checks the window.
    void put_and_check(display::X11Image& image, std::uint32_t seed) {
        std::uint32_t* pixels = image.pixels();
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 64; ++x)
                pixels[static_cast<std::size_t>(y) * image.stride() / 4 + static_cast<std::size_t>(x)] =
                    (seed + static_cast<std::uint32_t>(y * 64 + x)) & 0xFFFFFFu;
        image.send(m_window, DefaultGC(m_display, 0), 0, 0, 64, 32);
        XImage* got = XGetImage(m_display, m_window, 0, 0, 64, 32, AllPlanes, ZPixmap);
        ASSERT_NE(got, nullptr);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 64; ++x)
                ASSERT_EQ(XGetPixel(got, x, y) & 0xFFFFFFu, (seed + static_cast<std::uint32_t>(y * 64 + x)) & 0xFFFFFFu)
                    << x << "," << y;
        XDestroyImage(got);
    }

    w16test::XvfbServer m_server;
    Display* m_display { nullptr };
    Window m_window { 0 };
};

TEST_F(X11ImagePaths, SharedAndPlainImagesReachTheWindow) {
    for (bool use_shm : { true, false }) {
        SCOPED_TRACE(use_shm ? "shared" : "plain");
        display::X11Image image(m_display, DefaultVisual(m_display, 0), DefaultDepth(m_display, 0), 64, 32, use_shm);
        EXPECT_EQ(image.shared(), use_shm); // Xvfb offers MIT-SHM
        put_and_check(image, 0x102030);
        put_and_check(image, 0x405060);
    }
}

} // namespace
