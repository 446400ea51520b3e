// The picture of two message boxes side by side, a question with Yes, No
// and Cancel and a stop box with OK: kept as docs/screens/messagebox.png
// (written anew with W16_WRITE_SCREENS=1), and a few of its pixels checked.
#include "box_fixture.h"

#include "gdi/png.h"
#include "user/surfaces.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

namespace {

using w16test::BoxTest;

constexpr std::uint32_t k_desktop = 0x008080;

// A copy of a shown box's framebuffer, taken while it waits.
std::unique_ptr<gdi::Framebuffer> copy_of(HWND box) {
    gdi::Framebuffer* f = user::surface_of(box);
    if (!f)
        return nullptr;
    auto copy = std::make_unique<gdi::Framebuffer>(f->width(), f->height());
    for (int y = 0; y < f->height(); ++y)
        std::copy(f->row(y), f->row(y) + f->width(), copy->row(y));
    return copy;
}

TEST_F(BoxTest, QuestionAndStopBoxesLookLikeTheirKind) {
    std::unique_ptr<gdi::Framebuffer> question, stop;
    RECT stop_ok {};
    while_shown("Editor", [&](HWND box) {
        w16drive::pump();
        question = copy_of(box);
        key(box, VK_ESCAPE);
    });
    MessageBox(0, "The text in the Untitled file has changed.\n\nDo you want to save the changes?", "Editor",
               MB_YESNOCANCEL | MB_ICONQUESTION);
    ASSERT_TRUE(looked);
    looked = false;
    while_shown("Printer", [&](HWND box) {
        w16drive::pump();
        stop = copy_of(box);
        RECT r = rect_of(GetDlgItem(box, IDOK)), w = rect_of(box);
        stop_ok = { r.left - w.left, r.top - w.top, r.right - w.left, r.bottom - w.top };
        key(box, VK_RETURN);
    });
    MessageBox(0, "Cannot print. The printer is not ready.", "Printer", MB_OK | MB_ICONSTOP);
    ASSERT_TRUE(looked);
    ASSERT_TRUE(question && stop);

    // The stop sign's red, the question's green mark, the OK button's face.
    auto count = [](const gdi::Framebuffer& f, std::uint32_t colour) {
        int n = 0;
        for (int y = 0; y < f.height(); ++y)
            for (int x = 0; x < f.width(); ++x)
                n += (f.row(y)[x] & 0xFFFFFF) == colour;
        return n;
    };
    EXPECT_GT(count(*stop, 0xFF0000), 300) << "the red stop sign";
    EXPECT_EQ(count(*question, 0xFF0000), 0);
    EXPECT_GT(count(*question, 0x008000), 30) << "the green question mark";
    EXPECT_EQ(stop->row((stop_ok.top + stop_ok.bottom) / 2)[stop_ok.left + 4] & 0xFFFFFF, 0xC0C0C0u)
        << "the button face";

    if (const char* write = std::getenv("W16_WRITE_SCREENS"); write && std::string(write) == "1") {
        const int gap = 16;
        gdi::Framebuffer both(question->width() + stop->width() + 3 * gap,
                              std::max(question->height(), stop->height()) + 2 * gap, k_desktop);
        auto put = [&](const gdi::Framebuffer& f, int x0) {
            for (int y = 0; y < f.height(); ++y)
                std::copy(f.row(y), f.row(y) + f.width(), both.row(gap + y) + x0);
        };
        put(*question, gap);
        put(*stop, question->width() + 2 * gap);
        std::filesystem::create_directories(W16_SCREENS_DIR);
        std::ofstream(std::string(W16_SCREENS_DIR) + "/messagebox.png", std::ios::binary)
            << gdi::encode_png(both, both.bounds());
    }
}

} // namespace
