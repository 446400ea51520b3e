// The headless display: pixels kept per surface and changed only where
// damaged, the scale on read-back, stacking, the request record and injection.
#include "display/headless_backend.h"

#include <gtest/gtest.h>

#include <poll.h>

namespace {

using display::Event;
using display::EventKind;
using display::Framebuffer;
using display::HeadlessBackend;
using display::Rect;

// A framebuffer whose every pixel differs, rows padded to show the stride.
struct Pattern {
    int width;
    int height;
    // Extra pixels at the end of each row. They stay 0, so code that takes the width for the
    // stride reads wrong values from the second row on.
    int pad { 3 };
    std::vector<std::uint32_t> pixels;
    Pattern(int w, int h, std::uint32_t seed) : width(w), height(h) {
        pixels.resize(static_cast<std::size_t>((w + pad) * h));
        // Rows are 1000 apart, so values stay distinct for widths up to 1000: with seed 0x100000,
        // pixel (5, 6) is 0x100000 + 6005.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                at(x, y) = seed + static_cast<std::uint32_t>(y * 1000 + x);
    }
    // Steps by the padded row: at width 40 a row takes 43 pixels, so (5, 6) is element 6 * 43 + 5
    // = 263.
    std::uint32_t& at(int x, int y) { return pixels[static_cast<std::size_t>(y * (width + pad) + x)]; }
    // The stride is in bytes, 43 * 4 = 172 for width 40. The view points into `pixels`, so the
    // Pattern must outlive it.
    Framebuffer view() const {
        return Framebuffer { pixels.data(), static_cast<std::size_t>(width + pad) * 4, width, height };
    }
};

TEST(HeadlessBackend, PutChangesOnlyDamagedPixels) {
    HeadlessBackend backend(Rect { 0, 0, 1024, 768 }, 1);
    backend.create_surface(7, Rect { 10, 20, 40, 30 });
    Pattern first(40, 30, 0x100000);
    backend.put(7, first.view(), { Rect { 0, 0, 40, 30 } });
    Pattern second(40, 30, 0x200000);
    // Each put hands over the whole second image, but only the listed rectangles may be taken from
    // it. On a 40 by 30 surface the one at (35, 25) is cut to 5 by 5.
    backend.put(7, second.view(), { Rect { 5, 6, 10, 4 }, Rect { 35, 25, 20, 20 } }); // the second runs off the edge
    display::Image image = backend.read_back(7);
    ASSERT_EQ(image.width, 40);
    ASSERT_EQ(image.height, 30);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
            // The second rectangle needs no upper bounds here, because the loops end at the
            // surface's edge.
            bool damaged = (x >= 5 && x < 15 && y >= 6 && y < 10) || (x >= 35 && y >= 25);
            // The image read back has no row padding, so its index uses 40, while at() steps over
            // the pattern's padding.
            ASSERT_EQ(image.pixels[static_cast<std::size_t>(y * 40 + x)], (damaged ? second : first).at(x, y))
                << x << "," << y;
        }
}

TEST(HeadlessBackend, ReadBackReplicatesPixelsByTheScale) {
    HeadlessBackend backend(Rect { 0, 0, 1024, 768 }, 2);
    backend.create_surface(1, Rect { 0, 0, 3, 2 });
    Pattern p(3, 2, 0x10);
    backend.put(1, p.view(), { Rect { 0, 0, 3, 2 } });
    display::Image image = backend.read_back(1);
    ASSERT_EQ(image.width, 6);
    ASSERT_EQ(image.height, 4);
    // Each surface pixel becomes a 2 by 2 block: image pixel (5, 3) comes from surface pixel (2,
    // 1).
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(image.pixels[static_cast<std::size_t>(y * 6 + x)], p.at(x / 2, y / 2));
}

