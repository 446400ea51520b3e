// The resize adjuster and the tab ring over fake windows: registration
// codes, shares of a change, minimum sizes, references, and the Tab walk.
#include "interpwin/resize_adjuster.h"
#include "interpwin/tab_item.h"

#include "starview/key_code.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Checks resizing and Tab order without real windows: FakeWindow keeps its rectangle in plain
// fields and counts moves and focus grabs, so tests can compare exact pixels. The resize tests
// register controls with a reference, a corner, shares and a minimum, call Adjust with a new
// window size, then compare the resulting rectangles and the returned size. Problem texts are
// gathered in a vector through a callback instead of being shown. The tab tests link three fakes
// into a ring and count who got the focus.
class FakeWindow : public LayoutWindow {
public:
    FakeWindow(long x, long y, long w, long h) : m_pos(x, y), m_size(w, h) {}
    Point GetPosPixel() const override { return m_pos; }
    Size GetSizePixel() const override { return m_size; }
    void SetPosSizePixel(const Point& pos, const Size& size) override {
        m_pos = pos;
        m_size = size;
        // Counts calls even when the rectangle stays the same, so a test can prove that a control
        // was not touched.
        ++moves;
    }
    bool IsVisible() const override { return visible; }
    bool IsEnabled() const override { return enabled; }
    void GrabFocus() override { ++focused; }

    Point m_pos;
    Size m_size;
    int moves{ 0 };
    int focused{ 0 };
    bool visible{ true };
    bool enabled{ true };
};

struct Problems {
    std::vector<std::string> texts;
    // The callback captures this, so the Problems object must stay in place and outlive every use
    // of the callback.
    RA_ProblemBox Box() {
        return [this](const std::string& title, const std::string& text) { texts.push_back(title + "|" + text); };
    }
};

TEST(ResizeAdjuster, RegistrationCodesInTheirOrder) {
    FakeWindow window(0, 0, 300, 200), a(10, 10, 50, 20);
    Problems p;
    ResizeAdjuster ra(window, p.Box());
    struct Case {
        LayoutWindow* control;
        LayoutWindow* reference;
        unsigned short x, y;
        std::uint16_t result;
    };
    // The cases carry several faults at once to pin which one is answered: 101 percent together
    // with a null or self reference still gives the reference code. The last row shows that 100 is
    // the highest share accepted.
    const Case cases[] = {
        { nullptr, nullptr, 0, 0, RA_NO_CONTROL },  { &a, nullptr, 101, 0, RA_NO_REFERENCE },
        { &a, &a, 101, 0, RA_SELF_REFERENCE },      { &a, &window, 101, 0, RA_BAD_PERCENT },
        { &a, &window, 0, 101, RA_BAD_PERCENT },    { &a, &window, 100, 100, RA_OK },
    };
    for (const Case& c : cases)
        EXPECT_EQ(ra.Register(c.control, c.reference, RA_TOPLEFT, c.x, c.y, Size(0, 0)), c.result);
}

// The window's own layout: the pane takes the whole change, the buttons keep
// their distances below its lower left corner.
struct PaneAndButtons : ::testing::Test {
    FakeWindow window{ 0, 0, 310, 140 };
    FakeWindow pane{ 10, 2, 280, 64 };
    FakeWindow load{ 8, 74, 60, 24 }, run{ 80, 74, 60, 24 };
    Problems problems;
    // Must stay declared after window and problems, because members are initialised in declaration
    // order and this one uses both.
    ResizeAdjuster ra{ window, problems.Box() };
    void SetUp() override {
        // The starting size is passed as the minimum, so the pane can grow from 280 x 64 but never
        // shrink below it.
        ASSERT_EQ(ra.Register(&pane, &window, RA_TOPLEFT, 100, 100, pane.GetSizePixel()), RA_OK);
        // The buttons refer to the pane's lower left corner, not to the window, so they follow the
        // pane's height; their own shares of 0 keep their size fixed.
        ASSERT_EQ(ra.Register(&load, &pane, RA_BOTLEFT, 0, 0, Size(0, 0)), RA_OK);
        ASSERT_EQ(ra.Register(&run, &pane, RA_BOTLEFT, 0, 0, Size(0, 0)), RA_OK);
    }
};

TEST_F(PaneAndButtons, GrowingWidensThePaneAndMovesTheButtonsDown) {
    // The change is 350 - 310 = 40 across and 190 - 140 = 50 down: the pane becomes 280 + 40 by 64
    // + 50, and the buttons go from y 74 to 124.
    EXPECT_EQ(ra.Adjust(Size(350, 190)), Size(350, 190));
    EXPECT_EQ(pane.m_pos, Point(10, 2));
    EXPECT_EQ(pane.m_size, Size(320, 114));
    EXPECT_EQ(load.m_pos, Point(8, 124));
    EXPECT_EQ(run.m_pos, Point(80, 124));
    EXPECT_EQ(run.m_size, Size(60, 24));
    EXPECT_TRUE(problems.texts.empty());
}

TEST_F(PaneAndButtons, ShrinkingStopsAtThePanesMinimumAndAnswersTheSizeUsed) {
    EXPECT_EQ(ra.Adjust(Size(200, 100)), Size(310, 140));
    EXPECT_EQ(pane.m_size, Size(280, 64));
    EXPECT_EQ(load.m_pos, Point(8, 74));
    const int moves = pane.moves;
    // Asking for the size already in use must not move the pane again.
    EXPECT_EQ(ra.Adjust(Size(310, 140)), Size(310, 140));
    EXPECT_EQ(pane.moves, moves);
}

