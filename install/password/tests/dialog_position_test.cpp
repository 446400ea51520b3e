// Where the dialogs open: centred, or at the kept position moved onto the
// screen; the position kept in [KELVAN2] of the install group's profile.
#include "dialog_position.h"

#include "machine_fixture.h"
#include "zelenvw.h"

#include <gtest/gtest.h>

using namespace kelvan;

namespace {

using DialogPosition = w16test::MachineTest;

TEST(DialogPlacement, CentredAndKeptOnTheScreen) {
    const Size screen(640, 480);
    struct Case {
        Point wanted;
        Size dialog;
        Point placed;
    } cases[] = {
        { Point(10, 20), Size(300, 200), Point(10, 20) },
        { Point(-50, -1), Size(300, 200), Point(0, 0) },
        { Point(600, 470), Size(300, 200), Point(340, 280) },
        { Point(30000, 30000), Size(300, 200), Point(340, 280) },
        { Point(100, 100), Size(800, 600), Point(0, 0) }, // larger than the screen
    };
    for (const Case& c : cases) {
        const Point p = on_screen(c.wanted, screen, c.dialog);
        EXPECT_EQ(p.X(), c.placed.X()) << c.wanted.X();
        EXPECT_EQ(p.Y(), c.placed.Y()) << c.wanted.Y();
    }
    const Point centred = centred_position(screen, Size(301, 201));
    EXPECT_EQ(centred.X(), 169);
    EXPECT_EQ(centred.Y(), 139);
    EXPECT_EQ(centred_position(Size(100, 100), Size(201, 101)).X(), -50); // toward zero
}

TEST_F(DialogPosition, KeptInTheProfileAndReadBackOnTheScreen) {
    const Size screen(640, 480), dialog(300, 200);
    const Point first = opening_position(EDIT_POSITION, screen, dialog);
    EXPECT_EQ(first.X(), 170);
    EXPECT_EQ(first.Y(), 140);
    keep_position(EDIT_POSITION, Point(12, 34));
    char text[16] = {};
    ZELQUERYPROFILESTRING(0, "KELVAN2", "EDITXPOS", nullptr, text, sizeof text - 1);
    EXPECT_STREQ(text, "12");
    const Point kept = opening_position(EDIT_POSITION, screen, dialog);
    EXPECT_EQ(kept.X(), 12);
    EXPECT_EQ(kept.Y(), 34);
    // A position off the screen (a larger screen before) comes back on it.
    keep_position(MAIN_POSITION, Point(2000, -40));
    const Point moved = opening_position(MAIN_POSITION, screen, dialog);
    EXPECT_EQ(moved.X(), 340);
    EXPECT_EQ(moved.Y(), 0);
    const Point info = opening_position(INFO_POSITION, screen, dialog);
    EXPECT_EQ(info.X(), 170);
}

} // namespace