TEST(HeadlessBackend, ResizeKeepsTheCoveredPixels) {
    HeadlessBackend backend(Rect { 0, 0, 1024, 768 }, 1);
    backend.create_surface(1, Rect { 0, 0, 4, 4 });
    Pattern p(4, 4, 0x10);
    backend.put(1, p.view(), { Rect { 0, 0, 4, 4 } });
    // From 4 by 4 to 6 by 2: columns 0 to 3 of rows 0 and 1 survive, columns 4 and 5 are new and
    // rows 2 and 3 are gone.
    backend.move_surface(1, Rect { 100, 50, 6, 2 });
    display::Image image = backend.read_back(1);
    ASSERT_EQ(image.width, 6);
    EXPECT_EQ(image.pixels[1], p.at(1, 0));
    EXPECT_EQ(image.pixels[6 + 3], p.at(3, 1));
    EXPECT_EQ(image.pixels[6 + 5], 0u); // new area
    EXPECT_EQ(backend.surface(1)->rect, (Rect { 100, 50, 6, 2 }));
}

TEST(HeadlessBackend, StateAndRecordOfRequests) {
    HeadlessBackend backend(Rect { 0, 0, 800, 600 }, 1);
    backend.create_surface(1, Rect { 0, 0, 10, 10 });
    backend.create_surface(2, Rect { 5, 5, 10, 10 });
    backend.create_surface(3, Rect { 5, 5, 10, 10 });
    EXPECT_EQ(backend.stacking(), (std::vector<display::SurfaceId> { 3, 2, 1 })); // new surfaces go on top
    // The list runs from the top down. Surface 3 is not named and ends up below those that are.
    backend.restack({ 1, 2 });
    EXPECT_EQ(backend.stacking(), (std::vector<display::SurfaceId> { 1, 2, 3 }));
    backend.set_title(1, "Caf\xE9");
    backend.show_surface(1, true);
    backend.grab_pointer(1);
    // No window manager is there to take the move, so the answer is false, yet the request is
    // still recorded below.
    EXPECT_FALSE(backend.begin_move_size(1, display::MoveSize::move, 3, 4, display::Button::left));
    backend.destroy_surface(1);
    EXPECT_EQ(backend.surface(1), nullptr);
    EXPECT_FALSE(backend.grabbed()); // a destroyed surface holds no capture
    EXPECT_EQ(backend.stacking(), (std::vector<display::SurfaceId> { 2, 3 }));
    EXPECT_EQ(backend.screen(), (Rect { 0, 0, 800, 600 }));
    // The record has one line per request, in call order. Queries such as stacking() and surface()
    // leave none.
    std::vector<std::string> expected { "create 1 0,0 10x10", "create 2 5,5 10x10", "create 3 5,5 10x10",
                                        "restack 1 2",        "title 1 Caf\xE9",    "show 1 1",
                                        "grab 1",             "movesize 1 8 3,4",   "destroy 1" };
    EXPECT_EQ(backend.requests(), expected);
    EXPECT_FALSE(backend.new_outside_clipboard_text()); // no other programs to share with
}

TEST(HeadlessBackend, InjectedEventsWakeTheDescriptorAndArriveInOrder) {
    HeadlessBackend backend(Rect { 0, 0, 1024, 768 }, 1);
    std::vector<Event> seen;
    backend.set_handler([&](const Event& e) { seen.push_back(e); });
    // The polls use a timeout of 0, so they ask whether the descriptor is readable and never wait.
    pollfd p { backend.fd(), POLLIN, 0 };
    EXPECT_EQ(poll(&p, 1, 0), 0);
    EXPECT_FALSE(backend.pending());
    Event key;
    key.kind = EventKind::key_down;
    key.vk = 0x41;
    Event click;
    click.kind = EventKind::button_down;
    click.x = 4;
    backend.inject(key);
    backend.inject(click);
    EXPECT_EQ(poll(&p, 1, 0), 1);
    EXPECT_TRUE(backend.pending());
    backend.dispatch();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].vk, 0x41);
    EXPECT_EQ(seen[1].x, 4);
    // Dispatching must drain the descriptor too; if it stayed readable, a loop that polls it would
    // spin without events.
    EXPECT_EQ(poll(&p, 1, 0), 0);
    EXPECT_FALSE(backend.pending());
}

} // namespace