TEST(ResizeAdjuster, SharesAndEdges) {
    FakeWindow window(0, 0, 200, 100);
    FakeWindow full(0, 0, 100, 10), half(0, 20, 100, 10), right(110, 0, 20, 10), centre(90, 40, 20, 10);
    Problems p;
    ResizeAdjuster ra(window, p.Box());
    ASSERT_EQ(ra.Register(&full, &window, RA_TOPLEFT, 100, 0, Size(50, 0)), RA_OK);
    ASSERT_EQ(ra.Register(&half, &window, RA_TOPLEFT, 50, 0, Size(50, 0)), RA_OK);
    ASSERT_EQ(ra.Register(&right, &full, RA_TOPRIGHT, 0, 0, Size(0, 0)), RA_OK);
    ASSERT_EQ(ra.Register(&centre, &window, RA_TOPCENTER, 0, 0, Size(0, 0)), RA_OK);
    // A change of 40 gives full 40 and half 20. The right control follows the right edge of full,
    // from 110 to 150, and centre moves by half the change, from 90 to 110.
    EXPECT_EQ(ra.Adjust(Size(240, 100)), Size(240, 100));
    EXPECT_EQ(full.m_size.Width(), 140);
    EXPECT_EQ(half.m_size.Width(), 120);
    EXPECT_EQ(right.m_pos.X(), 150);
    EXPECT_EQ(centre.m_pos.X(), 110);

    // Shrinking past the full-share control's minimum: every resizeable
    // control gets the same reduced change.
    EXPECT_EQ(ra.Adjust(Size(100, 100)), Size(150, 100));
    EXPECT_EQ(full.m_size.Width(), 50);
    EXPECT_EQ(half.m_size.Width(), 75);
}

TEST(ResizeAdjuster, AControlResizedBehindItsBackStillEnds) {
    FakeWindow window(0, 0, 200, 100), a(0, 0, 100, 50), b(0, 60, 100, 30);
    Problems p;
    ResizeAdjuster ra(window, p.Box());
    ASSERT_EQ(ra.Register(&a, &window, RA_TOPLEFT, 30, 0, Size(97, 0)), RA_OK);
    ASSERT_EQ(ra.Register(&b, &window, RA_TOPLEFT, 70, 0, Size(90, 0)), RA_OK);
    a.m_size = Size(98, 50); // someone else's resize
    // The change of -50 would take 15 from a, which has 1 pixel above its minimum, and 35 from b,
    // which has 10. Neither fits, so the width used has to stay above 150.
    const Size used = ra.Adjust(Size(150, 100));
    EXPECT_GE(a.m_size.Width(), 97);
    EXPECT_GE(b.m_size.Width(), 90);
    EXPECT_GT(used.Width(), 150);
}

TEST(ResizeAdjuster, AnUnregisteredReferenceIsReportedAndTakenAsZero) {
    FakeWindow window(0, 0, 200, 100), stray(50, 50, 10, 10), a(70, 20, 10, 10);
    Problems p;
    ResizeAdjuster ra(window, p.Box());
    ASSERT_EQ(ra.Register(&a, &stray, RA_TOPLEFT, 0, 0, Size(0, 0)), RA_OK);
    ra.Adjust(Size(220, 100));
    ASSERT_EQ(p.texts.size(), 2u); // one for each axis
    EXPECT_EQ(p.texts[0], " Problem in ResizeAdjuster during Adjust| A reference control has not been Registered. "
                          "Developer: please Register each control used as a reference.");
    // The control's offset from stray is 70 - 50 = 20 and 20 - 50 = -30; with the reference taken
    // as zero, that offset becomes the position.
    EXPECT_EQ(a.m_pos, Point(20, -30));
}

struct TabRing : ::testing::Test {
    FakeWindow a{ 0, 0, 1, 1 }, b{ 0, 0, 1, 1 }, c{ 0, 0, 1, 1 };
    TabItem ta{ &a }, tb{ &b }, tc{ &c };
    void SetUp() override {
        ta.SetTabTo(&tb);
        tb.SetTabTo(&tc);
        tc.SetTabTo(&ta);
    }
};

TEST_F(TabRing, SkipsDisabledAndHiddenControls) {
    b.enabled = false;
    EXPECT_TRUE(ta.TabKey(KEY_TAB));
    EXPECT_EQ(c.focused, 1);
    // Walks backward from c past the disabled b to a, although only forward links were set. The
    // extra 0x8000 bit does not stop the key from being taken.
    EXPECT_TRUE(tc.TabKey(KEY_TAB | KEY_SHIFT | 0x8000));
    EXPECT_EQ(a.focused, 1);
    c.visible = false;
    EXPECT_TRUE(ta.TabKey(KEY_TAB)); // consumed, nowhere to go
    // Still the two grabs from before: with b disabled and c hidden, the walk does not give the
    // focus back to its own start.
    EXPECT_EQ(a.focused + b.focused + c.focused, 2);
    EXPECT_EQ(ta.GetNextTabControl(), nullptr);
}

TEST_F(TabRing, OtherKeysAreNotTaken) {
    EXPECT_FALSE(ta.TabKey(KEY_TAB | KEY_CONTROL));
    EXPECT_FALSE(ta.TabKey(0x0500));
    EXPECT_EQ(b.focused + c.focused, 0);
}

} // namespace
